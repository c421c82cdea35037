/*
 * Feeds textual rules, starts and ranges to RruleExpander::expand and compares the occurrences
 * that come back. Most tests build their event with series(), which reads times through at(), then
 * compare the resulting starts with expected texts read the same way. Equality of QDateTime means
 * the same instant, so the zone or offset an occurrence carries is checked in a separate step.
 * Ranges include their start and exclude their end. Times written without a zone are local to the
 * machine, and the rows using them are laid out to hold in different zones.
 */
#include "model/RruleExpander.h"

#include <QTest>
#include <QTimeZone>

namespace {

// "2025-03-03T09:00:00Z", "...+01:00", "..." (local time) or "...@Europe/Berlin".
QDateTime at(const QString& text)
{
    // The part after '@' is a zone name, a notation of these tests that Qt does not parse itself.
    const qsizetype zone = text.indexOf(u'@');
    // ISODate understands a trailing Z or offset and reads a text without either as local time.
    // Unreadable text yields an invalid QDateTime and no error, so a typing mistake in a row shows
    // up only in the comparison.
    if (zone < 0)
        return QDateTime::fromString(text, Qt::ISODate);
    // Only the date and the clock time of this value are used; the local zone it was parsed in is
    // dropped on the next line.
    const QDateTime wall = QDateTime::fromString(text.left(zone), Qt::ISODate);
    return QDateTime(wall.date(), wall.time(), QTimeZone(text.mid(zone + 1).toLatin1()));
}

// Keeps the order of the texts, because the result is compared position by position with the
// occurrences.
QList<QDateTime> times(const QStringList& texts)
{
    QList<QDateTime> result;
    for (const QString& text : texts)
        result.append(at(text));
    return result;
}

// Builds the smallest event that can be expanded. is_all_day, timezone and recurrence_dates keep
// their defaults, and tests that need them set them afterwards.
Event series(const QString& rule, const QString& start, const QString& end = {},
    const QString& exceptionDates = {})
{
    Event event;
    event.id = QStringLiteral("ev-1");
    event.uid = QStringLiteral("uid-1");
    event.title = QStringLiteral("Series");
    event.recurrence_rule = rule;
    event.start_time = at(start);
    // Without an end text the optional stays empty. That is a case of its own: occurrences of a
    // recurring series then last an hour, and an event that does not recur is open-ended.
    if (!end.isEmpty())
        event.end_time = at(end);
    event.exception_dates = exceptionDates;
    return event;
}

// Occurrences keep the series' time representation; local time comes back as
// the system zone, with the same wall-clock times.
void verifyRepresentation(const Event& occurrence, const Event& series)
{
    const QDateTime& start = series.start_time;
    // Reads the end without asking whether there is one, so it suits occurrences of a recurring
    // series, which get an end even when the series has none.
    for (const QDateTime& time : { occurrence.start_time, *occurrence.end_time }) {
        // A local series is the exception to "same representation": its occurrences name the
        // system zone explicitly. Comparing timeSpec with that of the series would fail here.
        if (start.timeSpec() == Qt::LocalTime) {
            QCOMPARE(time.timeSpec(), Qt::TimeZone);
            QCOMPARE(time.timeZone().id(), QTimeZone::systemTimeZoneId());
        } else {
            QCOMPARE(time.timeSpec(), start.timeSpec());
            // The spec alone cannot tell Berlin from Chicago, or +01:00 from +02:00, so the zone
            // is compared as well.
            QCOMPARE(time.timeZone(), start.timeZone());
        }
    }
}

// Reduces occurrences to their starts in the order returned, so a wrong order fails as surely as a
// wrong time.
QList<QDateTime> starts(const QList<Event>& occurrences)
{
    QList<QDateTime> result;
    for (const Event& occurrence : occurrences)
        result.append(occurrence.start_time);
    return result;
}

} // namespace

// Each test builds its own events, and the class has no fields, so the tests can run singly and in
// any order.
class TestRruleExpander : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void occurrences_data();
    void occurrences();
    void occurrenceCopies();
    void startLimits_data();
    void startLimits();
    void recurrenceDates_data();
    void recurrenceDates();
    void durations_data();
    void durations();
    void allDayDays();
    void allDayExceptionDates();
    void allDayUntilInUtc();
    void zoneFromItsDefinition_data();
    void zoneFromItsDefinition();
    void nonRecurring_data();
    void nonRecurring();
};

// One row for each reading of a rule. Expected starts may be written in another zone than the
// series, for example in UTC for a Berlin series, because instants are compared. A row whose
// series runs on past the range also checks where the range cuts it off.
void TestRruleExpander::occurrences_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("exceptionDates");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    const QString march = QStringLiteral("2025-03-01T00:00:00Z");
    const QString april = QStringLiteral("2025-04-01T00:00:00Z");

    QTest::newRow("daily count") << "FREQ=DAILY;COUNT=3"
                                 << "2025-03-03T09:00:00Z"
                                 << "" << march << april
                                 << QStringList { "2025-03-03T09:00:00Z", "2025-03-04T09:00:00Z",
                                        "2025-03-05T09:00:00Z" };
    // 7 March 2025 is a Friday. The weekend days are skipped without using up COUNT, so four
    // starts reach Wednesday the 12th.
    QTest::newRow("daily weekdays, weekend not counted")
        << "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=4"
        << "2025-03-07T09:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-07T09:00:00Z", "2025-03-10T09:00:00Z", "2025-03-11T09:00:00Z",
               "2025-03-12T09:00:00Z" };
    // The steps are 3, 6, 9 and 12 March; the next one, on the 15th, lies past the end of the
    // range.
    QTest::newRow("daily interval") << "FREQ=DAILY;INTERVAL=3"
                                    << "2025-03-03T09:00:00Z"
                                    << "" << march << "2025-03-13T00:00:00Z"
                                    << QStringList { "2025-03-03T09:00:00Z", "2025-03-06T09:00:00Z",
                                           "2025-03-09T09:00:00Z", "2025-03-12T09:00:00Z" };
    // The start is a Tuesday, and steps of seven days land on Tuesdays for ever. The expansion
    // must still come to an end over a range of 75 years.
    QTest::newRow("daily, weekday never reached")
        << "FREQ=DAILY;INTERVAL=7;BYDAY=MO"
        << "2025-03-04T09:00:00Z"
        << "" << march << "2100-01-01T00:00:00Z" << QStringList {};
    // Monday 3 March is in the same week as the start but before it. It is neither returned nor
    // counted, so the third start is Monday the 10th.
    QTest::newRow("weekly from a wednesday skips the monday before")
        << "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=3"
        << "2025-03-05T09:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-05T09:00:00Z", "2025-03-07T09:00:00Z", "2025-03-10T09:00:00Z" };
    QTest::newRow("weekly every second week on the start's weekday")
        << "FREQ=WEEKLY;INTERVAL=2"
        << "2025-03-05T09:00:00Z"
        << "" << march << "2025-04-05T00:00:00Z"
        << QStringList { "2025-03-05T09:00:00Z", "2025-03-19T09:00:00Z", "2025-04-02T09:00:00Z" };
    // Weeks are counted from the Monday of the start's week, 3 March. Its Tuesday lies before the
    // start; the next weeks begin on 17 and 31 March and give 18 and 20 March and then 1 April.
    // Thursday 3 April is past the range.
    QTest::newRow("weekly interval with days, weeks from monday")
        << "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH"
        << "2025-03-06T09:00:00Z"
        << "" << march << "2025-04-02T00:00:00Z"
        << QStringList { "2025-03-06T09:00:00Z", "2025-03-18T09:00:00Z", "2025-03-20T09:00:00Z",
               "2025-04-01T09:00:00Z" };
    // An ordinal such as 1MO has no meaning within a week and is dropped. The rule then acts as if
    // BYDAY were absent and repeats on Wednesday, the weekday of the start.
    QTest::newRow("weekly with only ordinal days uses the start's weekday")
        << "FREQ=WEEKLY;BYDAY=1MO;COUNT=2"
        << "2025-03-05T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-05T09:00:00Z", "2025-03-12T09:00:00Z" };
    QTest::newRow("monthly first thursday")
        << "FREQ=MONTHLY;BYDAY=1TH"
        << "2025-01-02T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-05-01T00:00:00Z"
        << QStringList { "2025-01-02T09:00:00Z", "2025-02-06T09:00:00Z", "2025-03-06T09:00:00Z",
               "2025-04-03T09:00:00Z" };
    // A negative ordinal counts from the end of the month, so the date moves between the 25th and
    // the 31st here.
    QTest::newRow("monthly last friday")
        << "FREQ=MONTHLY;BYDAY=-1FR"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-05-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-02-28T09:00:00Z", "2025-03-28T09:00:00Z",
               "2025-04-25T09:00:00Z" };
    // April and May 2025 have four Mondays each and are passed over. The occurrence does not move
    // to the last Monday instead.
    QTest::newRow("monthly fifth monday only where there is one")
        << "FREQ=MONTHLY;BYDAY=5MO"
        << "2025-03-31T09:00:00Z"
        << "" << march << "2025-07-01T00:00:00Z"
        << QStringList { "2025-03-31T09:00:00Z", "2025-06-30T09:00:00Z" };
    QTest::newRow("monthly 31st only in long months")
        << "FREQ=MONTHLY;BYMONTHDAY=31"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-08-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-03-31T09:00:00Z", "2025-05-31T09:00:00Z",
               "2025-07-31T09:00:00Z" };
    // The day comes from the start when no BY part is given. February, April and June are left
    // out; the date is not pulled back to their last day.
    QTest::newRow("monthly from the 31st never falls back")
        << "FREQ=MONTHLY"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-08-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-03-31T09:00:00Z", "2025-05-31T09:00:00Z",
               "2025-07-31T09:00:00Z" };
    // Months without a 31st still use up a step of the interval. After July come September and
    // November, both too short, so the next start is in January 2026.
    QTest::newRow("monthly interval counted from the start month")
        << "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=31"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2026-02-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-03-31T09:00:00Z", "2025-05-31T09:00:00Z",
               "2025-07-31T09:00:00Z", "2026-01-31T09:00:00Z" };
    // -1 is the last day of whatever length the month has, which makes February give the 28th
    // here, unlike a plain 31.
    QTest::newRow("monthly last day")
        << "FREQ=MONTHLY;BYMONTHDAY=-1"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-05-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-02-28T09:00:00Z", "2025-03-31T09:00:00Z",
               "2025-04-30T09:00:00Z" };
    // Both parts must hold at once, which leaves the Fridays that fall on a 13th. Treating them as
    // alternatives would return each Friday and each 13th.
    QTest::newRow("monthly weekday and month day together")
        << "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13"
        << "2025-06-13T09:00:00Z"
        << ""
        << "2025-06-01T00:00:00Z"
        << "2027-01-01T00:00:00Z"
        << QStringList { "2025-06-13T09:00:00Z", "2026-02-13T09:00:00Z", "2026-03-13T09:00:00Z",
               "2026-11-13T09:00:00Z" };
    // A BYDAY that is present but has no readable entry matches nothing in a monthly rule. It does
    // not fall back to the day of the start, unlike the weekly rule above whose ordinals are
    // dropped.
    QTest::newRow("monthly with no readable day gives nothing")
        << "FREQ=MONTHLY;BYDAY=XX,0MO,+MO"
        << "2025-03-03T09:00:00Z"
        << "" << march << "2026-01-01T00:00:00Z" << QStringList {};
    // Years without 29 February are skipped, and the date moves neither to the 28th nor to 1
    // March.
    QTest::newRow("yearly from a leap day")
        << "FREQ=YEARLY"
        << "2024-02-29T09:00:00Z"
        << ""
        << "2024-01-01T00:00:00Z"
        << "2033-01-01T00:00:00Z"
        << QStringList { "2024-02-29T09:00:00Z", "2028-02-29T09:00:00Z", "2032-02-29T09:00:00Z" };
    // Yearly rules keep the month and day of the start. Had BYMONTHDAY=1 been applied, 5 March
    // would not appear.
    QTest::newRow("yearly ignores weekday and month day")
        << "FREQ=YEARLY;INTERVAL=2;BYDAY=MO;BYMONTHDAY=1"
        << "2025-03-05T09:00:00Z"
        << "" << march << "2030-01-01T00:00:00Z"
        << QStringList { "2025-03-05T09:00:00Z", "2027-03-05T09:00:00Z", "2029-03-05T09:00:00Z" };

    QTest::newRow("until date-time is inclusive")
        << "FREQ=DAILY;UNTIL=20250131T090000Z"
        << "2025-01-29T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T09:00:00Z", "2025-01-30T09:00:00Z", "2025-01-31T09:00:00Z" };
    // 23:30 on 31 January in Chicago is already 05:30 UTC on 1 February. A date-only UNTIL taken
    // as a UTC day would lose this last start.
    QTest::newRow("until date is the whole day in the series' zone")
        << "FREQ=DAILY;UNTIL=20250131"
        << "2025-01-29T23:30:00@America/Chicago"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T23:30:00@America/Chicago",
               "2025-01-30T23:30:00@America/Chicago", "2025-01-31T23:30:00@America/Chicago" };
    QTest::newRow("until date keeps the last day of a local all-day series")
        << "FREQ=DAILY;UNTIL=20250131"
        << "2025-01-29T00:00:00"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T00:00:00", "2025-01-30T00:00:00", "2025-01-31T00:00:00" };
    // 09:00 in Chicago is 15:00 UTC in January. Reading this UNTIL as UTC would end the series at
    // 03:00 Chicago time and drop the 31st.
    QTest::newRow("until without Z is the series' wall-clock time")
        << "FREQ=DAILY;UNTIL=20250131T090000"
        << "2025-01-29T09:00:00@America/Chicago"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T09:00:00@America/Chicago",
               "2025-01-30T09:00:00@America/Chicago", "2025-01-31T09:00:00@America/Chicago" };
    // One second before the start on the 31st, which together with the row above pins the limit to
    // the exact second.
    QTest::newRow("until without Z before the last start")
        << "FREQ=DAILY;UNTIL=20250131T085959"
        << "2025-01-29T09:00:00@America/Chicago"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T09:00:00@America/Chicago",
               "2025-01-30T09:00:00@America/Chicago" };

    // COUNT covers 4, 5 and 6 March, and the exception then removes the 5th. No start on the 7th
    // makes up for it.
    QTest::newRow("exception instant removed but counted")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T09:00:00Z"
        << R"(["20250305T090000Z"])" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-06T09:00:00Z" };
    // An exception with a time names an instant. One second off, it removes nothing, even though
    // the date is right.
    QTest::newRow("exception instant must match exactly")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T09:00:00Z"
        << R"(["20250305T090001Z"])" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z", "2025-03-06T09:00:00Z" };
    QTest::newRow("exception date removes that day's occurrence")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T09:00:00Z"
        << R"(["20250305"])" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-06T09:00:00Z" };
    QTest::newRow("exception date of a local all-day series")
        << "FREQ=DAILY;COUNT=4"
        << "2025-03-03T00:00:00"
        << R"(["20250305"])"
        << "2025-03-01T00:00:00"
        << "2025-03-08T00:00:00"
        << QStringList { "2025-03-03T00:00:00", "2025-03-04T00:00:00", "2025-03-06T00:00:00" };
    // 00:30 on 4 March in Berlin is 23:30 UTC on the 3rd. The exception date is compared in the
    // series' zone and removes the first start; by UTC dates it would remove the start of the 5th
    // instead.
    QTest::newRow("exception date of a zoned series is its own date")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T00:30:00@Europe/Berlin"
        << R"(["20250304"])" << march << april
        << QStringList { "2025-03-05T00:30:00@Europe/Berlin", "2025-03-06T00:30:00@Europe/Berlin" };
    QTest::newRow("exception in local time")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T10:00:00"
        << R"(["20250305T100000"])" << march << april
        << QStringList { "2025-03-04T10:00:00", "2025-03-06T10:00:00" };
    // 10:00 in Chicago is 16:00 UTC here, so an exception read as UTC would match no start.
    QTest::newRow("exception without Z is the series' wall-clock time")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T10:00:00@America/Chicago"
        << R"(["20250305T100000"])" << march << april
        << QStringList { "2025-03-04T10:00:00@America/Chicago",
               "2025-03-06T10:00:00@America/Chicago" };
    // Text that is not a JSON array counts as having no exceptions, even when it looks like a date
    // of the series.
    QTest::newRow("exception text not an array")
        << "FREQ=DAILY;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << "20250304" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };
    // Only the last entry is usable. Two others would remove the start of 4 March if read loosely:
    // the date with dashes, and the one with hour 25, which must not be cut down to its date.
    QTest::newRow("unreadable exceptions skipped")
        << "FREQ=DAILY;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << R"([5, null, "soon", "2025-03-04", "20250230", "20250304T250000Z", "20250305"])" << march
        << april << QStringList { "2025-03-04T09:00:00Z" };

    // A frequency that can't be expanded keeps the event visible once, at its start, instead of
    // dropping it. COUNT plays no part then.
    QTest::newRow("unsupported frequency gives the start")
        << "FREQ=HOURLY;COUNT=5"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z" };
    QTest::newRow("no frequency gives the start")
        << "INTERVAL=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z" };
    // The single start still has to meet the range. With the hour given to a series without an
    // end, it is over long before March.
    QTest::newRow("unsupported frequency outside the range")
        << "FREQ=HOURLY"
        << "2025-02-04T09:00:00Z"
        << "" << march << april << QStringList {};
    QTest::newRow("lower-case keys and values")
        << "freq=daily;count=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };
    // Each unreadable part acts as if it were absent: the interval becomes 1, and neither COUNT
    // nor UNTIL limits the series. It therefore runs until the range ends. Empty keys and keys
    // without a value are passed over.
    QTest::newRow("unreadable parts fall back")
        << "FREQ=DAILY;INTERVAL=abc;COUNT=-2;UNTIL=soon;;=x;BYDAY;BYMONTHDAY=0,40,x"
        << "2025-03-29T09:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-29T09:00:00Z", "2025-03-30T09:00:00Z", "2025-03-31T09:00:00Z" };
    // The later FREQ and COUNT replace the earlier ones, giving a daily rule with two starts.
    QTest::newRow("last value of a repeated key")
        << "FREQ=WEEKLY;FREQ=DAILY;COUNT=9;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };
    // 4 March 2025 is a Tuesday, so a filter on Mondays would have excluded it.
    QTest::newRow("daily ignores ordinal days")
        << "FREQ=DAILY;BYDAY=1MO;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };

    // Berlin moves to summer time on 30 March 2025, so 09:00 there shifts from 08:00 to 07:00 UTC.
    // Adding 24 hours to the previous start would give the wrong time from that day on.
    QTest::newRow("zoned series keeps its wall-clock time")
        << "FREQ=DAILY"
        << "2025-03-29T09:00:00@Europe/Berlin"
        << "" << march << april
        << QStringList { "2025-03-29T08:00:00Z", "2025-03-30T07:00:00Z", "2025-03-31T07:00:00Z" };
    QTest::newRow("UTC series keeps its UTC time")
        << "FREQ=DAILY"
        << "2025-03-29T08:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-29T08:00:00Z", "2025-03-30T08:00:00Z", "2025-03-31T08:00:00Z" };
    // A fixed offset knows no summer time. Although +01:00 is Berlin's winter offset, the series
    // stays at 08:00 UTC after the change.
    QTest::newRow("offset series keeps its offset")
        << "FREQ=DAILY"
        << "2025-03-29T09:00:00+01:00"
        << "" << march << april
        << QStringList { "2025-03-29T08:00:00Z", "2025-03-30T08:00:00Z", "2025-03-31T08:00:00Z" };
    // The range ends are well away from the first and last start, so the same five are found
    // whichever zone the machine uses.
    QTest::newRow("local series keeps its wall-clock time")
        << "FREQ=WEEKLY"
        << "2025-03-05T09:00:00"
        << "" << march << "2025-04-03T00:00:00Z"
        << QStringList { "2025-03-05T09:00:00", "2025-03-12T09:00:00", "2025-03-19T09:00:00",
               "2025-03-26T09:00:00", "2025-04-02T09:00:00" };
    // 02:30 does not exist in Berlin on 30 March. With the earlier offset of +01:00 it becomes
    // 01:30 UTC, shown there as 03:30. The day after is back at 02:30, now 00:30 UTC, so the shift
    // does not carry over.
    QTest::newRow("skipped hour read with the offset before")
        << "FREQ=DAILY"
        << "2025-03-29T02:30:00@Europe/Berlin"
        << "" << march << april
        << QStringList { "2025-03-29T01:30:00Z", "2025-03-30T01:30:00Z", "2025-03-31T00:30:00Z" };
    // On 26 October 02:30 happens twice in Berlin. The first is still summer time, at 00:30 UTC;
    // the following day is in winter time, at 01:30 UTC.
    QTest::newRow("repeated hour read as its first occurrence")
        << "FREQ=DAILY"
        << "2025-10-25T02:30:00@Europe/Berlin"
        << ""
        << "2025-10-01T00:00:00Z"
        << "2025-10-28T00:00:00Z"
        << QStringList { "2025-10-25T00:30:00Z", "2025-10-26T00:30:00Z", "2025-10-27T01:30:00Z" };

    // Some exporters write blanks around list entries; Outlook writes "2 TH".
    QTest::newRow("blanks in BYDAY")
        << "FREQ=WEEKLY;BYDAY=MO, WE , FR;COUNT=4"
        << "2025-03-03T09:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-03T09:00:00Z", "2025-03-05T09:00:00Z", "2025-03-07T09:00:00Z",
               "2025-03-10T09:00:00Z" };
    // Blanks are also tolerated around the key and after the value. "2 TH" has to mean the second
    // Thursday, 13 March and 10 April.
    QTest::newRow("blank inside a BYDAY entry")
        << "FREQ=MONTHLY; BYDAY=2 TH ;COUNT=2"
        << "2025-03-13T09:00:00Z"
        << "" << march << "2025-05-01T00:00:00Z"
        << QStringList { "2025-03-13T09:00:00Z", "2025-04-10T09:00:00Z" };
    // A start the rule does not name is no occurrence and does not count.
    QTest::newRow("start on a day BYDAY leaves out")
        << "FREQ=WEEKLY;BYDAY=TU;COUNT=2"
        << "2025-03-03T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z", "2025-03-11T09:00:00Z" };
    // The range ends at the very instant of the first start. As the end is exclusive, nothing is
    // returned.
    QTest::newRow("range before the series") << "FREQ=DAILY"
                                             << "2025-03-04T09:00:00Z"
                                             << ""
                                             << "2025-02-01T00:00:00Z"
                                             << "2025-03-04T09:00:00Z" << QStringList {};
}

// Starts are compared first, as instants. That comparison can't see a changed zone, so each
// occurrence is then checked for its representation.
void TestRruleExpander::occurrences()
{
    QFETCH(QString, rule);
    QFETCH(QString, start);
    QFETCH(QString, exceptionDates);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);

    const Event event = series(rule, start, {}, exceptionDates);
    const QList<Event> occurrences = RruleExpander::expand(event, at(from), at(to));
    QCOMPARE(starts(occurrences), times(expected));
    for (const Event& occurrence : occurrences)
        verifyRepresentation(occurrence, event);
}

// An occurrence is a copy of its series with its own times and a recurrence_id. The start carries
// an offset to show that the id is written in UTC: 09:30+01:00 becomes 083000Z.
void TestRruleExpander::occurrenceCopies()
{
    Event master
        = series(QStringLiteral("FREQ=DAILY;COUNT=2"), QStringLiteral("2025-03-05T09:30:00+01:00"));
    master.calendar_id = QStringLiteral("cal");
    master.location = QStringLiteral("Room 4");
    master.reminders.append(Reminder {});
    master.attendees.append(Attendee {});

    const QList<Event> noEnd = RruleExpander::expand(master,
        at(QStringLiteral("2025-03-01T00:00:00Z")), at(QStringLiteral("2025-04-01T00:00:00Z")));
    // Has to come before the indexing below, as it leaves the test when there are fewer entries.
    QCOMPARE(noEnd.size(), 2);
    QCOMPARE(noEnd[0].recurrence_id, QStringLiteral("20250305T083000Z"));
    QCOMPARE(noEnd[1].recurrence_id, QStringLiteral("20250306T083000Z"));
    // A series without an end gets occurrences of one hour: this one starts at 08:30 UTC and ends
    // at 09:30.
    QCOMPARE(noEnd[1].end_time, at(QStringLiteral("2025-03-06T09:30:00Z")));
    // Occurrences share id and uid with the series, so recurrence_id is what tells them apart.
    // They also keep the rule, which means that a copy still looks like a recurring event.
    for (const Event& copy : noEnd) {
        QCOMPARE(copy.id, master.id);
        QCOMPARE(copy.uid, master.uid);
        QCOMPARE(copy.calendar_id, master.calendar_id);
        QCOMPARE(copy.location, master.location);
        QCOMPARE(copy.recurrence_rule, master.recurrence_rule);
        QCOMPARE(copy.reminders.size(), 1);
        QCOMPARE(copy.attendees.size(), 1);
    }

    // The series duration carries over; an occurrence overlapping the range start is kept.
    master.end_time = at(QStringLiteral("2025-03-05T11:00:00+01:00"));
    // The series now lasts 90 minutes. The range opens at 09:00 UTC, in the middle of the second
    // occurrence from 08:30 to 10:00, while the first one ended the day before.
    const QList<Event> withEnd = RruleExpander::expand(master,
        at(QStringLiteral("2025-03-06T09:00:00Z")), at(QStringLiteral("2025-04-01T00:00:00Z")));
    QCOMPARE(withEnd.size(), 1);
    QCOMPARE(withEnd[0].start_time, at(QStringLiteral("2025-03-06T08:30:00Z")));
    QCOMPARE(withEnd[0].end_time, at(QStringLiteral("2025-03-06T10:00:00Z")));
}

// COUNT counts from the series start, but the cap of 10000 starts bounds only
// the work in and near the range, never how long a series runs.
void TestRruleExpander::startLimits_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // The five starts are 1 to 5 March. Those before the range still use up COUNT, which leaves
    // the 4th and 5th.
    QTest::newRow("count includes starts before the range")
        << "FREQ=DAILY;COUNT=5"
        << "2025-03-01T09:00:00Z"
        << "2025-03-04T00:00:00Z"
        << "2025-03-10T00:00:00Z" << 2 << "2025-03-04T09:00:00Z"
        << "2025-03-05T09:00:00Z";
    // About 11,000 daily starts come before the range, more than the cap. They must not use it up,
    // and the wall-clock time must still follow Berlin's summer time in 2030.
    QTest::newRow("daily from 2000 in 2030")
        << "FREQ=DAILY"
        << "2000-01-01T09:00:00@Europe/Berlin"
        << "2030-07-01T00:00:00Z"
        << "2030-07-04T00:00:00Z" << 3 << "2030-07-01T07:00:00Z"
        << "2030-07-03T07:00:00Z";
    // The range begins 1999 weeks after the start, behind 9995 weekday starts. Its five days bring
    // the total to exactly 10000.
    QTest::newRow("weekdays from 1990 in 2028")
        << "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"
        << "1990-01-01T09:00:00Z"
        << "2028-04-24T00:00:00Z"
        << "2028-05-01T00:00:00Z" << 5 << "2028-04-24T09:00:00Z"
        << "2028-04-28T09:00:00Z";
    // 18:00 in New York is 23:00 UTC in January but 22:00 at the end of March, so skipping ahead
    // over 90 years must not freeze the offset.
    QTest::newRow("monthly from 1950 in 2040")
        << "FREQ=MONTHLY;BYDAY=-1FR"
        << "1950-01-27T18:00:00@America/New_York"
        << "2040-01-01T00:00:00Z"
        << "2040-04-01T00:00:00Z" << 3 << "2040-01-27T23:00:00Z"
        << "2040-03-30T22:00:00Z";
    // January 2040 is 1080 months after the start, a multiple of 5, so it belongs to the series.
    // After it the steps meet no month of 31 days until July 2042. Skipping ahead must land on
    // such a multiple, or every later month would be wrong.
    QTest::newRow("monthly interval from 1950 keeps its months")
        << "FREQ=MONTHLY;INTERVAL=5;BYMONTHDAY=31"
        << "1950-01-31T09:00:00Z"
        << "2040-01-01T00:00:00Z"
        << "2046-01-01T00:00:00Z" << 8 << "2040-01-31T09:00:00Z"
        << "2045-01-31T09:00:00Z";
    // The range runs past February 2100, but 2100 is not a leap year, so 2096 is the last match.
    QTest::newRow("yearly leap day from 1904 in 2096")
        << "FREQ=YEARLY"
        << "1904-02-29T12:00:00Z"
        << "2090-01-01T00:00:00Z"
        << "2100-03-01T00:00:00Z" << 2 << "2092-02-29T12:00:00Z"
        << "2096-02-29T12:00:00Z";
    // The 20000th daily start is 19999 days after 1 January 2000, on 3 October 2054. The range
    // goes on for another week and must stay empty there: starts that were skipped still count.
    QTest::newRow("count beyond the cap") << "FREQ=DAILY;COUNT=20000"
                                          << "2000-01-01T09:00:00Z"
                                          << "2054-10-01T00:00:00Z"
                                          << "2054-10-10T00:00:00Z" << 3 << "2054-10-01T09:00:00Z"
                                          << "2054-10-03T09:00:00Z";
    // Two starts a month make 2000 of them last 1000 months, or 83 years and 4 months. The last is
    // therefore 15 April 2033, with eight in that year.
    QTest::newRow("monthly count from 1950")
        << "FREQ=MONTHLY;BYMONTHDAY=1,15;COUNT=2000"
        << "1950-01-01T09:00:00Z"
        << "2033-01-01T00:00:00Z"
        << "2034-01-01T00:00:00Z" << 8 << "2033-01-01T09:00:00Z"
        << "2033-04-15T09:00:00Z";
    // The 150 years are 1900 to 2049, so ten of them fall inside the range.
    QTest::newRow("yearly count from 1900")
        << "FREQ=YEARLY;COUNT=150"
        << "1900-06-01T09:00:00Z"
        << "2040-01-01T00:00:00Z"
        << "2060-01-01T00:00:00Z" << 10 << "2040-06-01T09:00:00Z"
        << "2049-06-01T09:00:00Z";
    // Here the range itself holds more starts than the cap. The list simply stops at 10000, on the
    // day 9999 days after the start, and reports nothing about the rest.
    QTest::newRow("the cap bounds a very long range")
        << "FREQ=DAILY"
        << "2000-01-01T09:00:00Z"
        << "2000-01-01T00:00:00Z"
        << "2040-01-01T00:00:00Z" << 10000 << "2000-01-01T09:00:00Z"
        << "2027-05-18T09:00:00Z";
    // The zone's summer-time rule has to go on applying in later years: 09:00 in Berlin is still
    // 07:00 UTC in July 2038.
    QTest::newRow("after 2037 in summer time")
        << "FREQ=WEEKLY"
        << "2025-01-06T09:00:00@Europe/Berlin"
        << "2038-07-01T00:00:00Z"
        << "2038-07-14T00:00:00Z" << 2 << "2038-07-05T07:00:00Z"
        << "2038-07-12T07:00:00Z";
}

void TestRruleExpander::startLimits()
{
    QFETCH(QString, rule);
    QFETCH(QString, start);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const QList<QDateTime> found
        = starts(RruleExpander::expand(series(rule, start), at(from), at(to)));
    // Leaves the test when the number differs, so first() and last() are not called on an empty
    // list unless a row expects zero starts.
    QCOMPARE(found.size(), count);
    QCOMPARE(found.first(), at(first));
    QCOMPARE(found.last(), at(last));
}

// Recurrence dates add occurrences (to a rule or alone); exception dates
// remove them too; they neither count toward COUNT nor end with UNTIL.
void TestRruleExpander::recurrenceDates_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("dates");
    QTest::addColumn<QString>("exceptionDates");
    QTest::addColumn<QStringList>("expected");

    // 09:00 in Chicago is 15:00 UTC on this date and 14:00 UTC from 9 March on, when summer time
    // begins there.
    const QString chicago = QStringLiteral("2025-03-03T09:00:00@America/Chicago");
    // Without a rule the start is still the first occurrence. A plain date takes the time of day
    // of the series, a time without Z is its wall-clock time, and the result is sorted although
    // the list is not.
    QTest::newRow("alone: the start and each date in order")
        << "" << chicago << R"(["20250320T150000Z","20250305","20250310T140000"])"
        << ""
        << QStringList { chicago, "2025-03-05T09:00:00@America/Chicago",
               "2025-03-10T14:00:00@America/Chicago", "2025-03-20T15:00:00Z" };
    // The rule gives 3 and 10 March. The date on the 10th names the same instant and is not
    // returned twice. Of the period with a slash the start becomes an occurrence, and 1 April is
    // added although COUNT is used up.
    QTest::newRow("with a rule, beyond its count, each instant once")
        << "FREQ=WEEKLY;COUNT=2" << chicago
        << R"(["20250310T090000","20250311T150000Z/20250311T160000Z","20250401"])"
        << ""
        << QStringList { chicago, "2025-03-10T09:00:00@America/Chicago", "2025-03-11T15:00:00Z",
               "2025-04-01T09:00:00@America/Chicago" };
    QTest::newRow("beyond UNTIL") << "FREQ=DAILY;UNTIL=20250303T235959Z" << chicago
                                  << R"(["20250305"])"
                                  << ""
                                  << QStringList { chicago, "2025-03-05T09:00:00@America/Chicago" };
    // Both exceptions hit added dates. The second is written as 09:00 Chicago time while its
    // recurrence date says 15:00 UTC; they are the same instant, so the notation must not matter.
    QTest::newRow("exception dates remove them")
        << "FREQ=WEEKLY;COUNT=2" << chicago << R"(["20250305","20250306T150000Z"])"
        << R"(["20250305","20250306T090000"])"
        << QStringList { chicago, "2025-03-10T09:00:00@America/Chicago" };
    // The unsupported rule contributes the start, and the added date joins it as it would join any
    // other rule.
    QTest::newRow("with an unsupported frequency")
        << "FREQ=HOURLY" << chicago << R"(["20250304"])"
        << "" << QStringList { chicago, "2025-03-04T09:00:00@America/Chicago" };
    QTest::newRow("unreadable entries skipped")
        << "" << chicago << R"(["soon", 5, "20250230", "20250304"])"
        << "" << QStringList { chicago, "2025-03-04T09:00:00@America/Chicago" };
    // 30 March is the day of the clock change in Europe. The date must still come back as local
    // midnight of the 30th, without slipping into a neighbouring day.
    QTest::newRow("an all-day date on its own day in every zone")
        << ""
        << "2025-03-03T00:00:00"
        << R"(["20250330"])"
        << "" << QStringList { "2025-03-03T00:00:00", "2025-03-30T00:00:00" };
}

void TestRruleExpander::recurrenceDates()
{
    QFETCH(QString, rule);
    QFETCH(QString, start);
    QFETCH(QString, dates);
    QFETCH(QString, exceptionDates);
    QFETCH(QStringList, expected);

    Event event = series(rule, start, {}, exceptionDates);
    event.recurrence_dates = dates;
    // Some rows have an empty rule, so recurrence dates alone must be enough to make an event
    // recurring.
    QVERIFY(RruleExpander::isRecurring(event));
    const QList<Event> occurrences = RruleExpander::expand(event,
        at(QStringLiteral("2025-03-01T00:00:00Z")), at(QStringLiteral("2025-05-01T00:00:00Z")));
    QCOMPARE(starts(occurrences), times(expected));
    for (const Event& occurrence : occurrences) {
        // Added dates get an id from their UTC start in the same form as those of the rule, even
        // when they were written as a plain date or a local time.
        QCOMPARE(occurrence.recurrence_id,
            occurrence.start_time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
        verifyRepresentation(occurrence, event);
    }

    // An empty list makes no series.
    event.recurrence_rule.clear();
    // The text is not empty here, so the test for recurrence has to look at the entries and not
    // just at the length of the string.
    event.recurrence_dates = QStringLiteral("[]");
    QVERIFY(!RruleExpander::isRecurring(event));
}

// Whole days of wall-clock time stay whole days across a clock change (as a
// DURATION of days does); anything else lasts exactly the series' length.
void TestRruleExpander::durations_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("expected"); // start and end of each occurrence

    // Europe/Berlin and America/New_York change on 30 March and 9 March 2025.
    QTest::newRow("a day in a zone")
        << "2025-03-28T09:00:00@Europe/Berlin"
        << "2025-03-29T09:00:00@Europe/Berlin"
        << "2025-03-29T00:00:00Z"
        << QStringList { "2025-03-28T08:00:00Z", "2025-03-29T08:00:00Z", "2025-03-29T08:00:00Z",
               "2025-03-30T07:00:00Z", "2025-03-30T07:00:00Z", "2025-03-31T07:00:00Z" };
    // All three weeks cross the New York change, so each lasts 167 hours and not 168. The ends
    // stay at 09:00 on the wall clock, which is 13:00 UTC instead of 14:00.
    QTest::newRow("a week in a zone")
        << "2025-03-05T09:00:00@America/New_York"
        << "2025-03-12T09:00:00@America/New_York"
        << "2025-03-12T00:00:00Z"
        << QStringList { "2025-03-05T14:00:00Z", "2025-03-12T13:00:00Z", "2025-03-06T14:00:00Z",
               "2025-03-13T13:00:00Z", "2025-03-07T14:00:00Z", "2025-03-14T13:00:00Z" };
    // The series ends at 02:30 on the wall clock, a time that is missing on 30 March. That
    // occurrence still lasts one hour of real time, from 00:30 to 01:30 UTC, though the clock in
    // Berlin moves from 01:30 to 03:30.
    QTest::newRow("an hour in a zone")
        << "2025-03-29T01:30:00@Europe/Berlin"
        << "2025-03-29T02:30:00@Europe/Berlin"
        << "2025-03-29T00:00:00Z"
        << QStringList { "2025-03-29T00:30:00Z", "2025-03-29T01:30:00Z", "2025-03-30T00:30:00Z",
               "2025-03-30T01:30:00Z", "2025-03-30T23:30:00Z", "2025-03-31T00:30:00Z" };
    // In UTC a day is 24 hours throughout. The first occurrence started before the range but is
    // kept, since it ends nine hours into it.
    QTest::newRow("a day in UTC") << "2025-03-28T09:00:00Z"
                                  << "2025-03-29T09:00:00Z"
                                  << "2025-03-29T00:00:00Z"
                                  << QStringList { "2025-03-28T09:00:00Z", "2025-03-29T09:00:00Z",
                                         "2025-03-29T09:00:00Z", "2025-03-30T09:00:00Z",
                                         "2025-03-30T09:00:00Z", "2025-03-31T09:00:00Z" };
    // An occurrence without length that sits exactly on the range start is kept. The one of the
    // day before has passed.
    QTest::newRow("zero length at the range start")
        << "2025-03-28T09:00:00Z"
        << "2025-03-28T09:00:00Z"
        << "2025-03-29T09:00:00Z"
        << QStringList { "2025-03-29T09:00:00Z", "2025-03-29T09:00:00Z", "2025-03-30T09:00:00Z",
               "2025-03-30T09:00:00Z" };
}

void TestRruleExpander::durations()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, from);
    QFETCH(QStringList, expected);

    const Event event = series(QStringLiteral("FREQ=DAILY;COUNT=3"), start, end);
    QStringList actual;
    const QList<Event> occurrences
        = RruleExpander::expand(event, at(from), at(QStringLiteral("2025-04-01T00:00:00Z")));
    // Both times go into the list as UTC text, so a row checks instants and a failure prints them
    // readably.
    for (const Event& occurrence : occurrences) {
        actual.append(occurrence.start_time.toUTC().toString(Qt::ISODate));
        actual.append(occurrence.end_time->toUTC().toString(Qt::ISODate));
    }
    QCOMPARE(actual, expected);
}

// An all-day series lasts whole local days in every zone, also on the day of
// a clock change.
void TestRruleExpander::allDayDays()
{
    const Event event = series(QStringLiteral("FREQ=DAILY"), QStringLiteral("2025-03-01T00:00:00"),
        QStringLiteral("2025-03-02T00:00:00"));
    const QList<Event> occurrences = RruleExpander::expand(event,
        at(QStringLiteral("2025-03-01T00:00:00")), at(QStringLiteral("2025-11-30T00:00:00")));
    // 1 March to 29 November are 274 days; the midnight of 30 November is the excluded end of the
    // range. The span takes in the spring and autumn changes of zones that have them in those
    // months.
    QCOMPARE(occurrences.size(), 274);
    for (const Event& occurrence : occurrences) {
        QCOMPARE(occurrence.start_time.time(), QTime(0, 0));
        QCOMPARE(occurrence.end_time->time(), QTime(0, 0));
        // Compares dates and not seconds, because a day with a clock change lasts 23 or 25 hours
        // in many zones.
        QCOMPARE(occurrence.start_time.date().daysTo(occurrence.end_time->date()), 1);
    }
}

// An all-day series' exception dates name calendar dates, also when written
// as the UTC time of a local midnight elsewhere: none comes back in this zone.
void TestRruleExpander::allDayExceptionDates()
{
    Event event = series(QStringLiteral("FREQ=DAILY;COUNT=7"),
        QStringLiteral("2025-03-03T00:00:00"), QStringLiteral("2025-03-04T00:00:00"),
        QStringLiteral(R"(["20250304T230000Z","20250307T050000Z","20250306T000000","20250309"])"));
    // Has to be set before expanding: series() leaves the flag off, and without it a time with Z
    // names an exact instant, as in the tables above.
    event.is_all_day = true;
    QList<int> days;
    const QList<Event> occurrences = RruleExpander::expand(event,
        at(QStringLiteral("2025-03-01T00:00:00")), at(QStringLiteral("2025-03-31T00:00:00")));
    for (const Event& occurrence : occurrences)
        days.append(occurrence.start_time.date().day());
    QCOMPARE(days, (QList<int> { 3, 4, 8 }));
}

// An all-day series ends on the date of its UNTIL, also when that is written
// as a UTC time (as Exchange does), whatever the machine's zone.
void TestRruleExpander::allDayUntilInUtc()
{
    Event event = series(QStringLiteral("FREQ=DAILY;UNTIL=20260818T000000Z"),
        QStringLiteral("2026-08-15T00:00:00"), QStringLiteral("2026-08-16T00:00:00"));
    event.is_all_day = true;
    QList<int> days;
    for (const Event& occurrence : RruleExpander::expand(event,
             at(QStringLiteral("2026-08-01T00:00:00")), at(QStringLiteral("2026-09-01T00:00:00"))))
        days.append(occurrence.start_time.date().day());
    QCOMPARE(days, (QList<int> { 15, 16, 17, 18 }));
}

// A zone known only by its definition: the series keeps 09:00 on its wall
// clock across that zone's own change (an hour before the European one), an
// exception date of that zone removes its occurrence, and the start may come
// in any representation.
void TestRruleExpander::zoneFromItsDefinition_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("as stored, with the offset it had") << "2025-10-21T09:00:00+02:00";
    QTest::newRow("in UTC") << "2025-10-21T07:00:00Z";
    QTest::newRow("in another zone") << "2025-10-21T03:00:00@America/New_York";
}

void TestRruleExpander::zoneFromItsDefinition()
{
    QFETCH(QString, start);
    // UNTIL and the exception are both 08:00 UTC, which is 09:00 at the winter offset of +01:00.
    // They match only if the occurrences after the change really moved to that offset. UNTIL is
    // inclusive, so 18 November stays.
    Event event = series(QStringLiteral("FREQ=WEEKLY;UNTIL=20251118T080000Z"), start, {},
        QStringLiteral(R"(["20251104T080000Z"])"));
    event.end_time = event.start_time.addSecs(3600);
    // timezone holds a whole zone definition here in place of a zone name. It puts the autumn
    // change on the last Sunday in October at 02:00 with +02:00 in force, which is midnight UTC on
    // 26 October 2025.
    event.timezone = QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:Eigene Zeit\r\n"
                                    "BEGIN:STANDARD\r\nDTSTART:16010101T020000\r\n"
                                    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
                                    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
                                    "BEGIN:DAYLIGHT\r\nDTSTART:16010101T010000\r\n"
                                    "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
                                    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\n"
                                    "END:VTIMEZONE\r\n");
    QStringList got;
    for (const Event& occurrence :
        RruleExpander::expand(event, at(QStringLiteral("2025-10-01T00:00:00Z")),
            at(QStringLiteral("2025-12-01T00:00:00Z")))) {
        // Compared as text so that the offset is visible; QDateTime equality would accept the same
        // instant under another offset.
        got << occurrence.start_time.toString(Qt::ISODate);
        QCOMPARE(occurrence.end_time->toString(Qt::ISODate),
            occurrence.start_time.addSecs(3600).toString(Qt::ISODate));
    }
    // 21 October is before the change and the others are after it. 4 November is missing because
    // of the exception.
    QCOMPARE(got,
        QStringList({ "2025-10-21T09:00:00+02:00", "2025-10-28T09:00:00+01:00",
            "2025-11-11T09:00:00+01:00", "2025-11-18T09:00:00+01:00" }));
    // Its change falls at 00:00 UTC, so 02:30 on that day is winter time there
    // (in Berlin it is still summer time).
    event.start_time = at(QStringLiteral("2025-10-25T00:30:00Z"));
    // Two days around the change: the clock goes back from 02:00 to 01:00 on the 26th, so 02:30
    // occurs once that day, at +01:00.
    event.recurrence_rule = QStringLiteral("FREQ=DAILY;COUNT=2");
    // The old end and exception belong to the first series. The end in particular would now lie
    // before the new start.
    event.end_time.reset();
    event.exception_dates.clear();
    const QList<Event> around = RruleExpander::expand(event,
        at(QStringLiteral("2025-10-01T00:00:00Z")), at(QStringLiteral("2025-12-01T00:00:00Z")));
    QCOMPARE(around.size(), 2);
    QCOMPARE(
        around[0].start_time.toString(Qt::ISODate), QStringLiteral("2025-10-25T02:30:00+02:00"));
    QCOMPARE(
        around[1].start_time.toString(Qt::ISODate), QStringLiteral("2025-10-26T02:30:00+01:00"));
}

// Without a rule the event itself is kept or dropped, by overlap with the range. An event's end is
// exclusive like that of the range, so touching the range from either side is not enough.
void TestRruleExpander::nonRecurring_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("kept");

    // The range is 10:00 to 12:00 UTC on 4 March 2025.
    QTest::newRow("inside") << "2025-03-04T10:30:00Z"
                            << "2025-03-04T11:00:00Z" << true;
    QTest::newRow("ends at the range start") << "2025-03-04T09:00:00Z"
                                             << "2025-03-04T10:00:00Z" << false;
    // An event without length has no time to overlap with, yet at the range start it counts as
    // inside. The next row shows that at the range end it does not.
    QTest::newRow("zero length at the range start") << "2025-03-04T10:00:00Z"
                                                    << "2025-03-04T10:00:00Z" << true;
    QTest::newRow("zero length at the range end") << "2025-03-04T12:00:00Z"
                                                  << "2025-03-04T12:00:00Z" << false;
    QTest::newRow("starts at the range end") << "2025-03-04T12:00:00Z"
                                             << "2025-03-04T13:00:00Z" << false;
    QTest::newRow("spans the range") << "2025-03-03T00:00:00Z"
                                     << "2025-03-05T00:00:00Z" << true;
    // An event that does not recur and has no end is taken as still going on, though it began two
    // months earlier. Occurrences of a series last an hour in that case.
    QTest::newRow("without end runs on") << "2025-01-01T00:00:00Z"
                                         << "" << true;
    // A start that can't be read drops the event, even though it has no end and would otherwise
    // run on.
    QTest::newRow("invalid start") << ""
                                   << "" << false;
}

void TestRruleExpander::nonRecurring()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, kept);

    const Event event = series({}, start, end);
    const QList<Event> result = RruleExpander::expand(event,
        at(QStringLiteral("2025-03-04T10:00:00Z")), at(QStringLiteral("2025-03-04T12:00:00Z")));
    // Checked first because the lines below read result[0].
    QCOMPARE(result.size(), kept ? 1 : 0);
    if (kept) {
        QCOMPARE(result[0].start_time, event.start_time);
        // The end is passed through as it was: an event without one comes back with an empty end,
        // not with the hour that a series gets.
        QCOMPARE(result[0].end_time, event.end_time);
        // The event stands for itself, so it has no recurrence_id. A filled one is therefore a
        // sign of an occurrence of a series.
        QVERIFY(result[0].recurrence_id.isEmpty());
    }
}

// Runs on a QCoreApplication, as no test needs a window or a display.
QTEST_GUILESS_MAIN(TestRruleExpander)
#include "tst_rruleexpander.moc"
