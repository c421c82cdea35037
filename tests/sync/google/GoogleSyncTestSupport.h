#pragma once

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "support/FakeGoogle.h"
#include "support/MemorySecretStore.h"
#include "support/RunReports.h"
#include "sync/caldav/RepositoryHub.h"
#include "sync/google/AuthService.h"
#include "sync/google/SyncClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QUuid>

#include <limits>

inline constexpr int kRequestTimeoutMs = 1000;
inline constexpr int kRunWaitMs = 30000;
inline const QString kTokenStoreId = QStringLiteral("org.example.calendar.google-tests");
inline const QString kSelf = QStringLiteral("me@gmail.example");

inline RunOutcome runGoogle(
    Google::SyncClient& client, const Calendar& calendar, int milliseconds = kRunWaitMs)
{
    return awaitRun(client, calendar, milliseconds);
}

// A timed event resource as Google lists it, in `zone`.
inline QJsonObject googleEvent(const QString& summary, const QDateTime& start, int minutes = 60,
    const QString& zone = QStringLiteral("Europe/Berlin"))
{
    const QTimeZone tz(zone.toUtf8());
    return { { QStringLiteral("summary"), summary },
        { QStringLiteral("start"),
            QJsonObject {
                { QStringLiteral("dateTime"), start.toTimeZone(tz).toString(Qt::ISODate) },
                { QStringLiteral("timeZone"), zone } } },
        { QStringLiteral("end"),
            QJsonObject { { QStringLiteral("dateTime"),
                              start.addSecs(minutes * 60).toTimeZone(tz).toString(Qt::ISODate) },
                { QStringLiteral("timeZone"), zone } } } };
}

inline QDateTime berlin(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
}

// A hub over a fresh database with one signed-in Google account and one of
// its calendars, on a fake Google.
struct GoogleFixture : HubFixture
{
    FakeGoogle google;
    MemorySecretStore secrets;
    Account account;
    Calendar calendar;

    bool open()
    {
        if (!HubFixture::open() || !google.listen())
            return false;
        ProviderConfig config;
        config.clientId = QStringLiteral("client");
        config.clientSecret = QStringLiteral("secret");
        config.signInBase = config.tokenBase = google.tokenBase();
        config.apiBase = google.apiBase();
        config.tokenStoreAppId = kTokenStoreId;
        config.requestTimeoutMs = kRequestTimeoutMs;
        Google::AuthService::configure(config);
        account.id = QStringLiteral("google-account");
        account.name = kSelf;
        account.type = QString::fromLatin1(AccountType::Google);
        account.username = kSelf;
        account.created_at = account.updated_at = Clock::now();
        calendar = newCalendar(kSelf, QStringLiteral("Personal"));
        signIn(QStringLiteral("access-0"), QDateTime::currentDateTimeUtc().addSecs(3600));
        return hub->accounts()->insert(account) && hub->calendars()->insert(calendar);
    }

    Calendar newCalendar(const QString& googleId, const QString& name) const
    {
        Calendar made;
        made.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        made.account_id = account.id;
        made.url = googleId;
        made.name = name;
        made.created_at = made.updated_at = Clock::now();
        return made;
    }

    // The account's stored tokens, which the fake takes.
    void signIn(const QString& access, const QDateTime& expiresAt,
        const QString& refresh = QStringLiteral("refresh-1"))
    {
        Google::AuthService::storeTokens(account.id, { access, refresh, expiresAt });
        google.accessTokens.insert(access);
        google.refreshTokens.insert(refresh);
    }

    Calendar storedCalendar() const { return *hub->calendars()->getById(calendar.id); }

    // The row of a Google event, with its reminders and attendees.
    std::optional<Event> rowOf(const QString& googleId) const
    {
        for (const Event& row : hub->events()->getByCalendarIncludingDeleted(calendar.id)) {
            if (row.provider_event_id == googleId)
                return hub->events()->getById(row.id);
        }
        return std::nullopt;
    }

    // A new event as the editor stores it in a Google calendar: pending, in
    // the machine's zone, without stored resource.
    Event addLocal(const QString& title, const QDateTime& start, int minutes = 60)
    {
        Event event;
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.uid = event.id;
        event.calendar_id = calendar.id;
        event.title = title;
        event.start_time = start;
        event.end_time = start.addSecs(minutes * 60);
        event.timezone = QString::fromLatin1(start.timeZone().id());
        event.raw_icalendar = QStringLiteral("");
        event.sync_status = QStringLiteral("pending");
        hub->events()->insert(event);
        return *hub->events()->getById(event.id);
    }

    // An edit as the editor makes it: the row pending, its stored resource kept.
    bool edit(Event row)
    {
        row.sync_status = QStringLiteral("pending");
        return hub->events()->update(row);
    }

    // The API requests of one method, in order.
    QList<FakeService::Logged> requests(const QByteArray& method) const
    {
        QList<FakeService::Logged> found;
        for (const FakeService::Logged& entry : google.apiRequests()) {
            if (entry.method == method)
                found.append(entry);
        }
        return found;
    }
};
