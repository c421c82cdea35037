// The tray's selection of today's and tomorrow's upcoming events on a store of
// 100,000 events, 5 % of them recurring series, with filter rules enabled.
#include "app/AppState.h"
#include "app/UpcomingEvents.h"
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/Database.h"
#include "storage/FilterRuleRepository.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEvents = 100000;
constexpr int kRecurringEvery = 20; // 5 %
constexpr int kCalendars = 5;
constexpr qint64 kSpacingSecs = 2 * 365 * 24 * 3600 / kEvents; // two years of events

// The store's first and middle instants: "now" lies halfway, so half of the
// rows start before the range and half after it.
const QDateTime kFirstStart(QDate(2023, 7, 1), QTime(8, 0), Qt::UTC);
const QDateTime kNow = kFirstStart.addSecs(qint64(kEvents / 2) * kSpacingSecs);

const char* const kRules[] = {
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=DAILY",
    "FREQ=MONTHLY;BYMONTHDAY=15",
    "FREQ=WEEKLY;INTERVAL=2;COUNT=20",
    "FREQ=DAILY;INTERVAL=3;UNTIL=20250101T000000Z",
};

bool exec(QSqlQuery& query, const QString& sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
    return false;
}

bool fillStore(AppState& hub)
{
    QSqlDatabase db = hub.database()->db();
    QSqlQuery query(db);
    for (int c = 0; c < kCalendars; ++c) {
        if (!exec(query,
                QStringLiteral("INSERT INTO calendars (id, account_id, url, name, is_visible) "
                               "VALUES ('cal-%1', 'personal-local-account', 'local://cal-%1', "
                               "'C%1', %2)")
                    .arg(c)
                    .arg(c == kCalendars - 1 ? 0 : 1)))
            return false;
    }
    if (!db.transaction())
        return false;
    QSqlQuery event(db);
    event.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, is_all_day, "
        "recurrence_rule, raw_icalendar, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', "
        "'synced')"));
    QSqlQuery reminder(db);
    reminder.prepare(
        QStringLiteral("INSERT INTO reminders (id, event_id, minutes_before) VALUES (?, ?, 15)"));
    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        const bool allDay = n % 50 == 7;
        QDateTime start = kFirstStart.addSecs(qint64(n) * kSpacingSecs).toLocalTime();
        QDateTime end = start.addSecs(3600);
        if (allDay) {
            start.setTime(QTime(0, 0));
            end = start.addDays(1);
        }
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("cal-%1").arg(n % kCalendars));
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("Meeting %1").arg(n % 500));
        event.addBindValue(start.toString(Qt::ISODate));
        event.addBindValue(end.toString(Qt::ISODate));
        event.addBindValue(allDay ? 1 : 0);
        event.addBindValue(n % kRecurringEvery == 0
                ? QString::fromLatin1(kRules[(n / kRecurringEvery) % std::size(kRules)])
                : QString());
        reminder.addBindValue(id + QStringLiteral("-r"));
        reminder.addBindValue(id);
        if (!event.exec() || !reminder.exec()) {
            std::fprintf(stderr, "insert %d failed\n", n);
            return false;
        }
    }
    if (!db.commit() || !exec(query, QStringLiteral("ANALYZE")))
        return false;

    const char* const hidden[] = { "Meeting 13", "Meeting 42" };
    int priority = 0;
    for (const char* title : hidden) {
        FilterRule rule;
        rule.id = QStringLiteral("rule-%1").arg(++priority);
        rule.name = QString::fromLatin1(title);
        rule.type = QLatin1String(FilterType::Pattern);
        rule.conditions = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"%1\"]}")
                              .arg(QLatin1String(title));
        rule.priority = priority;
        rule.created_at = kNow;
        rule.updated_at = kNow;
        if (!hub.filterRules()->insert(rule))
            return false;
    }
    return true;
}

AppState* g_hub = nullptr;

void BM_NextDayAndTomorrow(benchmark::State& state)
{
    qsizetype count = 0;
    for (auto _ : state) {
        const QList<Event> upcoming = UpcomingEvents::nextDayAndTomorrow(g_hub);
        count = upcoming.size();
        benchmark::DoNotOptimize(upcoming.data());
    }
    state.counters["events"] = double(count);
}

} // namespace

BENCHMARK(BM_NextDayAndTomorrow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // No secret store: the hub runs signed out.
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    QTemporaryDir folder;
    qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
    Clock::setFixedNow(kNow);
    auto hub = std::make_unique<AppState>();
    if (!folder.isValid() || !hub->initialize() || !fillStore(*hub)) {
        std::fprintf(stderr, "could not prepare the store of %d events\n", kEvents);
        return 1;
    }
    g_hub = hub.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
