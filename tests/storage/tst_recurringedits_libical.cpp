// Recurring edits of zoned series, judged by libical (python3-icalendar for
// series of recurrence dates alone): after "this and
// following" or "all events", libical's expansion of the stored texts (what
// a push sends) and our expansion of the stored rows give the same instants
// over two years of clock changes, and no occurrence goes missing.
//
// The series come as a server sends them, written by hand: DTSTART with its
// TZID and the zone's VTIMEZONE, an exception date, and an override that
// moves one occurrence; or a series of recurrence dates alone.

#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/RruleExpander.h"
#include "storage/EventRepository.h"
#include "storage/RecurringEdits.h"
#include "storage/StorageFixture.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

namespace {

// Builds iCalendar texts by hand, parses and stores them, applies a drag through
// RecurringEdits::apply, then checks the result against a second reader of the same stored texts.
// Each test row opens its own database. ourStarts expands the stored rows, while libicalStarts or
// icalendarStarts reads only each row's raw_icalendar, so a row and its text that drift apart give
// different instants. Both sides are reduced to UTC seconds or sorted UTC texts before they are
// compared. Series with a rule go to libical, series of recurrence dates alone to a Python script.
const QString kCal = QStringLiteral("cal");
// Pinned through Clock for every test row; it lies before the occurrences that the tests drag, the
// earliest of which is on 2025-03-13.
const QDateTime kNow(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
// Start of the two-year window, which is half-open: a start at kFrom counts, one at kTo does not.
const QDateTime kFrom(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime kTo(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);

// Each change is given in the wall time in force before it, so 02:00 at +0100 and 03:00 at +0200
// both mean 01:00 UTC. In 2025 the changes fall on 30 March and 26 October.
const char* const kBerlin = "BEGIN:VTIMEZONE\r\n"
                            "TZID:Europe/Berlin\r\n"
                            "BEGIN:DAYLIGHT\r\n"
                            "TZOFFSETFROM:+0100\r\n"
                            "TZOFFSETTO:+0200\r\n"
                            "TZNAME:CEST\r\n"
                            "DTSTART:19700329T020000\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                            "END:DAYLIGHT\r\n"
                            "BEGIN:STANDARD\r\n"
                            "TZOFFSETFROM:+0200\r\n"
                            "TZOFFSETTO:+0100\r\n"
                            "TZNAME:CET\r\n"
                            "DTSTART:19701025T030000\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                            "END:STANDARD\r\n"
                            "END:VTIMEZONE\r\n";

// Here the 2025 changes fall on 9 March and 2 November. The weeks between this zone's spring
// change and Berlin's make a shift computed with the wrong zone show up as a different instant.
const char* const kNewYork = "BEGIN:VTIMEZONE\r\n"
                             "TZID:America/New_York\r\n"
                             "BEGIN:DAYLIGHT\r\n"
                             "TZOFFSETFROM:-0500\r\n"
                             "TZOFFSETTO:-0400\r\n"
                             "TZNAME:EDT\r\n"
                             "DTSTART:20070311T020000\r\n"
                             "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                             "END:DAYLIGHT\r\n"
                             "BEGIN:STANDARD\r\n"
                             "TZOFFSETFROM:-0400\r\n"
                             "TZOFFSETTO:-0500\r\n"
                             "TZNAME:EST\r\n"
                             "DTSTART:20071104T020000\r\n"
                             "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                             "END:STANDARD\r\n"
                             "END:VTIMEZONE\r\n";

// Writes the digits of the time's own zone without any offset, so the caller must pass a time
// already in the zone whose TZID it puts in front.
QString wall(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// A series as a server sends it: its second occurrence excluded and its
// third moved two hours later, in their own zone.
QString serverText(const QString& zone, const QString& rule, const QList<QDateTime>& starts)
{
    const QString tzid = QStringLiteral(";TZID=") + zone + u':';
    // Every zone other than Berlin gets the New York block, so a third zone in the test data needs
    // its own block and a case here; otherwise its TZID would have no VTIMEZONE in the text.
    const QString vtimezone
        = QLatin1String(zone == QLatin1String("Europe/Berlin") ? kBerlin : kNewYork);
    const QString header
        = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Server//EN\r\n")
        + vtimezone;
    const QString series = QStringLiteral("BEGIN:VEVENT\r\nUID:series@example.test\r\n"
                                          "DTSTAMP:20250101T000000Z\r\nSUMMARY:Planning\r\n")
        + QStringLiteral("DTSTART") + tzid + wall(starts[0]) + QStringLiteral("\r\nDTEND") + tzid
        + wall(starts[0].addSecs(3600)) + QStringLiteral("\r\nRRULE:") + rule
        + QStringLiteral("\r\nEXDATE") + tzid + wall(starts[1])
        + QStringLiteral("\r\nEND:VEVENT\r\n");
    // RECURRENCE-ID keeps the original start while DTSTART holds the new one; the original is what
    // ties the override to the occurrence it replaces.
    const QString moved = QStringLiteral("BEGIN:VEVENT\r\nUID:series@example.test\r\n"
                                         "DTSTAMP:20250101T000000Z\r\nSUMMARY:Planning, later\r\n")
        + QStringLiteral("RECURRENCE-ID") + tzid + wall(starts[2]) + QStringLiteral("\r\nDTSTART")
        + tzid + wall(starts[2].addSecs(7200)) + QStringLiteral("\r\nDTEND") + tzid
        + wall(starts[2].addSecs(3 * 3600)) + QStringLiteral("\r\nEND:VEVENT\r\n");
    return header + series + moved + QStringLiteral("END:VCALENDAR\r\n");
}

// A series made by recurrence dates alone, no rule: its start and `dates`,
// each at 09:00 of its zone.
QString recurrenceDatesText(const QString& zone, QDate first, const QList<QDate>& dates)
{
    const QString tzid = QStringLiteral(";TZID=") + zone + u':';
    const QString vtimezone
        = QLatin1String(zone == QLatin1String("Europe/Berlin") ? kBerlin : kNewYork);
    // The date-times built from this have no zone of their own. Only their digits reach the text,
    // where the TZID gives them their meaning.
    const QTime nine(9, 0);
    QString text
        = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Server//EN\r\n")
        + vtimezone
        + QStringLiteral("BEGIN:VEVENT\r\nUID:dates@example.test\r\n"
                         "DTSTAMP:20250101T000000Z\r\nSUMMARY:Workshop\r\n")
        + QStringLiteral("DTSTART") + tzid + wall(QDateTime(first, nine))
        + QStringLiteral("\r\nDTEND") + tzid + wall(QDateTime(first, QTime(10, 0)))
        + QStringLiteral("\r\n");
    // One RDATE line per date, so the property repeats and readers must collect all of its lines.
    for (QDate date : dates)
        text += QStringLiteral("RDATE") + tzid + wall(QDateTime(date, nine))
            + QStringLiteral("\r\n");
    return text + QStringLiteral("END:VEVENT\r\nEND:VCALENDAR\r\n");
}

// A property without a TZID is read as UTC. The text's own VTIMEZONE comes before libical's
// built-in zone of the same name. A zone found in the calendar belongs to it, so the result must
// be used before the calendar is freed.
icaltimezone* zoneOf(icalproperty* property, icalcomponent* calendar)
{
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!tzid)
        return icaltimezone_get_utc_timezone();
    const char* id = icalparameter_get_tzid(tzid);
    icaltimezone* zone = icalcomponent_get_timezone(calendar, id);
    return zone ? zone : icaltimezone_get_builtin_timezone(id);
}

struct LibicalOccurrences
{
    // Seconds since the epoch, so equal instants written in different zones count as one.
    QSet<qint64> starts;
    QSet<QString> missingZones; // TZIDs without a VTIMEZONE in their text
};

// Callback for icalcomponent_foreach_recurrence; `data` must point to the QSet<qint64> of the
// series being expanded. Inserting into a set makes an instant that is reported twice count once.
void collectStart(icalcomponent*, icaltime_span* span, void* data)
{
    static_cast<QSet<qint64>*>(data)->insert(qint64(span->start));
}

// libical's instants for the stored texts: each series' occurrences, less
// those its overrides replace, plus the overrides' own starts.
LibicalOccurrences libicalStarts(const QList<Event>& rows)
{
    LibicalOccurrences result;
    // Both maps are keyed by UID, so an override hides an instant only in the series that shares
    // its UID. For the weekly Berlin row, 13 January 08:00 UTC lands in `replaced` and 10:00 UTC
    // in `moved`.
    QHash<QString, QSet<qint64>> replaced;
    QHash<QString, QSet<qint64>> series;
    QSet<qint64> moved;
    const icaltimetype from = icaltime_from_timet_with_zone(kFrom.toSecsSinceEpoch(), 0, nullptr);
    const icaltimetype to = icaltime_from_timet_with_zone(kTo.toSecsSinceEpoch(), 0, nullptr);
    for (const Event& row : rows) {
        const QByteArray text = row.raw_icalendar.toUtf8();
        icalcomponent* calendar = icalparser_parse_string(text.constData());
        if (!calendar)
            continue;
        for (icalcomponent* event
             = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
            // Recorded separately because zoneOf falls back to a built-in zone: a text that lost
            // its VTIMEZONE could still yield the right instants here.
            if (icalparameter* tzid
                = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER)) {
                if (!icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid)))
                    result.missingZones.insert(QString::fromUtf8(icalparameter_get_tzid(tzid)));
            }
            const QString uid = QString::fromUtf8(icalcomponent_get_uid(event));
            icalproperty* rid = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
            // An override is not expanded. Its original start is noted even when it is cancelled
            // or moved out of the window, so that the series' own occurrence disappears in those
            // cases too.
            if (rid) {
                replaced[uid].insert(icaltime_as_timet_with_zone(
                    icalproperty_get_recurrenceid(rid), zoneOf(rid, calendar)));
                const qint64 start = icaltime_as_timet_with_zone(
                    icalproperty_get_dtstart(dtstart), zoneOf(dtstart, calendar));
                if (start >= kFrom.toSecsSinceEpoch() && start < kTo.toSecsSinceEpoch()
                    && icalcomponent_get_status(event) != ICAL_STATUS_CANCELLED)
                    moved.insert(start);
                continue;
            }
            icalcomponent_foreach_recurrence(event, from, to, collectStart, &series[uid]);
        }
        icalcomponent_free(calendar);
    }
    // Subtracted only after all rows are read, because an override may sit in another row than its
    // series and come before it. The window is applied to the starts again here, on the same
    // half-open terms as for the overrides.
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        for (qint64 start : it.value()) {
            if (start >= kFrom.toSecsSinceEpoch() && start < kTo.toSecsSinceEpoch()
                && !replaced.value(it.key()).contains(start))
                result.starts.insert(start);
        }
    }
    result.starts.unite(moved);
    return result;
}

// Our instants for the stored rows, as the views show them.
QSet<qint64> ourStarts(const EventRepository& repository, const QDateTime& to)
{
    QSet<qint64> starts;
    const QList<Event> shown
        = EventExpansion::expand(repository.getInRange(kFrom, to, {}), kFrom, to);
    for (const Event& event : shown) {
        if (event.status != QLatin1String(EventStatus::Cancelled))
            starts.insert(event.start_time.toSecsSinceEpoch());
    }
    return starts;
}

// A set has no fixed order, so sorting is needed before comparing. The form, such as
// 2025-03-06T08:00:00Z, must match what the Python script prints, and it keeps a failed comparison
// readable.
QStringList utcTexts(const QSet<qint64>& instants)
{
    QList<qint64> sorted(instants.cbegin(), instants.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (qint64 instant : sorted)
        texts.append(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC).toString(Qt::ISODate));
    return texts;
}

// python3-icalendar's instants for stored texts of series without a rule:
// each series' start and recurrence dates, less its exception dates and the
// occurrences its overrides replace, plus the overrides' own starts.
QStringList icalendarStarts(const QList<Event>& rows)
{
    QTemporaryDir dir;
    QStringList files;
    for (const Event& row : rows) {
        // Row ids name the files, so they must differ between rows. The QFile goes out of scope at
        // the end of each turn, which closes the file and puts its content on disk before Python
        // reads it.
        QFile file(dir.filePath(row.id + QStringLiteral(".ics")));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(row.raw_icalendar.toUtf8());
        files.append(file.fileName());
    }
    // A property that occurs once comes back as a single value and a repeated one as a list, so
    // dates() accepts both. `series` holds one entry per UID, so a series split in two counts in
    // full only if the parts have different UIDs.
    const QString script = QStringLiteral(R"(
import sys, datetime, icalendar
def utc(v):
    return v.astimezone(datetime.timezone.utc)
def dates(ev, key):
    value = ev.get(key)
    out = set()
    for item in (value if isinstance(value, list) else [value] if value is not None else []):
        out |= {utc(d.dt) for d in item.dts}
    return out
series, replaced, moved = {}, {}, set()
for name in sys.argv[1:]:
    for ev in icalendar.Calendar.from_ical(open(name, 'rb').read()).walk('VEVENT'):
        uid = str(ev['UID'])
        start = utc(ev['DTSTART'].dt)
        if 'RECURRENCE-ID' in ev:
            replaced.setdefault(uid, set()).add(utc(ev['RECURRENCE-ID'].dt))
            moved.add(start)
        else:
            series[uid] = ({start} | dates(ev, 'RDATE')) - dates(ev, 'EXDATE')
starts = set(moved)
for uid, occurrences in series.items():
    starts |= occurrences - replaced.get(uid, set())
for start in sorted(starts):
    print(start.strftime('%Y-%m-%dT%H:%M:%SZ'))
)");
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"), QStringList { QStringLiteral("-c"), script } + files);
    // The error output is returned as if it were the result, so the caller's comparison fails and
    // shows Python's message.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return { QString::fromUtf8(python.readAllStandardError()) };
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs each test once per row of its _data function, with init and cleanup around every
// row, so the fixed clock does not outlast a row.
class TestRecurringEditsLibical : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::setFixedNow(kNow); }
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void storedTextsAgreeWithLibical_data();
    void storedTextsAgreeWithLibical();
    void seriesOfRecurrenceDatesAlone_data();
    void seriesOfRecurrenceDatesAlone();
};

// Gives 16 rows: two zones, four rules and two scopes, where 2 is "this and following" and 3 is
// "all events".
void TestRecurringEditsLibical::storedTextsAgreeWithLibical_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<int>("scope");

    // Each first day must satisfy its own rule, as 11 February 2025 is the second Tuesday. The
    // yearly series starts in 2023 so that it has four occurrences before kTo, the fewest the test
    // accepts.
    const struct
    {
        const char* name;
        const char* rule;
        QDate firstDay;
    } rules[] = {
        { "weekly", "FREQ=WEEKLY;BYDAY=MO,TH", QDate(2025, 1, 6) },
        { "monthly by day", "FREQ=MONTHLY;BYMONTHDAY=15", QDate(2025, 1, 15) },
        { "monthly by weekday", "FREQ=MONTHLY;BYDAY=2TU", QDate(2025, 2, 11) },
        { "yearly", "FREQ=YEARLY", QDate(2023, 4, 20) },
    };
    for (const char* zone : { "Europe/Berlin", "America/New_York" }) {
        for (const auto& rule : rules) {
            for (int scope : { 2, 3 }) {
                QTest::addRow("%s, %s, scope %d", zone, rule.name, scope)
                    << QString::fromLatin1(zone) << QString::fromLatin1(rule.rule) << rule.firstDay
                    << scope;
            }
        }
    }
}

// Runs one drag in five steps: derive the starts from the rule, store the server's text, check
// that both expansions agree, apply the edit, and check again with the count of occurrences.
void TestRecurringEditsLibical::storedTextsAgreeWithLibical()
{
    QFETCH(QString, zone);
    QFETCH(QString, rule);
    QFETCH(QDate, firstDay);
    QFETCH(int, scope);

    StorageFixture fixture;
    QVERIFY(fixture.open());
    QVERIFY(fixture.addCalendar(kCal));
    EventRepository repository(&fixture.database, nullptr);

    Event plain;
    plain.start_time = QDateTime(firstDay, QTime(9, 0), QTimeZone(zone.toLatin1()));
    plain.end_time = plain.start_time.addSecs(3600);
    plain.recurrence_rule = rule;
    QList<QDateTime> starts;
    // Expanded from the series' own start and not from kFrom, so that starts[0] is DTSTART even
    // for the yearly series of 2023.
    for (const Event& occurrence : RruleExpander::expand(plain, plain.start_time, kTo))
        starts.append(occurrence.start_time);
    // The first three starts are taken as DTSTART, exception and override; the fourth is the
    // earliest that can be dragged.
    QVERIFY(starts.size() >= 4);

    QList<Event> parsed = ICalParser::parse(serverText(zone, rule, starts));
    QCOMPARE(parsed.size(), 2);
    // The parsed events come in the order of the text, series first. The ids given here are how
    // the series is found again below.
    for (int i = 0; i < parsed.size(); ++i) {
        parsed[i].id = i == 0 ? QStringLiteral("series") : QStringLiteral("moved");
        parsed[i].calendar_id = kCal;
        QVERIFY(repository.insert(parsed[i]));
    }
    // Agreement before the edit shows that the series was read alike on both sides, so a later
    // difference comes from the edit.
    const QSet<qint64> before = ourStarts(repository, kTo);
    QCOMPARE(utcTexts(libicalStarts(repository.getByCalendar(kCal)).starts), utcTexts(before));

    // A plain occurrence after the spring change moves a day and an hour later.
    const std::optional<Event> master = repository.getById(QStringLiteral("series"));
    QVERIFY(master);
    // Skipping three starts keeps the drag off the exception and the override. For the second
    // Tuesdays the override on 8 April is already past the date limit, so without the skip it
    // would be picked instead of 13 May.
    const auto dragged = std::find_if(starts.cbegin() + 3, starts.cend(),
        [](const QDateTime& start) { return start.date() >= QDate(2025, 4, 1); });
    QVERIFY(dragged != starts.cend());
    const QDateTime oldStart = *dragged;
    // addDays keeps the wall time, so the weekly drag goes from Thursday 3 April 09:00 to Friday 4
    // April 10:00 in the series' zone.
    const QDateTime newStart = oldStart.addDays(1).addSecs(3600);
    QVERIFY(RecurringEdits::apply(&repository, *master, oldStart, newStart, newStart.addSecs(3600),
        static_cast<RecurringEditScope>(scope)));

    // Read again after the edit, since it may have changed, added or removed rows.
    const QList<Event> rows = repository.getByCalendar(kCal);
    const LibicalOccurrences judged = libicalStarts(rows);
    QVERIFY2(judged.missingZones.isEmpty(),
        qPrintable(
            QStringList(judged.missingZones.cbegin(), judged.missingZones.cend()).join(u',')));
    // A repeating row must keep its start as wall time with a TZID. Written in UTC, 10:00 in
    // Berlin in April would be a fixed 08:00 UTC, and so 09:00 after the autumn change.
    for (const Event& row : rows) {
        if (row.recurrence_rule.isEmpty())
            continue;
        QVERIFY2(row.raw_icalendar.contains(QStringLiteral("DTSTART;TZID=") + zone + u':'),
            qPrintable(row.raw_icalendar));
    }
    // The window grows by the 25 hours of the move. The weekly occurrence on Thursday 31 December
    // 2026 at 09:00 becomes 1 January 2027 at 10:00, past kTo, and would otherwise look lost.
    const QSet<qint64> after = ourStarts(repository, kTo.addSecs(25 * 3600));
    QCOMPARE(utcTexts(judged.starts), utcTexts(ourStarts(repository, kTo)));
    // Every occurrence is still there, the moved ones a day and an hour later.
    QCOMPARE(after.size(), before.size());
}

// Expected starts are wall times, so one list serves both zones although their UTC instants
// differ. Scope 1 moves a single date, 2 also the later ones, and 3 also the series' start on
// 03-06.
void TestRecurringEditsLibical::seriesOfRecurrenceDatesAlone_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("expected"); // wall-clock starts in the zone, "MM-dd HH"

    // Starts 03-06, dates 03-13, 04-03 and 04-10 at 09:00, across both zones'
    // spring changes; the 03-13 occurrence moves a day and an hour later.
    for (const char* zone : { "Europe/Berlin", "America/New_York" }) {
        QTest::addRow("%s, this event", zone) << QString::fromLatin1(
            zone) << 1 << QStringList { "03-06 09", "03-14 10", "04-03 09", "04-10 09" };
        QTest::addRow("%s, this and following", zone) << QString::fromLatin1(
            zone) << 2 << QStringList { "03-06 09", "03-14 10", "04-04 10", "04-11 10" };
        QTest::addRow("%s, all events", zone) << QString::fromLatin1(
            zone) << 3 << QStringList { "03-07 10", "03-14 10", "04-04 10", "04-11 10" };
    }
}

// Compares the stored texts, the expanded rows and the expected list for one scope, then checks
// that every row still says the same as its own text.
void TestRecurringEditsLibical::seriesOfRecurrenceDatesAlone()
{
    QFETCH(QString, zone);
    QFETCH(int, scope);
    QFETCH(QStringList, expected);

    StorageFixture fixture;
    QVERIFY(fixture.open());
    QVERIFY(fixture.addCalendar(kCal));
    EventRepository repository(&fixture.database, nullptr);
    const QList<QDate> dates { QDate(2025, 3, 13), QDate(2025, 4, 3), QDate(2025, 4, 10) };
    QList<Event> parsed = ICalParser::parse(recurrenceDatesText(zone, QDate(2025, 3, 6), dates));
    QCOMPARE(parsed.size(), 1);
    parsed[0].id = QStringLiteral("series");
    parsed[0].calendar_id = kCal;
    // Confirms that the parser made up no rule, so the edit really works on a series that has only
    // dates.
    QVERIFY(parsed[0].recurrence_rule.isEmpty());
    QVERIFY(repository.insert(parsed[0]));
    const std::optional<Event> master = repository.getById(QStringLiteral("series"));
    QVERIFY(master);

    const QTimeZone tz(zone.toLatin1());
    // The dragged occurrence is the first RDATE, not DTSTART, so "this and following" has an
    // earlier occurrence that must stay put.
    const QDateTime oldStart(dates[0], QTime(9, 0), tz);
    const QDateTime newStart = oldStart.addDays(1).addSecs(3600);
    QVERIFY(RecurringEdits::apply(&repository, *master, oldStart, newStart, newStart.addSecs(3600),
        static_cast<RecurringEditScope>(scope)));

    QSet<qint64> wanted;
    // In "03-14 10" the first five characters are the date and those from index 6 the hour. That
    // gives 14 March 10:00 in the zone: 09:00 UTC for Berlin, 14:00 UTC for New York, which has
    // already changed its clocks.
    for (const QString& start : std::as_const(expected))
        wanted.insert(QDateTime(QDate::fromString(QStringLiteral("2025-") + start.first(5),
                                    QStringLiteral("yyyy-MM-dd")),
            QTime(start.sliced(6).toInt(), 0), tz)
                          .toSecsSinceEpoch());
    const QList<Event> rows = repository.getByCalendar(kCal);
    // What a push sends, what the views show and what was asked for agree.
    // (libical's expansion reads an RDATE's TZID as UTC, so python3-icalendar
    // judges here.)
    QCOMPARE(icalendarStarts(rows), utcTexts(wanted));
    QCOMPARE(utcTexts(ourStarts(repository, kTo)), utcTexts(wanted));
    // Each row's text must hold exactly one event with the row's own start and the same recurrence
    // dates in the same order. Equal instants over all rows would not show that two rows had
    // swapped their dates.
    for (const Event& row : rows) {
        QVERIFY(row.recurrence_rule.isEmpty());
        const QList<Event> text = ICalParser::parse(row.raw_icalendar);
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.first().recurrence_dates, row.recurrence_dates);
        QCOMPARE(text.first().start_time, row.start_time);
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRecurringEditsLibical)
#include "tst_recurringedits_libical.moc"
