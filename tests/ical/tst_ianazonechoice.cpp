// Which platform zone a VTIMEZONE known only by its rules stands for: the
// shapes Exchange and Outlook write (Windows display names with a 1601 start
// and yearly rules), custom names, and rules no zone has kept.
#include "ical/ICalParser.h"
#include "ical/IanaZoneChoice.h"

#include <QTest>

namespace {

// The rules of a zone in the terms a VTIMEZONE uses. The helpers below fill it and definition()
// turns it into text.
struct Observances
{
    // Negative west of Greenwich, so -300 is UTC-05:00.
    int standard; // minutes east of UTC
    int daylight; // equal to standard: no daylight time
    // Where each change falls: month, BYDAY, wall-clock time.
    int toDaylightMonth = 0;
    // An ordinal and a weekday as in an RRULE: "2SU" is the second Sunday of the month, "-1SU" the
    // last.
    const char* toDaylightDay = "";
    QTime toDaylightAt;
    int toStandardMonth = 0;
    const char* toStandardDay = "";
    QTime toStandardAt;
};

// Writes minutes as a UTC offset: -210 gives "-0330". The sign is written on its own and both
// parts come from the absolute value, because division and remainder of a negative number would
// each bring a minus sign of their own.
QString offset(int minutes)
{
    return QStringLiteral("%1%2%3")
        .arg(QChar(minutes < 0 ? u'-' : u'+'))
        .arg(std::abs(minutes) / 60, 2, 10, QChar(u'0'))
        .arg(std::abs(minutes) % 60, 2, 10, QChar(u'0'));
}

// The European Union changes at 01:00 UTC on the last Sundays of March and
// October; `early` an hour before that.
Observances european(int standard, bool early = false)
{
    // The instant of the change is the same across the Union, so the wall-clock times are derived
    // from it for each offset.
    const QTime utc(early ? 0 : 1, 0);
    // A change is given in the wall-clock time in force just before it: standard time in March,
    // daylight time in October. For 60 minutes, 01:00 UTC becomes 02:00 and 03:00; with `early` it
    // becomes 01:00 and 02:00. QTime wraps at midnight without a change of day, so this holds for
    // offsets that keep the change on the same day, as 0, 60 and 120 do.
    return { standard, standard + 60, 3, "-1SU", utc.addSecs(standard * 60), 10, "-1SU",
        utc.addSecs((standard + 60) * 60) };
}

// Since 2007 the second Sunday of March and the first of November; before,
// the first Sunday of April and the last of October.
Observances northAmerican(int standard, bool before2007 = false)
{
    // Both changes fall at 02:00 on the clock in use at that moment, so the times do not depend on
    // the offset.
    return before2007
        ? Observances { standard, standard + 60, 4, "1SU", QTime(2, 0), 10, "-1SU", QTime(2, 0) }
        : Observances { standard, standard + 60, 3, "2SU", QTime(2, 0), 11, "1SU", QTime(2, 0) };
}

// Daylight time runs over the turn of the year, from October to April. It ends at 03:00 daylight
// time, which is 02:00 standard time.
Observances australian(int standard)
{
    return { standard, standard + 60, 10, "1SU", QTime(2, 0), 4, "1SU", QTime(3, 0) };
}

// As in Australia, but daylight time starts on the last Sunday of September. 720 and 780 are
// UTC+12:00 and UTC+13:00.
Observances newZealand()
{
    return { 720, 780, 9, "-1SU", QTime(2, 0), 4, "1SU", QTime(3, 0) };
}

// Equal offsets and month 0 mark a zone without changes: observance() then leaves out the RRULE,
// and definition() puts midnight in place of the invalid times.
Observances fixed(int standard)
{
    return { standard, standard, 0, "", QTime(), 0, "", QTime() };
}

// Writes one STANDARD or DAYLIGHT block. For european(60) the daylight block gets
// DTSTART:16010101T020000, TZOFFSETFROM:+0100, TZOFFSETTO:+0200 and BYDAY=-1SU;BYMONTH=3. The date
// in DTSTART only says since when the rule runs; the day of each change comes from the rule.
QString observance(const char* kind, int from, int to, int month, const char* day, QTime at)
{
    QStringList lines { QStringLiteral("BEGIN:%1").arg(QLatin1String(kind)),
        QStringLiteral("DTSTART:16010101T") + at.toString(QStringLiteral("HHmmss")),
        QStringLiteral("TZOFFSETFROM:") + offset(from),
        QStringLiteral("TZOFFSETTO:") + offset(to) };
    if (month > 0)
        lines << QStringLiteral("RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=%1;BYMONTH=%2")
                     .arg(QLatin1String(day))
                     .arg(month);
    lines << QStringLiteral("END:%1").arg(QLatin1String(kind));
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// A VTIMEZONE as Exchange writes one: both observances from 1601.
QString definition(const QString& tzid, const Observances& o)
{
    // The name is encoded as a TEXT value here, while the test's DTSTART carries it as a quoted
    // parameter. The reader has to see both as the same zone.
    return QLatin1String("BEGIN:VTIMEZONE\r\nTZID:") + ICalParser::encodeText(tzid)
        + QLatin1String("\r\n")
        + observance("STANDARD", o.daylight, o.standard, o.toStandardMonth, o.toStandardDay,
            o.toStandardAt.isValid() ? o.toStandardAt : QTime(0, 0))
        + observance("DAYLIGHT", o.standard, o.daylight, o.toDaylightMonth, o.toDaylightDay,
            o.toDaylightAt.isValid() ? o.toDaylightAt : QTime(0, 0))
        + QLatin1String("END:VTIMEZONE\r\n");
}

} // namespace

class TestIanaZoneChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesAZoneUsersKnow_data();
    void choosesAZoneUsersKnow();
};

// Each row pairs a zone name with rules and a span of years, because the choice depends on all
// three: the same name or the same rules can lead to different zones in different rows.
void TestIanaZoneChoice::choosesAZoneUsersKnow_data()
{
    QTest::addColumn<QString>("tzid");
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("lastYear");
    QTest::addColumn<QString>("expected"); // empty: the definition's own rules

    // Builds the block from the same name the test later puts on DTSTART, so the two cannot drift
    // apart.
    const auto row = [](const char* name, const QString& tzid, const Observances& o, int first,
                         int last, const char* expected) {
        QTest::newRow(name) << tzid << definition(tzid, o) << first << last
                            << QString::fromLatin1(expected);
    };
    // Names that named the wrong zone, or none.
    row("Exchange 2010, escaped", QStringLiteral("(UTC+07:00) Bangkok, Hanoi, Jakarta"), fixed(420),
        2025, 2026, "Asia/Bangkok");
    // The name ends in a blank and has a letter outside ASCII; both must survive the match.
    row("German name", QStringLiteral("Mitteleuropäische Zeit "), european(60), 2025, 2027,
        "Europe/Berlin");
    // The same name as above, but the changes fall at 01:00 and 02:00 and not at 02:00 and 03:00.
    // The name must not outweigh rules that Berlin does not have.
    row("German name, changes an hour early", QStringLiteral("Mitteleuropäische Zeit "),
        european(60, true), 2025, 2027, "");
    row("custom Central European name", QStringLiteral("Central European Time (custom)"),
        european(60), 2024, 2026, "Europe/Berlin");
    row("custom US Eastern name", QStringLiteral("Eastern Time (custom)"), northAmerican(-300),
        2024, 2026, "America/New_York");
    // The name is no platform zone, so the rules decide. In 2005 and 2006 Los Angeles changed in
    // April and October as given here.
    row("old rules, while they held", QStringLiteral("America-SanJose"), northAmerican(-480, true),
        2005, 2006, "America/Los_Angeles");
    // The rules of 2006 held by no zone in 2007 or after.
    row("old rules, still running", QStringLiteral("America-SanJose"), northAmerican(-480, true),
        2005, 2026, "");
    row("current rules", QStringLiteral("America-SanJose"), northAmerican(-480), 2024, 2026,
        "America/Los_Angeles");
    // A known Windows id apart from the blank at its end.
    row("Windows id with a blank", QStringLiteral("W. Europe Standard Time "), european(60), 2025,
        2026, "Europe/Berlin");
    // Names offsets but no place, so only the rules can lead to a zone.
    row("Notes name", QStringLiteral("GMT +0100 (Standard) / GMT +0200 (Daylight)"), european(60),
        2025, 2026, "Europe/Berlin");
    // The same rules as the Greenwich row below, which expects Atlantic/Reykjavik: between zones
    // with equal rules the name decides.
    row("UTC by name", QStringLiteral("(UTC) Coordinated Universal Time"), fixed(0), 2025, 2026,
        "Etc/UTC");
    // Windows display names, each with the rules its zone has.
    row("W. Europe", QStringLiteral("(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"),
        european(60), 2024, 2027, "Europe/Berlin");
    // This row and the ones for Berlin, Budapest and Warsaw have identical rules and differ only
    // in the cities named.
    row("Romance", QStringLiteral("(UTC+01:00) Brussels, Copenhagen, Madrid, Paris"), european(60),
        2024, 2027, "Europe/Paris");
    row("Central Europe",
        QStringLiteral("(UTC+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague"),
        european(60), 2024, 2027, "Europe/Budapest");
    row("Central European", QStringLiteral("(UTC+01:00) Sarajevo, Skopje, Warsaw, Zagreb"),
        european(60), 2024, 2027, "Europe/Warsaw");
    row("GMT", QStringLiteral("(UTC+00:00) Dublin, Edinburgh, Lisbon, London"), european(0), 2024,
        2027, "Europe/London");
    row("Greenwich", QStringLiteral("(UTC+00:00) Monrovia, Reykjavik"), fixed(0), 2024, 2027,
        "Atlantic/Reykjavik");
    // The changes at 01:00 UTC are 03:00 and 04:00 on the clock here.
    row("GTB", QStringLiteral("(UTC+02:00) Athens, Bucharest"), european(120), 2024, 2027,
        "Europe/Bucharest");
    row("Russian", QStringLiteral("(UTC+03:00) Moscow, St. Petersburg"), fixed(180), 2024, 2027,
        "Europe/Moscow");
    row("Eastern", QStringLiteral("(UTC-05:00) Eastern Time (US & Canada)"), northAmerican(-300),
        2024, 2027, "America/New_York");
    row("Central", QStringLiteral("(UTC-06:00) Central Time (US & Canada)"), northAmerican(-360),
        2024, 2027, "America/Chicago");
    row("Mountain", QStringLiteral("(UTC-07:00) Mountain Time (US & Canada)"), northAmerican(-420),
        2024, 2027, "America/Denver");
    row("Pacific", QStringLiteral("(UTC-08:00) Pacific Time (US & Canada)"), northAmerican(-480),
        2024, 2027, "America/Los_Angeles");
    // A negative offset with a half hour: -0330 in standard time and -0230 in daylight time.
    row("Newfoundland", QStringLiteral("(UTC-03:30) Newfoundland"), northAmerican(-210), 2024, 2027,
        "America/St_Johns");
    row("India", QStringLiteral("(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi"), fixed(330),
        2024, 2027, "Asia/Kolkata");
    row("Tokyo", QStringLiteral("(UTC+09:00) Osaka, Sapporo, Tokyo"), fixed(540), 2024, 2027,
        "Asia/Tokyo");
    // A half-hour offset together with daylight time over the turn of the year: +0930 and +1030.
    row("Cen. Australia", QStringLiteral("(UTC+09:30) Adelaide"), australian(570), 2024, 2027,
        "Australia/Adelaide");
    row("AUS Eastern", QStringLiteral("(UTC+10:00) Canberra, Melbourne, Sydney"), australian(600),
        2024, 2027, "Australia/Sydney");
    row("New Zealand", QStringLiteral("(UTC+12:00) Auckland, Wellington"), newZealand(), 2024, 2027,
        "Pacific/Auckland");
}

void TestIanaZoneChoice::choosesAZoneUsersKnow()
{
    QFETCH(QString, tzid);
    QFETCH(QString, block);
    QFETCH(int, firstYear);
    QFETCH(int, lastYear);
    QFETCH(QString, expected);

    // Asks the chooser directly, with the block's rules, the name and the years the series covers.
    const QTimeZone zone = IanaZoneChoice::choose(
        VTimeZoneRules::fromBlock(block), tzid, QString(), firstYear, lastYear);
    // An invalid QTimeZone has an empty id, which matches the rows that expect no platform zone.
    QCOMPARE(QString::fromLatin1(zone.id()), expected);

    // Read from a text, a series over those years stores that zone, or the
    // definition itself.
    const QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") + block
        + QStringLiteral("BEGIN:VEVENT\r\nUID:u\r\nDTSTART;TZID=%1:%2\r\n"
                         "RRULE:FREQ=WEEKLY;UNTIL=%3\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
              .arg(QLatin1Char('"') + tzid + QLatin1Char('"'),
                  QStringLiteral("%1%2").arg(firstYear).arg(QLatin1String("0610T090000")),
                  QStringLiteral("%1%2").arg(lastYear).arg(QLatin1String("0610T090000Z")));
    // The same choice, now through the parser, which gets the years from the event alone. For 2025
    // to 2027 the series starts at 20250610T090000 and its UNTIL is 20270610T090000Z. The zone
    // name stands in quotes because it can contain colons and commas.
    const QList<Event> events = ICalParser::parse(text);
    QCOMPARE(events.size(), 1);
    // Without a platform zone the event keeps the whole VTIMEZONE text as its timezone, exactly as
    // it was read.
    QCOMPARE(events.first().timezone, expected.isEmpty() ? block : expected);
}

QTEST_GUILESS_MAIN(TestIanaZoneChoice)
#include "tst_ianazonechoice.moc"
