// Long-running series, years past 2038 and the readings of UNTIL, exception
// and recurrence dates, judged by python3-dateutil over the zone data of
// Python's zoneinfo.
//
// dateutil needs UNTIL in UTC for a zoned start, so the judge turns a bare
// date into the end of that day and a floating time into the instant it
// names, both in the series' zone; a date in a list names the series' time of
// day on it. A floating start is local time (the test's TZ).

#include "model/RruleExpander.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimeZone>

namespace {

// Reads one JSON object of cases from stdin and writes one back with the same names, each mapped
// to its UTC start times in ascending order. Many rules never end, so the break at the range's end
// is what stops the loop. An occurrence begun before the range is kept if it is still running at
// "from"; one of zero length is kept when it falls exactly there. Example for utc_until:
// UNTIL=20250310 in New York becomes midnight of the 11th, 04:00Z, less a second:
// 20250311T035959Z, which still admits the 23:30 start on the 10th (03:30Z).
const char* const kJudge = R"PY(
import json, os, sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo
from dateutil.rrule import rrulestr, rruleset

def start_of(text):
    if '@' in text:
        wall, zone = text.split('@')
        tz = ZoneInfo(zone)
    elif text.endswith('Z'):
        wall, tz = text[:-1], timezone.utc
    else:
        wall, tz = text, ZoneInfo(os.environ['TZ'])
    return datetime.fromisoformat(wall).replace(tzinfo=tz), tz

def stamp(text, start, tz):
    text = text.split('/')[0]
    if len(text) == 8:
        day = datetime.strptime(text, '%Y%m%d')
        return day.replace(hour=start.hour, minute=start.minute, second=start.second, tzinfo=tz)
    if text.endswith('Z'):
        return datetime.strptime(text[:-1], '%Y%m%dT%H%M%S').replace(tzinfo=timezone.utc)
    return datetime.strptime(text, '%Y%m%dT%H%M%S').replace(tzinfo=tz)

def utc_until(value, tz):
    if len(value) == 8:
        end = (datetime.strptime(value, '%Y%m%d') + timedelta(days=1)).replace(tzinfo=tz)
        end = end.astimezone(timezone.utc) - timedelta(seconds=1)
    elif value.endswith('Z'):
        return value
    else:
        end = datetime.strptime(value, '%Y%m%dT%H%M%S').replace(tzinfo=tz).astimezone(timezone.utc)
    return end.strftime('%Y%m%dT%H%M%SZ')

def expand(case):
    start, tz = start_of(case['start'])
    parts = []
    for part in case['rule'].split(';'):
        if part.upper().startswith('UNTIL='):
            part = 'UNTIL=' + utc_until(part[6:], tz)
        if part:
            parts.append(part)
    occurrences = rruleset()
    if parts:
        occurrences.rrule(rrulestr(';'.join(parts), dtstart=start))
    else:
        occurrences.rdate(start)
    for text in case['dates']:
        occurrences.rdate(stamp(text, start, tz))
    for text in case['exceptions']:
        occurrences.exdate(stamp(text, start, tz))
    begin = datetime.fromisoformat(case['from'].replace('Z', '+00:00'))
    end = datetime.fromisoformat(case['to'].replace('Z', '+00:00'))
    length = timedelta(seconds=case['seconds'])
    kept = []
    for occurrence in occurrences:
        instant = occurrence.astimezone(timezone.utc)
        if instant >= end:
            break
        if instant + length > begin or (not length and instant == begin):
            kept.append(instant.strftime('%Y-%m-%dT%H:%M:%SZ'))
    return kept

cases = json.load(sys.stdin)
json.dump({name: expand(case) for name, case in cases.items()}, sys.stdout)
)PY";

// One row feeds both sides: it is sent to the judge as JSON and also turned into the Event that is
// expanded.
struct Case
{
    // Must be unique, as it is the key in the JSON exchange: a second row of the same name would
    // replace the first there, and the size check in initTestCase would fail.
    const char* name;
    // May be empty: the judge then takes the start itself as a date of the series, beside the
    // recurrence dates.
    const char* rule;
    const char* start; // "...Z", "...@Zone" or floating (local time)
    const char* exceptions; // JSON arrays
    const char* dates;
    // The range is half-open: an occurrence starting exactly at "to" is left out.
    const char* from;
    const char* to;
    // Length of each occurrence; zero is allowed. The judge adds it as elapsed seconds, while a
    // positive multiple of 86400 becomes calendar days in the Event.
    int seconds;
};

// Each range must hold at least one occurrence, since an empty answer from the judge fails the
// test. Several ranges straddle the point of interest: COUNT=20000 from 2000-01-01 ends on
// 2054-10-03, inside its range, and the leap day series has to pass over 2100, giving 2092, 2096,
// 2104 and 2108. The recurrence dates with a rule repeat the rule's own 10 March and exclude 1
// April, so six starts remain.
const Case kCases[] = {
    { "daily from 2000 across a clock change in 2030", "FREQ=DAILY",
        "2000-01-01T09:00:00@Europe/Berlin", "[]", "[]", "2030-03-25T00:00:00Z",
        "2030-04-05T00:00:00Z", 3600 },
    { "weekdays from 1990 in March 2038", "FREQ=WEEKLY;BYDAY=MO,WE,FR",
        "1990-01-01T08:30:00@America/New_York", "[]", "[]", "2038-03-01T00:00:00Z",
        "2038-04-01T00:00:00Z", 1800 },
    { "last Sunday 02:30 from 1975 through 2039", "FREQ=MONTHLY;BYDAY=-1SU",
        "1975-01-26T02:30:00@Europe/Berlin", "[]", "[]", "2037-01-01T00:00:00Z",
        "2040-01-01T00:00:00Z", 3600 },
    { "every third month's 31st from 1960", "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=31",
        "1960-01-31T12:00:00Z", "[]", "[]", "2040-01-01T00:00:00Z", "2046-01-01T00:00:00Z", 3600 },
    { "second Tuesday from 1980 after 2038", "FREQ=MONTHLY;BYDAY=2TU",
        "1980-01-08T18:00:00@Australia/Adelaide", "[]", "[]", "2038-01-01T00:00:00Z",
        "2041-01-01T00:00:00Z", 3600 },
    { "leap day from 1904 past 2100", "FREQ=YEARLY", "1904-02-29T09:00:00@Asia/Tokyo", "[]", "[]",
        "2090-01-01T00:00:00Z", "2110-01-01T00:00:00Z", 3600 },
    { "yearly from 1970 in summer time after 2038", "FREQ=YEARLY",
        "1970-07-01T01:30:00@Europe/Berlin", "[]", "[]", "2037-01-01T00:00:00Z",
        "2043-01-01T00:00:00Z", 3600 },
    { "count from 2000 ends in 2054", "FREQ=DAILY;COUNT=20000", "2000-01-01T09:00:00Z", "[]", "[]",
        "2054-09-25T00:00:00Z", "2054-10-10T00:00:00Z", 3600 },
    { "local series every other week in 2039", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU",
        "2010-01-05T07:00:00", "[]", "[]", "2039-03-01T00:00:00Z", "2039-05-01T00:00:00Z", 3600 },
    { "daily in a skipped hour in 2039", "FREQ=DAILY", "2001-03-20T02:30:00@Europe/Berlin", "[]",
        "[]", "2039-03-24T00:00:00Z", "2039-04-01T00:00:00Z", 0 },
    { "floating until in the series' zone", "FREQ=DAILY;UNTIL=20380330T090000",
        "2038-03-20T09:00:00@Europe/Berlin", "[]", "[]", "2038-03-01T00:00:00Z",
        "2038-05-01T00:00:00Z", 3600 },
    { "date until: that whole day in the zone", "FREQ=DAILY;UNTIL=20250310",
        "2025-03-05T23:30:00@America/New_York", "[]", "[]", "2025-03-01T00:00:00Z",
        "2025-04-01T00:00:00Z", 3600 },
    { "date until of a local all-day series", "FREQ=WEEKLY;UNTIL=20251027", "2025-09-29T00:00:00",
        "[]", "[]", "2025-09-01T00:00:00Z", "2025-12-01T00:00:00Z", 86400 },
    { "exception dates in every form", "FREQ=DAILY;COUNT=10",
        "2025-03-07T09:00:00@America/New_York",
        R"(["20250308","20250310T090000","20250312T130000Z"])", "[]", "2025-03-01T00:00:00Z",
        "2025-04-01T00:00:00Z", 3600 },
    { "recurrence dates with a rule", "FREQ=WEEKLY;COUNT=3", "2025-03-03T09:00:00@Europe/Berlin",
        R"(["20250401"])",
        R"(["20250305","20250306T100000","20250330T120000Z","20250401","20250310T090000"])",
        "2025-03-01T00:00:00Z", "2025-05-01T00:00:00Z", 3600 },
    { "recurrence dates alone", "", "2025-10-20T08:00:00@America/New_York", "[]",
        R"(["20251103","20251027T120000Z/PT1H"])", "2025-10-01T00:00:00Z", "2025-12-01T00:00:00Z",
        3600 },
};

// Counterpart of start_of in the script; the two must read the three forms alike. Without an "@",
// Qt::ISODate itself tells a trailing "Z" (UTC) from a bare time (local).
QDateTime startOf(const QString& text)
{
    const qsizetype zone = text.indexOf(u'@');
    if (zone >= 0) {
        const QDateTime wall = QDateTime::fromString(text.left(zone), Qt::ISODate);
        // Only the date and clock time of the parsed value are used; the zone named after the "@"
        // gives them their instant.
        return QDateTime(wall.date(), wall.time(), QTimeZone(text.mid(zone + 1).toLatin1()));
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

// The judge runs once for the whole table in initTestCase, before the data rows; each row then
// only looks up its own answer.
class TestRruleExpanderDateutil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void matchesDateutil_data();
    void matchesDateutil();

private:
    // Case name to array of UTC start times; filled by initTestCase and only read afterwards.
    QJsonObject m_judged;
};

void TestRruleExpanderDateutil::initTestCase()
{
    QJsonObject cases;
    for (const Case& c : kCases) {
        // The lists are parsed here so that the judge gets real arrays. Text that is not valid
        // JSON would turn into an empty array without an error.
        cases.insert(QLatin1String(c.name),
            QJsonObject { { "rule", QLatin1String(c.rule) }, { "start", QLatin1String(c.start) },
                { "exceptions", QJsonDocument::fromJson(c.exceptions).array() },
                { "dates", QJsonDocument::fromJson(c.dates).array() },
                { "from", QLatin1String(c.from) }, { "to", QLatin1String(c.to) },
                { "seconds", c.seconds } });
    }
    QProcess python;
    // The script goes in as an argument, which leaves stdin free for the cases.
    python.start(
        QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QLatin1String(kJudge) });
    QVERIFY(python.waitForStarted());
    python.write(QJsonDocument(cases).toJson());
    // json.load reads until end of file, so without this the script would wait for more input
    // until the timeout below.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(120000));
    // An exception in the script, such as a missing module or unknown zone, ends it with a nonzero
    // code; its traceback becomes the failure message.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    m_judged = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // Output that does not parse yields an empty object, which is caught here.
    QCOMPARE(m_judged.size(), qsizetype(std::size(kCases)));
}

void TestRruleExpanderDateutil::matchesDateutil_data()
{
    QTest::addColumn<int>("index");
    // Rows carry an index into kCases, and the case name serves as the row's tag in the test
    // output.
    for (int i = 0; i < int(std::size(kCases)); ++i)
        QTest::newRow(kCases[i].name) << i;
}

void TestRruleExpanderDateutil::matchesDateutil()
{
    QFETCH(int, index);
    const Case& c = kCases[index];

    Event event;
    event.id = event.uid = QStringLiteral("series");
    event.recurrence_rule = QLatin1String(c.rule);
    event.start_time = startOf(QLatin1String(c.start));
    event.end_time = event.start_time.addSecs(c.seconds);
    // Whole days follow the wall clock, ending at the start's time of day even when a clock change
    // makes the day 23 or 25 hours long.
    if (c.seconds % 86400 == 0 && c.seconds > 0)
        event.end_time = QDateTime(event.start_time.date().addDays(c.seconds / 86400),
            event.start_time.time(), event.start_time.timeSpec());
    // The expander gets the lists as raw JSON text, not as parsed arrays.
    event.exception_dates = QLatin1String(c.exceptions);
    event.recurrence_dates = QLatin1String(c.dates);

    QStringList ours;
    const QList<Event> occurrences
        = RruleExpander::expand(event, QDateTime::fromString(QLatin1String(c.from), Qt::ISODate),
            QDateTime::fromString(QLatin1String(c.to), Qt::ISODate));
    // Written in UTC in the same format as the script's strftime, so equal text means equal
    // instants.
    for (const Event& occurrence : occurrences)
        ours.append(occurrence.start_time.toUTC().toString(Qt::ISODate));
    QStringList judged;
    const QJsonArray expected = m_judged.value(QLatin1String(c.name)).toArray();
    for (const QJsonValue& value : expected)
        judged.append(value.toString());
    // Guards against a hollow pass: without it, a case for which both sides find nothing would
    // succeed.
    QVERIFY(!judged.isEmpty());
    // Compares whole lists, so order and duplicates matter as well as the instants.
    QCOMPARE(ours, judged);
}

QTEST_GUILESS_MAIN(TestRruleExpanderDateutil)
#include "tst_rruleexpander_dateutil.moc"
