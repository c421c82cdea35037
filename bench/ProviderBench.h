#pragma once

// What the Google and Microsoft sync benchmarks share: our store with one
// signed-in account of the provider and its calendar, one timed run of the
// provider's sync client against the fake in its process, and local edits
// for a push.
#include "FakeServiceBench.h"
#include "model/Account.h"

namespace ProviderBench {

// `Auth` is the provider's AuthService.
template<typename Auth> struct Store
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<CalDavBench::Hub> hub;
    Calendar calendar;

    // An account of `type` signed in with `token` and its calendar of `url`.
    bool open(const char* type, const QString& url, const QString& user, const QString& token)
    {
        if (!database.open(dir.filePath(QStringLiteral("calendar.db")))
            || !database.runMigrations())
            return false;
        hub = std::make_unique<CalDavBench::Hub>(&database);
        Account account;
        account.id = QString::fromLatin1(type);
        account.name = account.username = user;
        account.type = QLatin1String(type);
        account.created_at = account.updated_at = QDateTime::currentDateTimeUtc();
        calendar.id = QStringLiteral("bench");
        calendar.account_id = account.id;
        calendar.url = url;
        calendar.name = QStringLiteral("Bench");
        calendar.created_at = calendar.updated_at = account.created_at;
        return hub->accounts()->insert(account) && hub->calendars()->insert(calendar)
            && Auth::storeTokens(account.id,
                { token, QStringLiteral("bench-refresh"),
                    QDateTime::currentDateTimeUtc().addDays(1) });
    }
};

// One run of the store's calendar by a `Client`, with its requests to the
// fake and the rows it wrote.
template<typename Client, typename Store>
CalDavBench::RunFigures run(FakeServiceBench::FakeProcess& fake, Store& store)
{
    CalDavBench::RunFigures figures;
    const int requestsBefore = fake.stats().second;
    const int changesBefore = sqlite3_total_changes(store.database.handle());
    Client sync(store.hub.get());
    CalDavBench::timed(figures, [&](QEventLoop& loop) {
        QObject::connect(&sync, &Client::calendarSyncCompleted, &loop, [&](const QString&, int) {
            figures.completed = true;
            loop.quit();
        });
        QObject::connect(
            &sync, &Client::calendarSyncFailed, &loop, [&](const QString&, const QString& why) {
                qWarning().noquote() << "sync failed:" << why;
                loop.quit();
            });
        sync.syncCalendar(*store.hub->calendars()->getById(store.calendar.id));
    });
    figures.requests = fake.stats().second - requestsBefore;
    figures.rowsWritten = sqlite3_total_changes(store.database.handle()) - changesBefore;
    return figures;
}

// The first `count` events of the calendar moved by half an hour here.
inline bool editLocally(EventRepository* events, const QString& calendarId, int count)
{
    const QList<Event> stored = events->getByCalendar(calendarId);
    for (qsizetype n = 0; n < count && n < stored.size(); ++n) {
        Event event = *events->getById(stored[n].id);
        event.start_time = event.start_time.addSecs(1800);
        event.end_time = event.end_time ? event.end_time->addSecs(1800) : event.start_time;
        event.sync_status = QStringLiteral("pending");
        if (!events->update(event))
            return false;
    }
    return true;
}

} // namespace ProviderBench
