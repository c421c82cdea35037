/*
 * Checks the readable English text produced for recurrence rule strings and for reminder offsets
 * in minutes. Most cases are table rows: a data method pairs an input with the exact text
 * expected, and the matching test formats the input and compares. A further test swaps in a
 * translator that echoes its arguments, which exposes the lookups behind the finished text. That
 * translator is installed application-wide, so it has to be removed before other tests can see
 * plain source text again.
 */
#include "model/RruleFormat.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {

// Answers every lookup with its context, source text and plural number, so a
// test sees where each text was looked up.
class RecordingTranslator : public QTranslator
{
public:
    // No catalogue is loaded, so the base class would report itself empty; this makes Qt treat the
    // translator as one with content.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
        int n) const override
    {
        Q_UNUSED(disambiguation);
        // Both arguments go in with a single arg() call, so a placeholder inside the source text
        // is left for the caller to fill. Chained calls could replace it here.
        QString text
            = QStringLiteral("[%1|%2").arg(QLatin1String(context), QString::fromUtf8(sourceText));
        // Qt passes -1 when a lookup has no plural number, so the suffix appears just for counted
        // texts, as in "|n=4".
        if (n >= 0)
            text += QStringLiteral("|n=%1").arg(n);
        return text + u']';
    }
};

} // namespace

class TestRruleFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot ending in _data with the slot of the same name, and runs the latter
    // once for each row.
    void humanReadable_data();
    void humanReadable();
    void reminder_data();
    void reminder();
    void translationContexts();
};

void TestRruleFormat::humanReadable_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");

    // The rule doubles as the row's tag, so a failure names the rule itself. UTF-8 decoding is
    // needed for the "·" separator in the expected texts.
    const auto row = [](const char* rule, const char* text) {
        QTest::newRow(*rule ? rule : "(empty)")
            << QString::fromUtf8(rule) << QString::fromUtf8(text);
    };
    // An empty rule gives empty text, whereas a non-empty rule without a usable FREQ still gives
    // "Repeats".
    row("", "");
    row("FREQ=WEEKLY;BYDAY=MO,WE,FR", "Repeats weekly · Mon, Wed, Fri");
    row("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR", "Every 2 weeks · Mon, Wed, Fri");
    row("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", "Repeats daily · Mon, Tue, Wed, Thu, Fri");
    row("FREQ=MONTHLY;BYDAY=1TH", "Repeats monthly · on the first Thu");
    row("FREQ=MONTHLY;BYDAY=-1FR", "Repeats monthly · on the last Fri");
    // Without an ordinal, a monthly BYDAY is shown as a plain weekday list, with no "on the".
    row("FREQ=MONTHLY;BYDAY=SU", "Repeats monthly · Sun");
    row("FREQ=MONTHLY;BYMONTHDAY=22", "Repeats monthly · on the 22nd");
    row("FREQ=YEARLY;COUNT=5", "Repeats yearly · 5 time(s)");
    row("FREQ=WEEKLY;UNTIL=20301231T235959Z", "Repeats weekly · until Dec 31, 2030");
    // HOURLY has no wording of its own, so the text falls back to "Repeats" and the interval is
    // left out.
    row("FREQ=HOURLY;INTERVAL=3", "Repeats");

    // Keys and the FREQ value are read in any case; values are not trimmed,
    // and a key with anything before it is not recognised.
    row("freq=weekly;byday=tu", "Repeats weekly · Tue");
    row("FREQ= WEEKLY;BYDAY=MO", "Repeats · Mon");
    row("RRULE:FREQ=DAILY", "Repeats");
    // Empty parts, a bare key and a lone "=" are skipped without spoiling the valid FREQ among
    // them. The next row shows that a repeated key takes its last value.
    row("FREQ;=;FREQ=DAILY;;X", "Repeats daily");
    row("FREQ=DAILY;FREQ=MONTHLY", "Repeats monthly");
    row("BYDAY=MO;COUNT=2", "Repeats · Mon · 2 time(s)");

    row("FREQ=DAILY;INTERVAL=1", "Repeats daily");
    row("FREQ=DAILY;INTERVAL=", "Repeats daily");
    row("FREQ=DAILY;INTERVAL=0", "Every 0 days");
    row("FREQ=MONTHLY;INTERVAL=x", "Every 0 months");
    row("FREQ=YEARLY;INTERVAL=10", "Every 10 years");

    // Just the first entry of a monthly list reaches the text: 2MO,4MO gives "second Mon", and
    // 1,15 below gives "1st".
    row("FREQ=MONTHLY;BYDAY=2MO,4MO", "Repeats monthly · on the second Mon");
    row("FREQ=MONTHLY;BYDAY=+3WE", "Repeats monthly · on the third Wed");
    row("FREQ=MONTHLY;BYDAY=4TU", "Repeats monthly · on the fourth Tue");
    row("FREQ=MONTHLY;BYDAY=5SA", "Repeats monthly · on the fifth Sat");
    row("FREQ=MONTHLY;BYDAY=-2fr", "Repeats monthly · on the second-to-last Fri");
    row("FREQ=MONTHLY;BYDAY=-3SU", "Repeats monthly · on the 3th-from-last Sun");
    row("FREQ=MONTHLY;BYDAY=6MO", "Repeats monthly · on the 6th Mon");
    row("FREQ=MONTHLY;BYDAY= 1TH ,2FR", "Repeats monthly · on the first Thu");
    // BYDAY takes precedence over BYMONTHDAY when a monthly rule has both.
    row("FREQ=MONTHLY;BYDAY=1TH;BYMONTHDAY=15", "Repeats monthly · on the first Thu");
    row("FREQ=MONTHLY;BYMONTHDAY=1,15", "Repeats monthly · on the 1st");
    row("FREQ=MONTHLY;BYMONTHDAY=2", "Repeats monthly · on the 2nd");
    row("FREQ=MONTHLY;BYMONTHDAY=3", "Repeats monthly · on the 3rd");
    // 11, 12 and 13 take "th" despite their last digit, while 21, 23 and 31 follow it.
    row("FREQ=MONTHLY;BYMONTHDAY=11", "Repeats monthly · on the 11th");
    row("FREQ=MONTHLY;BYMONTHDAY=12", "Repeats monthly · on the 12th");
    row("FREQ=MONTHLY;BYMONTHDAY=13", "Repeats monthly · on the 13th");
    row("FREQ=MONTHLY;BYMONTHDAY=21", "Repeats monthly · on the 21st");
    row("FREQ=MONTHLY;BYMONTHDAY=23", "Repeats monthly · on the 23rd");
    row("FREQ=MONTHLY;BYMONTHDAY=31", "Repeats monthly · on the 31st");
    row("FREQ=MONTHLY;BYMONTHDAY=-1", "Repeats monthly");
    row("FREQ=MONTHLY;BYMONTHDAY=,,", "Repeats monthly");
    row("FREQ=MONTHLY;BYDAY=,,;BYMONTHDAY=5", "Repeats monthly");

    // Outside monthly rules the ordinal is dropped and the whole list is shown, so 1MO,-1FR
    // becomes "Mon, Fri". An unknown code such as XX passes through unchanged, but an entry with
    // nothing after its number disappears.
    row("FREQ=WEEKLY;BYDAY=1MO,-1FR", "Repeats weekly · Mon, Fri");
    row("FREQ=YEARLY;BYDAY=20MO;BYMONTH=3", "Repeats yearly · Mon");
    row("FREQ=WEEKLY;BYDAY=XX,mo", "Repeats weekly · XX, Mon");
    row("FREQ=WEEKLY;BYDAY=,,", "Repeats weekly");
    row("FREQ=WEEKLY;BYDAY=1,MO", "Repeats weekly · Mon");
    row("FREQ=WEEKLY;BYMONTHDAY=3", "Repeats weekly");

    row("FREQ=DAILY;COUNT=1", "Repeats daily · 1 time(s)");
    // A COUNT key rules out UNTIL even when its value is zero or not a number; then neither adds
    // text.
    row("FREQ=DAILY;COUNT=0;UNTIL=20300101", "Repeats daily");
    row("FREQ=DAILY;COUNT=-3", "Repeats daily");
    row("FREQ=DAILY;COUNT=many;UNTIL=20300101", "Repeats daily");
    row("FREQ=DAILY;COUNT=3;UNTIL=20300101", "Repeats daily · 3 time(s)");
    // Just the date before any "T" matters, and the day loses its leading zero. An impossible
    // date, such as month 13 below, adds nothing.
    row("FREQ=DAILY;UNTIL=20300305", "Repeats daily · until Mar 5, 2030");
    row("FREQ=DAILY;UNTIL=20300305T000000", "Repeats daily · until Mar 5, 2030");
    row("FREQ=DAILY;UNTIL=20301345T000000Z", "Repeats daily");
    row("FREQ=DAILY;UNTIL=T20300305", "Repeats daily");
    row("FREQ=DAILY;UNTIL=soon", "Repeats daily");
}

void TestRruleFormat::humanReadable()
{
    QFETCH(QString, rule);
    QTEST(RruleFormat::humanReadable(rule), "text");
}

void TestRruleFormat::reminder_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    // A negative offset lies after the start, and its size picks the unit: -120 becomes 2 hours.
    QTest::newRow("-5") << -5 << QStringLiteral("5 min after the start");
    QTest::newRow("-120") << -120 << QStringLiteral("2 hour(s) after the start");
    QTest::newRow("0") << 0 << QStringLiteral("At time of event");
    QTest::newRow("1") << 1 << QStringLiteral("1 min before");
    QTest::newRow("15") << 15 << QStringLiteral("15 min before");
    QTest::newRow("59") << 59 << QStringLiteral("59 min before");
    // Units change at 60 and 1440 minutes, and division drops the remainder: 90 / 60 gives 1 hour,
    // 1439 / 60 gives 23, and 4319 / 1440 gives 2 days.
    QTest::newRow("60") << 60 << QStringLiteral("1 hour(s) before");
    QTest::newRow("90") << 90 << QStringLiteral("1 hour(s) before");
    QTest::newRow("1439") << 1439 << QStringLiteral("23 hour(s) before");
    QTest::newRow("1440") << 1440 << QStringLiteral("1 day(s) before");
    QTest::newRow("2880") << 2880 << QStringLiteral("2 day(s) before");
    QTest::newRow("4319") << 4319 << QStringLiteral("2 day(s) before");
}

void TestRruleFormat::reminder()
{
    QFETCH(int, minutes);
    QTEST(RruleFormat::humanReadableReminder(minutes), "text");
}

void TestRruleFormat::translationContexts()
{
    // Weekday names are looked up in "RruleFormat", everything else in
    // "QObject"; only the count carries a plural number, and placeholders
    // are filled after the lookup.
    RecordingTranslator translator;
    // All three texts must be built while the translator is installed. It is removed before the
    // comparisons because a failing QCOMPARE returns from the method at once.
    QCoreApplication::installTranslator(&translator);
    const QString monthly
        = RruleFormat::humanReadable(QStringLiteral("FREQ=MONTHLY;BYDAY=2TU;COUNT=4"));
    const QString weekly
        = RruleFormat::humanReadable(QStringLiteral("FREQ=WEEKLY;INTERVAL=3;UNTIL=20300305"));
    const QString reminder = RruleFormat::humanReadableReminder(120);
    QCoreApplication::removeTranslator(&translator);

    // Nested brackets show that "second" and "Tue" are looked up separately and then inserted into
    // the "on the" phrase. The separators stand outside the brackets, so they are not part of any
    // lookup.
    QCOMPARE(monthly,
        QStringLiteral("[QObject|Repeats monthly] · [QObject|on the [QObject|second] "
                       "[RruleFormat|Tue]] · [QObject|4 time(s)|n=4]"));
    QCOMPARE(weekly, QStringLiteral("[QObject|Every 3 weeks] · [QObject|until Mar 5, 2030]"));
    QCOMPARE(reminder, QStringLiteral("[QObject|2 hour(s) before]"));
}

// This creates the QCoreApplication that installTranslator needs, without requiring a display.
QTEST_GUILESS_MAIN(TestRruleFormat)
#include "tst_rruleformat.moc"
