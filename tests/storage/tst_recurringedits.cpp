/*
 * Checks edits of recurring events end to end: a series is stored, one occurrence is moved through
 * RecurringEdits::apply with a scope of this one, this and following or all, and the store is then
 * read and expanded again as the views do. Expected lists are derived from an expansion taken
 * before the edit, so seeding and that first read must precede apply. Each row is also compared
 * with its own stored iCalendar text. Other cases check that a refused or failed edit leaves the
 * tables as they were, and that wall-clock times survive clock and zone changes.
 */
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/RruleExpander.h"
#include "model/TimeZones.h"
#include "storage/EventRepository.h"
#include "storage/RecurringEdits.h"
#include "storage/RecurringEditsRules.h"
#include "storage/StorageFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <time.h>

namespace {

const QString kCal = QStringLiteral("cal");
const QString kMasterId = QStringLiteral("series");
const QString kMovedId = QStringLiteral("moved");
const QString kCancelledId = QStringLiteral("cancelled");
const QString kKeptLine = QStringLiteral("X-SERVER-KEPT:yes");
// The Z is a quoted literal, so formatting converts nothing: a time must be in UTC before it is
// written with this, and parsing with it yields a local time until the zone is set.
const QString kUtcFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
const QDateTime kNow(QDate(2025, 2, 20), QTime(12, 0), Qt::UTC);
const QDateTime kFrom(QDate(2025, 2, 1), QTime(0, 0), Qt::UTC);
// The window has room for eight monthly occurrences from February, 15 February to 15 September,
// which SeededStore needs.
const QDateTime kTo(QDate(2025, 10, 15), QTime(0, 0), Qt::UTC);

// 09:00 of `day` in UTC, in a named zone or ("local") in local time.
QDateTime nineOClock(const QString& representation, QDate day)
{
    if (representation == QLatin1String("local"))
        return QDateTime(day, QTime(9, 0), Qt::LocalTime);
    if (representation == QLatin1String("UTC"))
        return QDateTime(day, QTime(9, 0), Qt::UTC);
    return QDateTime(day, QTime(9, 0), QTimeZone(representation.toUtf8()));
}

// A stored UTC time, or a floating one of local time.
QDateTime fromStampText(const QString& text)
{
    if (!text.endsWith(u'Z'))
        return QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HHmmss"));
    QDateTime time = QDateTime::fromString(text, kUtcFormat);
    // fromString took the digits as local time. setTimeZone keeps the digits and relabels them as
    // UTC, where toUTC would shift them by the machine's offset.
    time.setTimeZone(QTimeZone::utc());
    return time;
}

// A one-hour series with a reminder and an attendee, as a server sent it:
// its stored text holds a line the record has no field for.
Event makeSeries(const QString& representation, QDate firstDay, const QString& rule)
{
    Event e;
    e.id = kMasterId;
    e.uid = kMasterId;
    e.calendar_id = kCal;
    e.title = QStringLiteral("Stand-up, daily");
    e.location = QStringLiteral("Room 4");
    e.conference_url = QStringLiteral("https://meet.example.test/standup");
    e.organizer_email = QStringLiteral("lead@example.test");
    e.start_time = nineOClock(representation, firstDay);
    e.end_time = e.start_time.addSecs(3600);
    // An empty timezone is what makes the series floating: it has a wall-clock time but no zone.
    if (representation != QLatin1String("local"))
        e.timezone = representation;
    e.recurrence_rule = rule;
    Reminder reminder;
    reminder.minutes_before = 15;
    e.reminders = { reminder };
    Attendee attendee;
    attendee.email = QStringLiteral("ana@example.test");
    attendee.name = QStringLiteral("Ana");
    attendee.status = QStringLiteral("accepted");
    e.attendees = { attendee };
    return e;
}

QString serverText(const Event& event)
{
    return ICalParser::serializeEventToVCalendar(event).replace(
        QLatin1String("END:VEVENT"), kKeptLine + QLatin1String("\r\nEND:VEVENT"));
}

Event makeOverride(const QString& id, const QDateTime& occurrence, const QDateTime& start)
{
    // The occurrence is the slot in the series that the override replaces and goes into
    // recurrence_id; start is where it is shown. The two differ for a moved instance and agree for
    // the cancelled one.
    Event e;
    e.id = id;
    e.uid = kMasterId; // as a server's instance is read: the series' UID
    e.calendar_id = kCal;
    e.title = QStringLiteral("Stand-up (%1)").arg(id);
    e.master_event_uid = kMasterId;
    e.recurrence_id = occurrence.toUTC().toString(kUtcFormat);
    e.start_time = start;
    e.end_time = start.addSecs(3600);
    e.sequence = 0;
    return e;
}

// A migrated store holding the series as a server sent it: its second
// occurrence excluded by instant and its eighth by date, an override that
// moves the fourth and one that cancels the fifth. `starts` are the
// occurrences of the plain series; empty when seeding failed.
struct SeededStore
{
    // Declared first because the repository points into its database: members are built in this
    // order and destroyed in reverse.
    StorageFixture fixture;
    EventRepository repository { &fixture.database, nullptr };
    QList<QDateTime> starts;
    Event master;

    explicit SeededStore(Event series)
    {
        if (!fixture.open() || !fixture.addCalendar(kCal))
            return;
        // Expanded before any exception is set, so starts keeps the excluded occurrences too and
        // its indexes count what the rule yields: starts[1] and starts[7] are excluded, starts[3]
        // is moved, starts[4] is cancelled.
        const QList<Event> plain = RruleExpander::expand(series, kFrom, kTo);
        if (plain.size() < 8)
            return;
        QList<QDateTime> occurrences;
        for (const Event& occurrence : plain)
            occurrences.append(occurrence.start_time);
        // For the daily series from 3 March 2025 in UTC this gives
        // ["20250304T090000Z","20250310"]: one instant and one whole date.
        series.exception_dates
            = QStringLiteral("[\"%1\",\"%2\"]")
                  .arg(occurrences[1].toUTC().toString(kUtcFormat),
                      occurrences[7].date().toString(QStringLiteral("yyyyMMdd")));
        // Serialized only now, so that the text carries the exceptions as well and agrees with the
        // row.
        series.raw_icalendar = serverText(series);
        Event moved = makeOverride(kMovedId, occurrences[3], occurrences[3].addSecs(5 * 3600));
        moved.raw_icalendar = serverText(moved);
        Event cancelled = makeOverride(kCancelledId, occurrences[4], occurrences[4]);
        cancelled.status = QStringLiteral("cancelled");
        cancelled.raw_icalendar = serverText(cancelled);
        if (!repository.insert(series) || !repository.insert(moved)
            || !repository.insert(cancelled))
            return;
        const std::optional<Event> stored = repository.getById(kMasterId);
        if (!stored)
            return;
        master = *stored;
        // Set last: a filled list tells the test that every step before it worked.
        starts = occurrences;
    }
};

QString shownLine(const QString& id, const QDateTime& start, const QDateTime& end)
{
    // Times are written in UTC so that the same instant gives the same text whatever zone the
    // event carries, and so that sorting the text sorts by time.
    return id + u' ' + start.toUTC().toString(Qt::ISODate) + u' '
        + end.toUTC().toString(Qt::ISODate);
}

// What the views show after re-reading the store.
QList<Event> expanded(const EventRepository& repository)
{
    return EventExpansion::expand(repository.getInRange(kFrom, kTo, {}), kFrom, kTo);
}

QStringList shown(const QList<Event>& events)
{
    QStringList lines;
    for (const Event& e : events)
        lines.append(shownLine(e.id, e.start_time, e.end_time.value_or(QDateTime())));
    // Skips the id and sorts by the times after the first space, since the id of a row created by
    // the edit is not known beforehand. The expected list is sorted the same way.
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.sliced(a.indexOf(u' ')) < b.sliced(b.indexOf(u' '));
    });
    return lines;
}

// Every row of the tables an edit writes, column by column.
QString dump(StorageFixture& fixture)
{
    QStringList rows;
    for (const char* table : { "events", "reminders", "attendees" }) {
        QSqlQuery query(fixture.database.db());
        if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table))))
            return {};
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values.append(query.value(i).toString());
            rows.append(values.join(u'|'));
        }
    }
    return rows.join(u'\n');
}

// The stored text reads back as the row: what a push sends agrees with what is shown.
void verifyTextInStep(const Event& row)
{
    // QCOMPARE returns only from this helper, so the caller has to test currentTestFailed before
    // it goes on.
    const QList<Event> parsed = ICalParser::parse(row.raw_icalendar);
    QCOMPARE(parsed.size(), 1);
    const Event& text = parsed.first();
    // An instance shares the UID of its series in iCalendar and differs by its RECURRENCE-ID. A
    // single moved occurrence therefore has its own uid in the row but the UID of the series in
    // the text.
    QCOMPARE(text.uid, row.master_event_uid.isEmpty() ? row.uid : row.master_event_uid);
    QCOMPARE(text.start_time, row.start_time);
    QCOMPARE(text.end_time.value_or(QDateTime()), row.end_time.value_or(QDateTime()));
    // A local series' text may give its floating UNTIL in UTC.
    const auto untilInUtc = [](const QString& rule) {
        // Brings both rules to one form: a value ending in Z stays as it is, and a floating one is
        // read in local time and converted.
        return RecurringEditsRules::replaced(
            rule, QLatin1String("UNTIL"), [](const QString& value) {
                return value.endsWith(u'Z') ? value
                                            : fromStampText(value).toUTC().toString(kUtcFormat);
            });
    };
    QCOMPARE(untilInUtc(text.recurrence_rule), untilInUtc(row.recurrence_rule));
    QCOMPARE(text.exception_dates, row.exception_dates);
    QCOMPARE(EventExpansion::instanceKey(text), EventExpansion::instanceKey(row));
    QCOMPARE(text.sequence, row.sequence);
}

// The series of a file exported with its own zone definition (rules of
// Central Europe, clock changes on 26 October 2025 and 29 March 2026) and its
// moved instance, stored as read; empty when that failed.
QList<Event> seedFromFile(EventRepository& repository, const QString& name)
{
    QFile file(
        qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR") + QLatin1String("/ical/interop/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Event> rows = ICalParser::parse(ICalParser::decodeBytes(file.readAll()));
    if (rows.size() < 2)
        return {};
    rows.resize(2);
    // The ids are fixed for use in the queries of the tests. The UIDs stay those of the file, so
    // master_event_uid has to be compared with the uid of the series, not with kMasterId.
    rows[0].id = kMasterId;
    rows[1].id = kMovedId;
    for (Event& row : rows) {
        row.calendar_id = kCal;
        if (!repository.insert(row))
            return {};
    }
    return rows;
}

// The same wall-clock time `days` later on the clock of Central Europe,
// whose rules the file's zone has.
QDateTime daysLaterOnItsClock(const QDateTime& time, int days)
{
    const QTimeZone zone("Europe/Berlin");
    // 24 March 2026 at 09:00 is 08:00 UTC in winter time. Five days later, 09:00 in summer time is
    // 07:00 UTC; adding 120 hours instead would give 08:00 UTC, which is 10:00 on that clock.
    const QDateTime wall = time.toTimeZone(zone);
    return QDateTime(wall.date().addDays(days), wall.time(), zone).toUTC();
}

QString utcText(const QDateTime& time)
{
    return time.toUTC().toString(kUtcFormat);
}

// Local wall-clock start and title of every shown event.
QStringList shownOnTheWallClock(const QList<Event>& events)
{
    // toLocalTime uses the machine's zone at the time of the call, so lists built under different
    // zones are equal only if the events keep their wall-clock times.
    QStringList lines;
    for (const Event& e : events)
        lines.append(
            e.start_time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + e.title);
    lines.sort();
    return lines;
}
} // namespace

class TestRecurringEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fixed clock makes the creation time of a new row comparable with kNow.
    void init() { Clock::setFixedNow(kNow); }
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void editsReexpand_data();
    void editsReexpand();
    void dayPartsFollowTheMove_data();
    void dayPartsFollowTheMove();
    void movedStartStaysAnOccurrence();
    void nothingWritten_data();
    void nothingWritten();
    void failedWriteLeavesNothingHalfWritten_data();
    void failedWriteLeavesNothingHalfWritten();
    void ownZoneKeepsItsWallClock_data();
    void ownZoneKeepsItsWallClock();
    void floatingOverridesOutliveAZoneChange_data();
    void floatingOverridesOutliveAZoneChange();
};

void TestRecurringEdits::editsReexpand_data()
{
    // The number of a RecurringEditScope: 1 moves the one occurrence, 2 it and those after it, 3
    // the whole series.
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("representation");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("dragged"); // index of the occurrence moved
    // Days and seconds are separate because a day step keeps the wall-clock time across a clock
    // change and a step of 86400 seconds does not.
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("minutes"); // its new length
    QTest::addColumn<QString>("masterRule"); // empty: not checked
    QTest::addColumn<QString>("newRule");

    const QDate monday(2025, 3, 3);
    const QDate tuesdayBeforeDst(2025, 3, 25); // Europe/Berlin changes on 30 March
    const QString daily10 = QStringLiteral("FREQ=DAILY;COUNT=10");
    const QString weekly = QStringLiteral("FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=9");
    const QString until = QStringLiteral("FREQ=DAILY;UNTIL=20250312T090000Z;INTERVAL=1");

    QTest::newRow("one, UTC") << 1 << "UTC" << monday << daily10 << 2 << 0 << 7200 << 60 << daily10
                              << QString();
    QTest::newRow("one, zone, next day") << 1 << "Europe/Berlin" << tuesdayBeforeDst << daily10 << 2
                                         << 1 << 0 << 30 << daily10 << QString();
    QTest::newRow("one, local") << 1 << "local" << monday << daily10 << 2 << 0 << -3600 << 60
                                << daily10 << QString();

    // The cut falls at 5 March 09:00 UTC. The old series ends one second before it, at 08:59:59,
    // and since 3 and 4 March stay behind, the new one has 10 - 2 = 8 occurrences left. The
    // excluded 4 March is counted too, because COUNT counts what the rule yields before
    // exceptions.
    QTest::newRow("following, count") << 2 << "UTC" << monday << daily10 << 2 << 0 << 7200 << 60
                                      << "FREQ=DAILY;UNTIL=20250305T085959Z"
                                      << "FREQ=DAILY;COUNT=8";
    // UNTIL is an instant, so for the new series it moves by the same two hours, from 09:00 to
    // 11:00. Otherwise the last occurrence, now at 11:00 on 12 March, would fall outside.
    QTest::newRow("following, until in place")
        << 2 << "UTC" << monday << until << 2 << 0 << 7200 << 90
        << "FREQ=DAILY;UNTIL=20250305T085959Z;INTERVAL=1"
        << "FREQ=DAILY;UNTIL=20250312T110000Z;INTERVAL=1";
    // The third occurrence is Friday 7 March and lands on Saturday, so each weekday moves one on:
    // MO, WE, FR become TU, TH, SA. Two of nine stay behind, which leaves COUNT=7.
    QTest::newRow("following, weekdays next day")
        << 2 << "UTC" << monday << weekly << 2 << 1 << 0 << 60
        << "FREQ=WEEKLY;BYDAY=MO,WE,FR;UNTIL=20250307T085959Z"
        << "FREQ=WEEKLY;BYDAY=TU,TH,SA;COUNT=7";
    // The cut on 27 March is still in winter time, so 09:00 is 08:00 UTC and UNTIL is 07:59:59.
    // The new series crosses 30 March.
    QTest::newRow("following, zone across daylight saving")
        << 2 << "Europe/Berlin" << tuesdayBeforeDst << daily10 << 2 << 1 << 0 << 60
        << "FREQ=DAILY;UNTIL=20250327T075959Z"
        << "FREQ=DAILY;COUNT=8";
    // Index 5 lies after both overrides, so they stay with the old series, and five of ten
    // occurrences remain for the new one.
    QTest::newRow("following, local") << 2 << "local" << monday << daily10 << 5 << 0 << 10800 << 60
                                      << QString() << "FREQ=DAILY;COUNT=5";
    // No occurrence would be left for the old series, so nothing is split off and the series
    // itself is moved.
    QTest::newRow("following from the first is all")
        << 2 << "UTC" << monday << daily10 << 0 << 0 << 3600 << 60 << daily10 << QString();

    QTest::newRow("all, later and longer")
        << 3 << "UTC" << monday << daily10 << 2 << 0 << 7200 << 90 << daily10 << QString();
    QTest::newRow("all, until moves along")
        << 3 << "UTC" << monday << until << 6 << 0 << 7200 << 60
        << "FREQ=DAILY;UNTIL=20250312T110000Z;INTERVAL=1" << QString();
    QTest::newRow("all, a day earlier")
        << 3 << "UTC" << monday << daily10 << 2 << -1 << 0 << 60 << daily10 << QString();
    QTest::newRow("all, weekdays next day") << 3 << "UTC" << monday << weekly << 2 << 1 << 0 << 60
                                            << "FREQ=WEEKLY;BYDAY=TU,TH,SA;COUNT=9" << QString();
    QTest::newRow("all, zone across daylight saving")
        << 3 << "Europe/Berlin" << tuesdayBeforeDst << daily10 << 2 << 4 << 0 << 60 << daily10
        << QString();
    QTest::newRow("all, local") << 3 << "local" << monday << daily10 << 2 << 0 << 10800 << 60
                                << daily10 << QString();
    QTest::newRow("all, monthly day a day later")
        << 3 << "UTC" << QDate(2025, 2, 15) << "FREQ=MONTHLY;BYMONTHDAY=15;COUNT=8" << 2 << 1 << 0
        << 60 << "FREQ=MONTHLY;BYMONTHDAY=16;COUNT=8" << QString();
    // The fourth occurrence is 31 May; a day later is 1 June, so the last day of a month turns
    // into the first of the next. A plain -1 + 1 would give 0, which is no day of a month.
    QTest::newRow("all, last day to the first")
        << 3 << "America/New_York" << QDate(2025, 2, 28) << "FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=8"
        << 3 << 1 << 0 << 60 << "FREQ=MONTHLY;BYMONTHDAY=1;COUNT=8" << QString();
    QTest::newRow("following, second Tuesday to Wednesday")
        << 2 << "Europe/Berlin" << QDate(2025, 2, 11) << "FREQ=MONTHLY;BYDAY=2TU;COUNT=8" << 2 << 1
        << 0 << 60 << "FREQ=MONTHLY;BYDAY=2TU;UNTIL=20250408T065959Z"
        << "FREQ=MONTHLY;BYDAY=2WE;COUNT=6";
    // Three occurrences stay behind: 28 February, 31 March and 30 April. 31 May 09:00 in New York
    // is 13:00 UTC, so the old series ends at 12:59:59.
    QTest::newRow("following, last day to the first")
        << 2 << "America/New_York" << QDate(2025, 2, 28) << "FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=8"
        << 3 << 1 << 0 << 60 << "FREQ=MONTHLY;BYMONTHDAY=-1;UNTIL=20250531T125959Z"
        << "FREQ=MONTHLY;BYMONTHDAY=1;COUNT=5";
    QTest::newRow("all, shorter only")
        << 3 << "UTC" << monday << daily10 << 2 << 0 << 0 << 30 << daily10 << QString();
}

void TestRecurringEdits::editsReexpand()
{
    QFETCH(int, scope);
    QFETCH(QString, representation);
    QFETCH(QDate, firstDay);
    QFETCH(QString, rule);
    QFETCH(int, dragged);
    QFETCH(int, days);
    QFETCH(int, seconds);
    QFETCH(int, minutes);
    QFETCH(QString, masterRule);
    QFETCH(QString, newRule);

    SeededStore store(makeSeries(representation, firstDay, rule));
    QVERIFY(!store.starts.isEmpty());
    EventRepository& repository = store.repository;
    const QList<QDateTime>& starts = store.starts;
    const Event& master = store.master;
    const QList<Event> before = expanded(repository);

    const QDateTime oldStart = starts[dragged];
    const QDateTime newStart = oldStart.addDays(days).addSecs(seconds);
    const QDateTime newEnd = newStart.addSecs(minutes * 60);
    QVERIFY(RecurringEdits::apply(
        &repository, master, oldStart, newStart, newEnd, static_cast<RecurringEditScope>(scope)));

    // Finds the row the edit added by excluding the seeded ids. It is empty where the edit only
    // changed existing rows: all occurrences, or following from the first.
    const QString newId = store.fixture
                              .scalar(QStringLiteral("SELECT id FROM events WHERE id NOT IN "
                                                     "('series', 'moved', 'cancelled')"))
                              .toString();
    const QString seriesFromSplit = newId.isEmpty() || scope != 2 ? kMasterId : newId;
    QStringList expected;
    for (const Event& e : before) {
        const bool occurrence = e.id == kMasterId;
        const QDateTime original = occurrence ? e.start_time : fromStampText(e.recurrence_id);
        const bool reached = scope == 3 || (scope == 2 && original >= oldStart)
            || (scope == 1 && original == oldStart);
        // Overrides keep the time they show even when the edit reaches them. If the slot they
        // replace did not follow the series, an extra occurrence would appear in the list compared
        // below.
        if (!occurrence || !reached) {
            expected.append(shownLine(e.id, e.start_time, *e.end_time));
            continue;
        }
        const QDateTime start = e.start_time.addDays(days).addSecs(seconds);
        expected.append(
            shownLine(scope == 1 ? newId : seriesFromSplit, start, start.addSecs(minutes * 60)));
    }
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return a.sliced(a.indexOf(u' ')) < b.sliced(b.indexOf(u' '));
    });
    QCOMPARE(shown(expanded(repository)), expected);

    const std::optional<Event> after = repository.getById(kMasterId);
    QVERIFY(after);
    if (!masterRule.isEmpty())
        QCOMPARE(after->recurrence_rule, masterRule);
    // Moving one occurrence writes an override and leaves the master alone. The other scopes
    // change the master itself, so its sequence rises and it is marked pending.
    QCOMPARE(after->sequence, scope == 1 ? 0 : 1);
    QCOMPARE(after->sync_status, scope == 1 ? QStringLiteral("synced") : QStringLiteral("pending"));
    // If an edit rebuilt the stored text from the record alone, this line would be lost.
    QVERIFY(after->raw_icalendar.contains(kKeptLine));

    const QList<Event> rows = repository.getByCalendarIncludingDeleted(kCal);
    // Three seeded rows, plus the override or the split series. Rows marked deleted are read as
    // well, so none may be left behind.
    QCOMPARE(rows.size(), newId.isEmpty() ? 3 : 4);
    for (const Event& row : rows) {
        verifyTextInStep(row);
        // Names the row whose text differs, which the comparison inside the helper cannot tell.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("text of ") + row.id));
        if (row.id == kMovedId || row.id == kCancelledId) {
            // The scope 2 rows never move backwards, so an override that went along has a
            // recurrence_id at or after the old cut, and one left behind is before it.
            const bool following = scope != 2 || fromStampText(row.recurrence_id) >= oldStart;
            QCOMPARE(row.master_event_uid, following ? seriesFromSplit : kMasterId);
        }
    }
    if (newId.isEmpty())
        return;
    const std::optional<Event> created = repository.getById(newId);
    QVERIFY(created);
    QCOMPARE(created->uid, newId);
    QCOMPARE(created->sequence, 0);
    QCOMPARE(created->sync_status, QStringLiteral("pending"));
    QCOMPARE(created->created, kNow);
    QCOMPARE(created->title, master.title);
    QCOMPARE(created->conference_url, master.conference_url);
    QCOMPARE(created->reminders.size(), 1);
    QCOMPARE(created->reminders.first().minutes_before, 15);
    QVERIFY(created->reminders.first().id != master.reminders.first().id);
    // Recomputed from the new start; a trigger time copied from the master would belong to the old
    // one.
    QCOMPARE(created->reminders.first().trigger_time, newStart.addSecs(-15 * 60));
    QCOMPARE(created->attendees.size(), 1);
    QCOMPARE(created->attendees.first().email, master.attendees.first().email);
    if (scope == 1) {
        // An override needs the link to its series and the slot it replaces, or the occurrence
        // would be shown twice.
        QCOMPARE(created->master_event_uid, kMasterId);
        // A series in local time is floating: its instances are named by wall-clock time.
        QCOMPARE(created->recurrence_id,
            representation == QLatin1String("local")
                ? oldStart.toLocalTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss"))
                : oldStart.toUTC().toString(kUtcFormat));
        QVERIFY(created->recurrence_rule.isEmpty());
    } else if (!newRule.isEmpty()) {
        QCOMPARE(created->recurrence_rule, newRule);
    }
}

// The rule texts of moved series: the moved occurrence lands where it was
// dropped, the others follow by the same rule, also where a day leaves its month.
void TestRecurringEdits::dayPartsFollowTheMove_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");

    QTest::newRow("monthly day") << "FREQ=MONTHLY;BYMONTHDAY=15" << QDate(2025, 3, 15) << 1
                                 << "FREQ=MONTHLY;BYMONTHDAY=16";
    QTest::newRow("monthly days, a week earlier")
        << "FREQ=MONTHLY;BYMONTHDAY=10,25;INTERVAL=2" << QDate(2025, 3, 25) << -7
        << "FREQ=MONTHLY;BYMONTHDAY=3,18;INTERVAL=2";
    QTest::newRow("second Tuesday")
        << "FREQ=MONTHLY;BYDAY=2TU" << QDate(2025, 3, 11) << 1 << "FREQ=MONTHLY;BYDAY=2WE";
    // 14 January is the second Tuesday, but 15 January is the third Wednesday, after the 1st and
    // the 8th. The number is taken from the date the occurrence lands on.
    QTest::newRow("second Tuesday on the 14th")
        << "FREQ=MONTHLY;BYDAY=2TU" << QDate(2025, 1, 14) << 1 << "FREQ=MONTHLY;BYDAY=3WE";
    // Without a number the weekdays mean each week of the month, so they only shift by two: TU to
    // TH, TH to SA.
    QTest::newRow("every Tuesday and Thursday")
        << "FREQ=MONTHLY;BYDAY=TU,TH" << QDate(2025, 3, 11) << 2 << "FREQ=MONTHLY;BYDAY=TH,SA";
    // Both parts limit the same day, so they must move together; moving one alone would give
    // Friday the 14th or Saturday the 13th.
    QTest::newRow("Friday the 13th") << "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13" << QDate(2025, 6, 13)
                                     << 1 << "FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=14";
    QTest::newRow("last day a day later")
        << "FREQ=MONTHLY;BYMONTHDAY=-1" << QDate(2025, 1, 31) << 1 << "FREQ=MONTHLY;BYMONTHDAY=1";
    QTest::newRow("first day a day earlier")
        << "FREQ=MONTHLY;BYMONTHDAY=1" << QDate(2025, 3, 1) << -1 << "FREQ=MONTHLY;BYMONTHDAY=-1";
    QTest::newRow("31st a day later")
        << "FREQ=MONTHLY;BYMONTHDAY=31" << QDate(2025, 3, 31) << 1 << "FREQ=MONTHLY;BYMONTHDAY=1";
    QTest::newRow("31st moved in a month without one")
        << "FREQ=MONTHLY;BYMONTHDAY=15,31" << QDate(2025, 4, 15) << 1
        << "FREQ=MONTHLY;BYMONTHDAY=16,1";
    QTest::newRow("15th to the 29th")
        << "FREQ=MONTHLY;BYMONTHDAY=15" << QDate(2025, 3, 15) << 14 << "FREQ=MONTHLY;BYMONTHDAY=29";
    QTest::newRow("last Friday a day later")
        << "FREQ=MONTHLY;BYDAY=-1FR" << QDate(2025, 3, 28) << 1 << "FREQ=MONTHLY;BYDAY=-1SA";
    // 28 February is both the last Friday and the last day. A day later is 1 March, the first
    // Saturday of its month, so -1 becomes 1; in the row above, 29 March is still the last
    // Saturday.
    QTest::newRow("last Friday on the month's last day")
        << "FREQ=MONTHLY;BYDAY=-1FR" << QDate(2025, 2, 28) << 1 << "FREQ=MONTHLY;BYDAY=1SA";
    // 3 February is the first Monday and 4 February the first Tuesday, so the numbers stay. That
    // this February has no fifth Monday must not disturb the entry 5MO.
    QTest::newRow("fifth Monday where the month has none")
        << "FREQ=MONTHLY;BYDAY=5MO,1MO" << QDate(2025, 2, 3) << 1 << "FREQ=MONTHLY;BYDAY=5TU,1TU";
    // 1 April lies in another month, so BYMONTH has to move together with the day.
    QTest::newRow("yearly day of a month")
        << "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=31" << QDate(2025, 3, 31) << 1
        << "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=1";
    QTest::newRow("yearly weekday of a month")
        << "FREQ=YEARLY;BYMONTH=11;BYDAY=4TH" << QDate(2025, 11, 27) << 1
        << "FREQ=YEARLY;BYMONTH=11;BYDAY=4FR";
    QTest::newRow("yearly weekday of the year")
        << "FREQ=YEARLY;BYDAY=-1MO" << QDate(2025, 12, 29) << 1 << "FREQ=YEARLY;BYDAY=-1TU";
    QTest::newRow("yearly without parts")
        << "FREQ=YEARLY" << QDate(2025, 3, 31) << 1 << "FREQ=YEARLY";
    QTest::newRow("weekly weekdays")
        << "FREQ=WEEKLY;BYDAY=MO,WE" << QDate(2025, 3, 3) << 1 << "FREQ=WEEKLY;BYDAY=TU,TH";
    // Keys are matched regardless of case. The rewritten part gets its key in upper case, the
    // untouched ones keep theirs.
    QTest::newRow("lower-case keys") << "freq=monthly;bymonthday=15;count=3" << QDate(2025, 3, 15)
                                     << 1 << "freq=monthly;BYMONTHDAY=16;count=3";
}

void TestRecurringEdits::dayPartsFollowTheMove()
{
    QFETCH(QString, rule);
    QFETCH(QDate, from);
    QFETCH(int, days);
    QFETCH(QString, expected);

    const QString moved = RecurringEditsRules::withDaysMoved(rule, from, from.addDays(days));
    QCOMPARE(moved, expected);

    // The moved occurrence is one of the moved rule's, where the rule says so.
    if (rule.contains(QLatin1String("MONTHLY"), Qt::CaseInsensitive)) {
        Event series;
        series.start_time = QDateTime(from.addDays(days), QTime(9, 0), Qt::UTC);
        series.recurrence_rule = moved;
        // The window is one second long, so it is meant to hold an occurrence only if the moved
        // rule has one at the new start.
        const QList<Event> first
            = RruleExpander::expand(series, series.start_time, series.start_time.addSecs(1));
        QCOMPARE(first.size(), 1);
    }
}

// Moving every second Tuesday to the Wednesday after it: where the series
// started on a 14th, the day after is a third Wednesday, so the series now
// starts on that month's second Wednesday and keeps its first occurrence.
void TestRecurringEdits::movedStartStaysAnOccurrence()
{
    // The rule starts in January but the window in February, so starts[0] is 11 February and
    // starts[2] is 8 April.
    SeededStore store(makeSeries(
        QStringLiteral("UTC"), QDate(2025, 1, 14), QStringLiteral("FREQ=MONTHLY;BYDAY=2TU")));
    QVERIFY(!store.starts.isEmpty());
    // The second of the range is excluded, the fourth overridden.
    const QDateTime oldStart = store.starts[2];
    QCOMPARE(oldStart.date(), QDate(2025, 4, 8));
    QVERIFY(RecurringEdits::apply(&store.repository, store.master, oldStart, oldStart.addDays(1),
        oldStart.addDays(1).addSecs(3600), RecurringEditScope::AllOccurrences));

    const std::optional<Event> after = store.repository.getById(kMasterId);
    QVERIFY(after);
    QCOMPARE(after->recurrence_rule, QStringLiteral("FREQ=MONTHLY;BYDAY=2WE"));
    QCOMPARE(after->start_time, QDateTime(QDate(2025, 1, 8), QTime(9, 0), Qt::UTC));
    QCOMPARE(after->end_time, QDateTime(QDate(2025, 1, 8), QTime(10, 0), Qt::UTC));
    const QList<Event> first = RruleExpander::expand(*after, after->start_time, kTo);
    QCOMPARE(first.first().start_time, after->start_time);
    // Index 2 is April only because the exception moved along: 8 January, 12 February, then 12
    // March excluded, then 9 April. With the exception left on 11 March, index 2 would be 12
    // March.
    QCOMPARE(first[2].start_time, oldStart.addDays(1));
}

void TestRecurringEdits::nothingWritten_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("withRepository");
    QTest::addColumn<bool>("recurring");

    QTest::newRow("cancelled") << 0 << true << true;
    QTest::newRow("unknown scope") << 4 << true << true;
    QTest::newRow("no repository") << 3 << false << true;
    QTest::newRow("not a series") << 1 << true << false;
}

void TestRecurringEdits::nothingWritten()
{
    QFETCH(int, scope);
    QFETCH(bool, withRepository);
    QFETCH(bool, recurring);

    SeededStore store(makeSeries(QStringLiteral("UTC"), QDate(2025, 3, 3), "FREQ=DAILY"));
    QVERIFY(!store.starts.isEmpty());
    Event master = store.master;
    // Changed only in the copy handed to apply; the stored row keeps its rule.
    if (!recurring)
        master.recurrence_rule.clear();
    const QString stored = dump(store.fixture);

    const QDateTime oldStart = store.starts[2];
    QVERIFY(!RecurringEdits::apply(withRepository ? &store.repository : nullptr, master, oldStart,
        oldStart.addSecs(3600), std::nullopt, static_cast<RecurringEditScope>(scope)));
    // The return value alone would not show a write made before the refusal, so the tables are
    // compared too.
    QCOMPARE(dump(store.fixture), stored);
}

void TestRecurringEdits::failedWriteLeavesNothingHalfWritten_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("trigger");

    const QString refuseInsert = QStringLiteral("BEFORE INSERT ON events");
    const QString refuseLastOverride
        = QStringLiteral("BEFORE UPDATE ON events WHEN OLD.id = 'moved'");
    const QString refuseReminder = QStringLiteral("BEFORE INSERT ON reminders");

    QTest::newRow("one: its reminder") << 1 << refuseReminder;
    QTest::newRow("following: the new series") << 2 << refuseInsert;
    QTest::newRow("following: the last override") << 2 << refuseLastOverride;
    QTest::newRow("all: the master's reminder") << 3 << refuseReminder;
    QTest::newRow("all: the last override") << 3 << refuseLastOverride;
}

void TestRecurringEdits::failedWriteLeavesNothingHalfWritten()
{
    QFETCH(int, scope);
    QFETCH(QString, trigger);

    SeededStore store(makeSeries(QStringLiteral("UTC"), QDate(2025, 3, 3), "FREQ=DAILY;COUNT=10"));
    QVERIFY(!store.starts.isEmpty());
    // Created after seeding, which needs these same inserts. RAISE(ABORT) undoes only the refused
    // statement, so whatever the edit wrote before it must be taken back by the edit itself.
    QVERIFY(store.fixture.exec(QStringLiteral("CREATE TEMP TRIGGER refuse %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(trigger)));
    const QString stored = dump(store.fixture);

    const QDateTime oldStart = store.starts[2];
    // The message is required, not just tolerated: QtTest fails the test if no matching warning
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed.*refused")));
    QVERIFY(!RecurringEdits::apply(&store.repository, store.master, oldStart,
        oldStart.addSecs(3600), oldStart.addSecs(7200), static_cast<RecurringEditScope>(scope)));
    QCOMPARE(dump(store.fixture), stored);
}

// A series in a zone known only by its definition, moved by days across that
// zone's clock change: its start, UNTIL, exception and recurrence dates and
// its moved instance keep their wall-clock times on the zone's own clock.
void TestRecurringEdits::ownZoneKeepsItsWallClock_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QDate>("dragged"); // an occurrence at 09:00
    QTest::addColumn<int>("days");

    QTest::newRow("all, to after the spring change")
        << int(RecurringEditScope::AllOccurrences) << QDate(2026, 3, 24) << 5;
    QTest::newRow("all, from winter time back")
        << int(RecurringEditScope::AllOccurrences) << QDate(2025, 11, 18) << -4;
    // 14 and 19 October both lie before the change of 26 October, while later dates of the new
    // series lie after it.
    QTest::newRow("following, before the autumn change")
        << int(RecurringEditScope::ThisAndFollowing) << QDate(2025, 10, 14) << 5;
}

void TestRecurringEdits::ownZoneKeepsItsWallClock()
{
    QFETCH(int, scope);
    QFETCH(QDate, dragged);
    QFETCH(int, days);

    StorageFixture fixture;
    QVERIFY(fixture.open() && fixture.addCalendar(kCal));
    EventRepository repository(&fixture.database, nullptr);
    const QList<Event> read = seedFromFile(repository, QStringLiteral("exchange-own-rules.ics"));
    QCOMPARE(read.size(), 2);
    // Precondition of the test: the row holds the zone's definition, not a plain name.
    QVERIFY(TimeZones::isDefinition(read[0].timezone));
    const std::optional<Event> master = repository.getById(kMasterId);
    QVERIFY(master);

    // The occurrence as the views hand it over.
    const QDateTime nine
        = daysLaterOnItsClock(QDateTime(dragged, QTime(9, 0), QTimeZone("Europe/Berlin")), 0);
    // The one-second window picks out the occurrence at 09:00 and so also confirms that the series
    // has one on that day.
    const QList<Event> plain = RruleExpander::expand(*master, nine, nine.addSecs(1));
    QCOMPARE(plain.size(), 1);
    const QDateTime oldStart = plain.first().start_time;
    const QDateTime newStart = daysLaterOnItsClock(oldStart, days);
    QVERIFY(RecurringEdits::apply(&repository, *master, oldStart, newStart, newStart.addSecs(3600),
        static_cast<RecurringEditScope>(scope)));

    const QString seriesId = scope == int(RecurringEditScope::AllOccurrences)
        ? kMasterId
        : fixture
              .scalar(QStringLiteral("SELECT id FROM events WHERE id NOT IN ('series', 'moved')"))
              .toString();
    const std::optional<Event> series = repository.getById(seriesId);
    QVERIFY(series);
    const auto moved = [&](const QDateTime& time) { return daysLaterOnItsClock(time, days); };
    // Expected dates of the checked series: each is moved by the same number of days, and after a
    // split those before the cut are left out, since they stay with the old series.
    const auto movedList = [&](const QString& json) {
        QStringList texts;
        for (const QJsonValue& entry : QJsonDocument::fromJson(json.toUtf8()).array()) {
            if (scope == int(RecurringEditScope::AllOccurrences)
                || fromStampText(entry.toString()) >= oldStart)
                texts.append(utcText(moved(fromStampText(entry.toString()))));
        }
        return texts;
    };
    const auto list = [](const QString& json) {
        QStringList texts;
        for (const QJsonValue& entry : QJsonDocument::fromJson(json.toUtf8()).array())
            texts.append(entry.toString());
        return texts;
    };

    QCOMPARE(series->start_time,
        scope == int(RecurringEditScope::AllOccurrences) ? moved(master->start_time) : newStart);
    // Stored with the offset the zone has then, as a read of the file gives it.
    QCOMPARE(series->start_time.offsetFromUtc(),
        series->start_time.toTimeZone(QTimeZone("Europe/Berlin")).offsetFromUtc());
    // The master was read before the edit, so this is the old UNTIL moved on the wall clock;
    // across a clock change its hour in UTC differs.
    QCOMPARE(RecurringEditsRules::value(series->recurrence_rule, QLatin1String("UNTIL")),
        utcText(moved(fromStampText(
            RecurringEditsRules::value(master->recurrence_rule, QLatin1String("UNTIL"))))));
    QCOMPARE(list(series->exception_dates), movedList(master->exception_dates));
    QCOMPARE(list(series->recurrence_dates), movedList(master->recurrence_dates));
    const std::optional<Event> instance = repository.getById(kMovedId);
    QVERIFY(instance);
    QCOMPARE(instance->master_event_uid, series->uid);
    QCOMPARE(instance->recurrence_id, utcText(moved(fromStampText(read[1].recurrence_id))));

    // Shown: every occurrence at 09:00 on the zone's clock, the moved
    // instance once, in place of its occurrence.
    const QDateTime from(QDate(2025, 8, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
    int instances = 0;
    for (const Event& e : EventExpansion::expand(repository.getInRange(from, to, {}), from, to)) {
        if (e.id == kMovedId) {
            ++instances;
            continue;
        }
        QCOMPARE(e.start_time.toTimeZone(QTimeZone("Europe/Berlin")).time(), QTime(9, 0));
        // The override must replace its occurrence: one with the same recurrence_id beside it
        // would mean the event is shown twice.
        QVERIFY2(e.recurrence_id != instance->recurrence_id, qPrintable(e.recurrence_id));
    }
    QCOMPARE(instances, 1);
}

// A floating series and its moved instance, read, edited and shown; then the
// machine's zone changes: the series keeps its wall-clock times, and the
// instance still takes the place of its occurrence, once.
void TestRecurringEdits::floatingOverridesOutliveAZoneChange_data()
{
    QTest::addColumn<int>("scope"); // 0: as read

    QTest::newRow("as read") << int(RecurringEditScope::None);
    QTest::newRow("another one moved") << int(RecurringEditScope::ThisEvent);
    QTest::newRow("this and following") << int(RecurringEditScope::ThisAndFollowing);
    QTest::newRow("all") << int(RecurringEditScope::AllOccurrences);
}

void TestRecurringEdits::floatingOverridesOutliveAZoneChange()
{
    QFETCH(int, scope);

    StorageFixture fixture;
    QVERIFY(fixture.open() && fixture.addCalendar(kCal));
    EventRepository repository(&fixture.database, nullptr);
    const QList<Event> read = seedFromFile(repository, QStringLiteral("floating-series.ics"));
    QCOMPARE(read.size(), 2);
    // No Z: the instance names its occurrence by wall-clock time. A UTC stamp would point to a
    // different local time once the machine's zone changes.
    QCOMPARE(read[1].recurrence_id, QStringLiteral("20250405T073000"));
    if (scope != int(RecurringEditScope::None)) {
        // The walk of 15 March, a day later.
        const QDateTime oldStart(QDate(2025, 3, 15), QTime(7, 30), Qt::LocalTime);
        const QDateTime newStart = oldStart.addDays(1);
        QVERIFY(RecurringEdits::apply(&repository, *repository.getById(kMasterId), oldStart,
            newStart, newStart.addSecs(3600), static_cast<RecurringEditScope>(scope)));
    }

    // Reads the store and builds the window anew on each call, because the window's ends are local
    // times and depend on the current zone.
    const auto shownNow = [&repository] {
        const QDateTime from(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime);
        const QDateTime to(QDate(2025, 6, 1), QTime(0, 0), Qt::LocalTime);
        return shownOnTheWallClock(
            EventExpansion::expand(repository.getInRange(from, to, {}), from, to));
    };
    const QStringList before = shownNow();
    QCOMPARE(before.filter(read[1].title).size(), 1);
    // As read, the replaced occurrence is that of 5 April; with this and following or all it has
    // moved to 6 April. In neither place may the series show beside its instance.
    QVERIFY(!before.contains(QStringLiteral("2025-04-05 07:30 ") + read[0].title));
    QVERIFY(!before.contains(QStringLiteral("2025-04-06 07:30 ") + read[0].title));

    const QByteArray zone = qgetenv("TZ");
    // Kiritimati is at UTC+14 all year and Los Angeles at UTC-8 or UTC-7, with a clock change on 9
    // March 2025, inside the window.
    for (const char* other : { "Pacific/Kiritimati", "America/Los_Angeles" }) {
        qputenv("TZ", other);
        // The C library caches the zone, so tzset makes it read the changed TZ.
        tzset();
        // A failed list comparison names only the first difference, so both lists are printed in
        // full.
        if (shownNow() != before)
            qWarning() << before << shownNow();
        QCOMPARE(shownNow(), before);
    }
    qputenv("TZ", zone);
    tzset();
}

QTEST_GUILESS_MAIN(TestRecurringEdits)
#include "tst_recurringedits.moc"
