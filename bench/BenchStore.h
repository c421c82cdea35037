#pragma once

// The store the event benchmarks share: events at a steady density (one every
// 630 s, about 50,000 a year) from 60 days after "now" backwards, so a larger
// store adds history and leaves the present as it is. Every 20th event (5 %)
// is a recurring master, most of them without end; every event has a
// reminder, every second an attendee, and a stored text of the size servers
// send. Rows go in through SQLite's C interface on a migrated database, so
// the triggers derive what they derive as for any writer.
#include "model/FilterRule.h"
#include "storage/Database.h"
#include "storage/FilterRuleRepository.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace BenchStore {

constexpr int kRecurringEvery = 20;
constexpr int kCalendars = 5;
constexpr qint64 kSpacingSecs = 630;
constexpr int kAttendeeEvery = 2;

// A Wednesday morning; the store's newest event starts 60 days later.
inline const QDateTime kNow(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);
inline const QDateTime kNewest = kNow.addDays(60);

// The store sizes to run: BENCH_STORE_SIZES ("100000,1000000" by default).
inline QList<int> sizes()
{
    const QByteArray setting = qgetenv("BENCH_STORE_SIZES");
    QList<int> result;
    for (const QByteArray& part :
        (setting.isEmpty() ? QByteArray("100000,1000000") : setting).split(',')) {
        if (part.toInt() > 0)
            result.append(part.toInt());
    }
    return result;
}

// Six of ten series never end: weekly meetings and, most of them, monthly
// and yearly dates; the others end by COUNT or UNTIL within months. Monthly
// rules take their day from the start, as the editor makes them.
inline QString ruleFor(int series, const QDateTime& start)
{
    const QString until = start.addDays(series % 7 == 0 ? 30 : 90)
                              .toUTC()
                              .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    static const char* const kDays[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    const QDate date = start.date();
    switch (series % 10) {
    case 0:
        return QStringLiteral("FREQ=WEEKLY");
    case 1:
    case 5:
    case 8:
        return QStringLiteral("FREQ=YEARLY");
    case 2:
        return QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=%1").arg(date.day());
    case 4:
        return QStringLiteral("FREQ=MONTHLY;BYDAY=%1%2")
            .arg(std::min(4, (date.day() - 1) / 7 + 1))
            .arg(QLatin1String(kDays[date.dayOfWeek() - 1]));
    case 3:
        return QStringLiteral("FREQ=WEEKLY;COUNT=10");
    case 6:
        return QStringLiteral("FREQ=DAILY;COUNT=5");
    case 7:
        return QStringLiteral("FREQ=WEEKLY;UNTIL=") + until;
    default:
        return QStringLiteral("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;UNTIL=") + until;
    }
}

// About 1.2 KB, as a server's VEVENT with a zone and a description.
inline QByteArray storedText(int n, const QString& title)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Server 4.2//EN\r\n"
                      "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\n"
                      "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\n"
                      "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                      "END:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
                      "TZNAME:CET\r\nDTSTART:19701025T030000\r\n"
                      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                      "BEGIN:VEVENT\r\nUID:e";
    text += QByteArray::number(n);
    text += "\r\nSUMMARY:" + title.toUtf8();
    text += "\r\nDESCRIPTION:Agenda: status of the roadmap\\, open questions\\, next steps. "
            "Dial-in details and the document links follow in the invitation.\r\n"
            "ORGANIZER;CN=Team Lead:mailto:lead@example.test\r\n"
            "ATTENDEE;CN=Person;PARTSTAT=ACCEPTED:mailto:person@example.test\r\n"
            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT15M\r\n"
            "END:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    return text;
}

struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    void text(int index, const QByteArray& value)
    {
        sqlite3_bind_text(stmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    bool run()
    {
        const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        return ok;
    }
};

inline bool exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "failed: %s: %s\n", sql, sqlite3_errmsg(db));
    return false;
}

// The calendars cal-0 .. cal-4 under `accountId`, which must exist.
inline bool addCalendars(sqlite3* db, const char* accountId)
{
    Statement calendar(
        db, "INSERT INTO calendars (id, account_id, url, name, is_visible) VALUES (?, ?, ?, ?, 1)");
    for (int c = 0; c < kCalendars; ++c) {
        const QByteArray id = "cal-" + QByteArray::number(c);
        calendar.text(1, id);
        calendar.text(2, accountId);
        calendar.text(3, "local://" + id);
        calendar.text(4, "Calendar " + QByteArray::number(c));
        if (!calendar.run())
            return false;
    }
    return true;
}

// `count` events into cal-0 .. cal-4, in one transaction.
inline bool fill(sqlite3* db, int count)
{
    static const QTimeZone berlin("Europe/Berlin");
    if (!exec(db, "BEGIN"))
        return false;
    Statement event(db,
        "INSERT INTO events (id, calendar_id, uid, title, description, location, start_time, "
        "end_time, is_all_day, timezone, recurrence_rule, raw_icalendar, created, last_modified, "
        "sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'synced')");
    Statement reminder(db,
        "INSERT INTO reminders (id, event_id, minutes_before, trigger_time) VALUES (?, ?, 15, ?)");
    Statement attendee(
        db, "INSERT INTO attendees (id, event_id, email, name) VALUES (?, ?, ?, 'Person')");
    const QByteArray stamp = kNow.addDays(-400).toString(Qt::ISODate).toUtf8();
    for (int n = 0; n < count; ++n) {
        const QByteArray id = "e" + QByteArray::number(n);
        const QString title = QStringLiteral("Meeting %1").arg(n % 500);
        const bool allDay = n % 50 == 7;
        QDateTime start = kNewest.addSecs(-qint64(n) * kSpacingSecs);
        QDateTime end = start.addSecs(3600);
        QByteArray zone = "UTC";
        if (allDay) {
            start = QDateTime(start.date(), QTime(0, 0), Qt::LocalTime);
            end = start.addDays(1);
        } else if (n % 4 == 1) {
            start = start.toTimeZone(berlin);
            end = end.toTimeZone(berlin);
            zone = "Europe/Berlin";
        }
        const bool recurring = n % kRecurringEvery == 0;
        event.text(1, id);
        event.text(2, "cal-" + QByteArray::number(n % kCalendars));
        event.text(3, id);
        event.text(4, title.toUtf8());
        event.text(5, "Agenda item " + QByteArray::number(n % 97));
        event.text(6, "Room " + QByteArray::number(n % 40));
        event.text(7, start.toString(Qt::ISODate).toUtf8());
        event.text(8, end.toString(Qt::ISODate).toUtf8());
        sqlite3_bind_int(event.stmt, 9, allDay ? 1 : 0);
        event.text(10, zone);
        if (recurring)
            event.text(11, ruleFor(n / kRecurringEvery, start).toUtf8());
        else
            sqlite3_bind_null(event.stmt, 11);
        event.text(12, storedText(n, title));
        event.text(13, stamp);
        event.text(14, stamp);
        reminder.text(1, id + "-r");
        reminder.text(2, id);
        reminder.text(3, start.addSecs(-900).toString(Qt::ISODate).toUtf8());
        bool ok = event.run() && reminder.run();
        if (ok && n % kAttendeeEvery == 0) {
            attendee.text(1, id + "-a");
            attendee.text(2, id);
            attendee.text(3, "person" + QByteArray::number(n % 300) + "@example.test");
            ok = attendee.run();
        }
        if (!ok) {
            std::fprintf(stderr, "insert %d failed: %s\n", n, sqlite3_errmsg(db));
            return false;
        }
    }
    // As a later start finds it: statistics gathered, the log folded in.
    return exec(db, "COMMIT") && exec(db, "ANALYZE") && exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// A migrated store at `path` with the bench account, its calendars and
// `count` events; false (and a line on stderr) when it could not be made.
inline bool create(Database& database, const QString& path, int count)
{
    if (database.open(path) && database.runMigrations()
        && exec(database.handle(),
            "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Bench', 'caldav')")
        && addCalendars(database.handle(), "acc") && fill(database.handle(), count))
        return true;
    std::fprintf(stderr, "cannot create the store of %d events\n", count);
    return false;
}

// Two enabled rules that hide the events of two titles, as a user has them.
inline bool addFilterRules(FilterRuleRepository* rules)
{
    int priority = 0;
    for (const char* title : { "Meeting 13", "Meeting 42" }) {
        FilterRule rule;
        rule.id = QStringLiteral("rule-%1").arg(++priority);
        rule.name = QString::fromLatin1(title);
        rule.type = QLatin1String(FilterType::Pattern);
        rule.conditions = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"%1\"]}")
                              .arg(QLatin1String(title));
        rule.priority = priority;
        rule.created_at = kNow;
        rule.updated_at = kNow;
        if (!rules->insert(rule))
            return false;
    }
    return true;
}

} // namespace BenchStore
