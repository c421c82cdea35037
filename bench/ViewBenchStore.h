/*
 * Fills the database of an initialised hub with rows derived from their number and the constants
 * here, so runs in one time zone read the same data. Calendars and events go in by direct SQL, the
 * filter rules through the hub's repository once the events are committed. fillStore needs the
 * migrated tables and a store that doesn't hold these fixed ids yet, and it files the calendars
 * under an account it doesn't create. A caller that wants the middle of the data as its present
 * takes kNow.
 */
#pragma once

// The store the view benchmarks run on: 100,000 events over five years in
// five calendars, 5 % of them recurring series, with 30 filter rules, and
// "now" in its middle.
#include "app/AppState.h"
#include "model/FilterRule.h"
#include "storage/Database.h"
#include "storage/FilterRuleRepository.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cstdio>
#include <iterator>

namespace ViewBenchStore {

constexpr int kEvents = 100000;
constexpr int kRecurringEvery = 20; // 5 %
constexpr int kCalendars = 5;
constexpr int kRules = 30;
// Whole seconds, rounded down: 157,680,000 / 100,000 gives 1576, so an event starts about every 26
// minutes.
constexpr qint64 kSpacingSecs = qint64(5) * 365 * 24 * 3600 / kEvents;

const QDateTime kFirstStart(QDate(2021, 1, 4), QTime(8, 0), Qt::UTC);
// The start of event 50,000, 2023-07-05 08:53:20 UTC. It reads kFirstStart during initialisation,
// so it must stay below it.
const QDateTime kNow = kFirstStart.addSecs(qint64(kEvents / 2) * kSpacingSecs);

const char* const kSeriesRules[] = {
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=DAILY;COUNT=30",
    "FREQ=MONTHLY;BYMONTHDAY=15",
    "FREQ=WEEKLY;INTERVAL=2;COUNT=20",
    "FREQ=DAILY;INTERVAL=3;UNTIL=20250101T000000Z",
};

inline bool exec(QSqlQuery& query, const QString& sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
    return false;
}

inline bool fillStore(AppState& hub)
{
    QSqlDatabase db = hub.database()->db();
    QSqlQuery query(db);
    for (int c = 0; c < kCalendars; ++c) {
        if (!exec(query,
                QStringLiteral("INSERT INTO calendars (id, account_id, url, name, color) "
                               "VALUES ('cal-%1', 'personal-local-account', 'local://cal-%1', "
                               "'C%1', '#%2')")
                    .arg(c)
                    .arg(QString::number(0x336699 + c * 0x101010, 16))))
            return false;
    }
    if (!db.transaction())
        return false;
    QSqlQuery event(db);
    event.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, is_all_day, "
        "recurrence_rule, raw_icalendar, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
        "'BEGIN:VCALENDAR', 'synced')"));
    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        const bool allDay = n % 50 == 7;
        // A local time prints in ISO form without an offset, so the columns hold wall-clock text
        // of the machine's zone.
        QDateTime start = kFirstStart.addSecs(qint64(n) * kSpacingSecs).toLocalTime();
        QDateTime end = start.addSecs(3600);
        // All-day numbers end in 7 and series numbers in 0, so no series is all-day. addDays steps
        // by calendar day and lands on midnight even when the clocks change.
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
        // The series take the rules in turn: event 40 gets rule 40 / 20 = 2, event 100 the first
        // again.
        event.addBindValue(n % kRecurringEvery == 0
                ? QString::fromLatin1(kSeriesRules[(n / kRecurringEvery) % std::size(kSeriesRules)])
                : QString());
        if (!event.exec()) {
            std::fprintf(stderr, "insert %d failed\n", n);
            return false;
        }
    }
    if (!db.commit() || !exec(query, QStringLiteral("ANALYZE")))
        return false;

    for (int r = 0; r < kRules; ++r) {
        FilterRule rule;
        rule.id = QStringLiteral("rule-%1").arg(r);
        rule.name = QStringLiteral("Rule %1").arg(r);
        rule.type = QLatin1String(FilterType::Pattern);
        rule.action = r % 3 == 0 ? QStringLiteral("dim") : QStringLiteral("hide");
        // Rule r names the title 7r, up to "Meeting 203". Each title belongs to 200 events, so the
        // 30 rules name 6,000 of them.
        rule.conditions
            = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"Meeting %1\"]}")
                  .arg(r * 7);
        rule.priority = r;
        rule.created_at = kNow;
        rule.updated_at = kNow;
        if (!hub.filterRules()->insert(rule))
            return false;
    }
    return true;
}

} // namespace ViewBenchStore
