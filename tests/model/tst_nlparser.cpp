/*
 * Runs one parser entry point, NLParser::parse, on short English phrases against fixed reference
 * moments, so that no result depends on the day the tests run. The table-driven test turns each
 * parsed start, end and flag set into plain text and compares it with the expected strings of its
 * row. A second test feeds very long or malformed input and asks only that general rules hold.
 * Both end in the same invariant check, which the table test reaches only once its exact
 * comparisons have passed.
 */
#include "model/NLParser.h"

#include <QTest>
#include <QTimeZone>

using NLParser::ParsedEvent;

namespace {

// Reference moments: a Friday afternoon, a month end, the last minutes of a year and
// the night before clocks in Berlin jump from 02:00 to 03:00 (29 March 2026).
QDateTime friday()
{
    // The odd minutes and seconds matter. A phrase without a time rounds 14:10:25 up to 14:30,
    // while "in 2 hours" counts from the exact moment and gives 16:10:25, so the two ways of
    // reading the clock can't be confused.
    return QDateTime(QDate(2026, 1, 9), QTime(14, 10, 25));
}
QDateTime monthEnd()
{
    // This is a Thursday, so "tomorrow" and "fri" both give 1 May and cross the month boundary.
    // Rounding up from 16:45 gives 17:00, which covers the full hour where the Friday moment
    // covers the half hour.
    return QDateTime(QDate(2026, 4, 30), QTime(16, 45));
}
QDateTime yearEnd()
{
    // Less than half an hour is left in the year, so even rounding up to the next half hour moves
    // the date to 1 January 2027.
    return QDateTime(QDate(2026, 12, 31), QTime(23, 47, 10));
}
QDateTime beforeDst()
{
    // The zone is named here, unlike in the other moments, which use the machine's local time. The
    // clock change then happens wherever the tests run, and checkInvariants has a zone to compare.
    return QDateTime(QDate(2026, 3, 28), QTime(23, 40), QTimeZone("Europe/Berlin"));
}

// Turns a moment into the text form used in the start and end columns. The zone is left out of the
// text, so a result in the wrong zone is caught by checkInvariants and not by the string
// comparison.
QString show(const QDateTime& t)
{
    // Impossible dates get a word of their own, so a row such as "Party feb 30" can expect them
    // and they differ from the empty string that stands for no end.
    if (!t.isValid())
        return QStringLiteral("invalid");
    // Seconds appear only when they are not zero: 16:10:25 prints in full, 14:30:00 prints as
    // 14:30. Expected strings in the tables must follow the same rule. Milliseconds are never
    // shown.
    return t.toString(t.time().second() ? u"yyyy-MM-dd HH:mm:ss" : u"yyyy-MM-dd HH:mm");
}

// Joins the set flags with single spaces in a fixed order: allDay, hasTime, reminder, task. The
// comparison is on the whole string, so a row must write "hasTime reminder" and not the reverse.
// With no flag set the result is empty, as the rows for blank input expect.
QString flagsOf(const ParsedEvent& p)
{
    QStringList flags;
    if (p.allDay)
        flags << QStringLiteral("allDay");
    if (p.hasTime)
        flags << QStringLiteral("hasTime");
    if (p.isReminder)
        flags << QStringLiteral("reminder");
    if (p.isTask)
        flags << QStringLiteral("task");
    return flags.join(u' ');
}

// What holds for any input, however odd.
void checkInvariants(const QString& text, const QDateTime& now, const ParsedEvent& p)
{
    // The two exclude each other but may both be unset, as for "Call the plumber", which names
    // neither a day nor a time.
    QVERIFY(!(p.allDay && p.hasTime));
    QVERIFY(!(p.isReminder && p.isTask));
    // Parsing may cut words out of the text but must not make the title longer than its source.
    // Sizes count UTF-16 units, so an emoji counts as two on both sides.
    QVERIFY(p.title.size() <= text.size());
    // A title equal to its simplified form has no blanks at either end and no double blanks
    // inside, which is easy to break when a phrase is cut from the middle.
    QCOMPARE(p.title, p.title.simplified());
    // An invalid start is an allowed result, for example for "Trip in 99999999999999999999 days",
    // so the zone is compared only when there is a date.
    if (p.start.isValid()) {
        QCOMPARE(p.start.timeSpec(), now.timeSpec());
        if (now.timeSpec() == Qt::TimeZone)
            QCOMPARE(p.start.timeZone(), now.timeZone());
    }
    // An end equal to the start passes; only a range running backwards fails. A missing or invalid
    // end is skipped.
    if (p.end && p.end->isValid())
        QVERIFY(*p.end >= p.start);
    for (const QString& tag : p.tags)
        QVERIFY(!tag.isEmpty());
}

} // namespace

// Qt Test finds the private slots by name and runs each one once per row of the slot with the same
// name plus _data. The class is declared in a .cpp file, so the generated moc file has to be
// included at the bottom.
class TestNLParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phrases_data();
    void phrases();
    void longAndOddInput_data();
    void longAndOddInput();
};

void TestNLParser::phrases_data()
{
    // The order of the columns is a contract: the values streamed in the add helper must follow
    // it, and each must have exactly the type declared here.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end"); // empty: no end
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("tags");

    struct Row
    {
        const char* text;
        const char* title;
        const char* start;
        const char* end;
        const char* flags;
        // The default lets rows without tags leave the last field out.
        QStringList tags = {};
    };
    // Adds one group of rows sharing a reference moment. The label goes into the row name to keep
    // repeated phrases apart: "Night shift from 10pm to 6" appears in two groups with different
    // dates.
    const auto add = [](const char* label, const QDateTime& now, const QList<Row>& rows) {
        for (const Row& r : rows) {
            // Text and title may hold any script and are decoded as UTF-8; the start, end and
            // flags columns are plain ASCII, so Latin-1 is enough.
            QTest::addRow("%s: %s", label, r.text)
                << now << QString::fromUtf8(r.text) << QString::fromUtf8(r.title)
                << QString::fromLatin1(r.start) << QString::fromLatin1(r.end)
                << QString::fromLatin1(r.flags) << r.tags;
        }
    };

    // Without a stated length an event lasts one hour, or until the next midnight when it is all
    // day; blank input has no end. A time already past stays today: "Run at 7" gives 07:00
    // although it is 14:10. "friday" means today and "next fri" adds seven days. For "from 10pm to
    // 6", 6am gives 8 hours and 6pm gives 20, so 6am wins. "9 to 5" gives 8 hours from either
    // morning or evening, and the row expects the morning.
    add("fri", friday(),
        {
            // Nothing to read: now rounded up to the half hour.
            { "", "", "2026-01-09 14:30", "", "" },
            { "  \t ", "", "2026-01-09 14:30", "", "" },
            { "Call the plumber", "Call the plumber", "2026-01-09 14:30", "2026-01-09 15:30",
                "task" },
            // Dates and weekdays.
            { "Dentist tomorrow at 3pm", "Dentist", "2026-01-10 15:00", "2026-01-10 16:00",
                "hasTime" },
            { "Call yesterday", "Call", "2026-01-08 00:00", "2026-01-09 00:00", "allDay" },
            { "Trip on friday", "Trip", "2026-01-09 00:00", "2026-01-10 00:00", "allDay" },
            { "Lunch next fri", "Lunch", "2026-01-16 00:00", "2026-01-17 00:00", "allDay" },
            { "Gym mon", "Gym", "2026-01-12 00:00", "2026-01-13 00:00", "allDay" },
            { "Review on Thurs", "Review", "2026-01-15 00:00", "2026-01-16 00:00", "allDay" },
            { "Offsite next week", "Offsite", "2026-01-16 00:00", "2026-01-17 00:00", "allDay" },
            { "Sprint in 2 weeks", "Sprint", "2026-01-23 00:00", "2026-01-24 00:00", "allDay" },
            // Times.
            { "Lunch at noon", "Lunch", "2026-01-09 12:00", "2026-01-09 13:00", "hasTime" },
            { "noon walk", "walk", "2026-01-09 12:00", "2026-01-09 13:00", "hasTime" },
            { "Party at midnight", "Party", "2026-01-09 00:00", "2026-01-09 01:00", "hasTime" },
            { "Run at 7", "Run", "2026-01-09 07:00", "2026-01-09 08:00", "hasTime" },
            { "Run at 19", "Run", "2026-01-09 19:00", "2026-01-09 20:00", "hasTime" },
            { "Call Ann 7:15 PM", "Call Ann", "2026-01-09 19:15", "2026-01-09 20:15", "hasTime" },
            { "Call at 0930", "Call", "2026-01-09 09:30", "2026-01-09 10:30", "hasTime" },
            { "Call at 2500", "Call at 2500", "2026-01-09 14:30", "2026-01-09 15:30", "task" },
            { "Lunch 12pm", "Lunch", "2026-01-09 12:00", "2026-01-09 13:00", "hasTime" },
            { "Feed cat 12am", "Feed cat", "2026-01-09 00:00", "2026-01-09 01:00", "hasTime" },
            // An hour past 23 reads as midnight.
            { "Meet at 25", "Meet", "2026-01-09 00:00", "2026-01-09 01:00", "hasTime" },
            // Ranges: a side without am/pm takes the reading giving the shortest range.
            { "Late shift from 10pm to 6am", "Late shift", "2026-01-09 22:00", "2026-01-10 06:00",
                "hasTime" },
            { "Work from 9 to 5pm", "Work", "2026-01-09 09:00", "2026-01-09 17:00", "hasTime" },
            { "Meeting from 10am to 2", "Meeting", "2026-01-09 10:00", "2026-01-09 14:00",
                "hasTime" },
            { "Night shift from 10pm to 6", "Night shift", "2026-01-09 22:00", "2026-01-10 06:00",
                "hasTime" },
            { "Work from 9 to 5", "Work", "2026-01-09 09:00", "2026-01-09 17:00", "hasTime" },
            { "Call from 2 to 4pm", "Call", "2026-01-09 14:00", "2026-01-09 16:00", "hasTime" },
            { "Class from 9 to 11am", "Class", "2026-01-09 09:00", "2026-01-09 11:00", "hasTime" },
            { "Talk from 1:30pm to 3", "Talk", "2026-01-09 13:30", "2026-01-09 15:00", "hasTime" },
            { "Lunch from 12 to 1pm", "Lunch", "2026-01-09 12:00", "2026-01-09 13:00", "hasTime" },
            { "Game from 20 to 23", "Game", "2026-01-09 20:00", "2026-01-09 23:00", "hasTime" },
            { "Workshop tomorrow from 9am to 11am for 3 hours", "Workshop", "2026-01-10 09:00",
                "2026-01-10 11:00", "hasTime" },
            // Durations.
            { "Run tomorrow at 7am for 1.5 hours", "Run", "2026-01-10 07:00", "2026-01-10 08:30",
                "hasTime" },
            { "Nap today at 3pm for 2h", "Nap", "2026-01-09 15:00", "2026-01-09 17:00", "hasTime" },
            { "Tea at 4pm for 2.5 minutes", "Tea", "2026-01-09 16:00", "2026-01-09 16:02",
                "hasTime" },
            { "Stretch for 20 min", "Stretch", "2026-01-09 14:30", "2026-01-09 14:50", "task" },
            // Presets; a date or time phrase wins over a preset's.
            { "Review this afternoon", "Review", "2026-01-09 15:00", "2026-01-09 16:00",
                "hasTime" },
            { "Dinner tonight", "Dinner", "2026-01-09 19:00", "2026-01-09 20:00", "hasTime" },
            { "Yoga this morning", "Yoga", "2026-01-09 09:00", "2026-01-09 10:00", "hasTime" },
            { "Call in 2 hours", "Call", "2026-01-09 16:10:25", "2026-01-09 17:10:25", "hasTime" },
            { "Call in 2 hours this evening", "Call", "2026-01-09 16:10:25", "2026-01-09 17:10:25",
                "hasTime" },
            { "Stand up in 45 mins", "Stand up", "2026-01-09 14:55:25", "2026-01-09 15:55:25",
                "hasTime" },
            { "Report tomorrow in 2 hours", "Report", "2026-01-10 16:10:25", "2026-01-10 17:10:25",
                "hasTime" },
            { "Dinner tonight at 8pm", "Dinner", "2026-01-09 20:00", "2026-01-09 21:00",
                "hasTime" },
            { "Plan next week at 10am", "Plan", "2026-01-16 10:00", "2026-01-16 11:00", "hasTime" },
            // Intents.
            { "remind me to call mom at 5pm", "call mom", "2026-01-09 17:00", "2026-01-09 18:00",
                "hasTime reminder" },
            { "Remind me stretch", "stretch", "2026-01-09 14:30", "2026-01-09 15:30", "reminder" },
            { "Reminder: to water plants tomorrow", "water plants", "2026-01-10 00:00",
                "2026-01-11 00:00", "allDay reminder" },
            { "don't forget to buy bread", "buy bread", "2026-01-09 14:30", "2026-01-09 15:30",
                "reminder" },
            { "Dont let me forget the keys", "the keys", "2026-01-09 14:30", "2026-01-09 15:30",
                "reminder" },
            { "remember to pay rent friday", "pay rent", "2026-01-09 00:00", "2026-01-10 00:00",
                "allDay reminder" },
            { "remind me that the bins go out tonight", "the bins go out", "2026-01-09 19:00",
                "2026-01-09 20:00", "hasTime reminder" },
            { "todo: buy milk tomorrow", "buy milk", "2026-01-10 00:00", "2026-01-11 00:00",
                "allDay task" },
            { "task - file taxes", "file taxes", "2026-01-09 14:30", "2026-01-09 15:30", "task" },
            { "Add a task to renew passport", "renew passport", "2026-01-09 14:30",
                "2026-01-09 15:30", "task" },
            { "new todo call bank at 9", "call bank", "2026-01-09 09:00", "2026-01-09 10:00",
                "hasTime task" },
            { "Task force meeting", "Task force meeting", "2026-01-09 14:30", "2026-01-09 15:30",
                "task" },
            { "To the moon", "To the moon", "2026-01-09 14:30", "2026-01-09 15:30", "task" },
            { "todo: to the moon", "the moon", "2026-01-09 14:30", "2026-01-09 15:30", "task" },
            // Tags, cut from the title even where a phrase sits inside one.
            { "Standup tomorrow at 9:30am for 15 min #work", "Standup", "2026-01-10 09:30",
                "2026-01-10 09:45", "hasTime", { "work" } },
            { "#a #A #b lunch", "lunch", "2026-01-09 14:30", "2026-01-09 15:30", "task",
                { "a", "b" } },
            { "Party #tomorrow", "Party", "2026-01-10 00:00", "2026-01-11 00:00", "allDay",
                { "tomorrow" } },
            { "Sprint #work-items #Q1_plan", "Sprint", "2026-01-09 14:30", "2026-01-09 15:30",
                "task", { "work-items", "Q1_plan" } },
            { "Café #café #日本 trip", "Café trip", "2026-01-09 14:30", "2026-01-09 15:30", "task",
                { "café", "日本" } },
            // Titles: stranded connecting words go.
            { "Lunch at", "Lunch", "2026-01-09 14:30", "2026-01-09 15:30", "task" },
            { "For Mom: flowers", "Mom: flowers", "2026-01-09 14:30", "2026-01-09 15:30", "task" },
            { "Coffee on tomorrow at 10am", "Coffee", "2026-01-10 10:00", "2026-01-10 11:00",
                "hasTime" },
            // Other scripts and symbols pass through untouched.
            { "🎉 Party tomorrow at 5pm 🎂", "🎉 Party 🎂", "2026-01-10 17:00", "2026-01-10 18:00",
                "hasTime" },
            { "اجتماع الفريق tomorrow at 9am", "اجتماع الفريق", "2026-01-10 09:00",
                "2026-01-10 10:00", "hasTime" },
            { "פגישה #עבודה", "פגישה", "2026-01-09 14:30", "2026-01-09 15:30", "task",
                { "עבודה" } },
            { "1234567890", "1234567890", "2026-01-09 14:30", "2026-01-09 15:30", "task" },
            { "5pm", "", "2026-01-09 17:00", "2026-01-09 18:00", "hasTime" },
            { "Trip in 99999999999999999999 days", "Trip", "invalid", "invalid", "allDay" },
        });

    // Today is Thursday 30 April, so "thu" stays on that day and "next thu" moves to 7 May.
    // Today's own date is not yet past: "apr 30" stays in 2026 while "apr 29" moves to 2027. "feb
    // 30" exists in no year, so start and end are invalid, yet the words still leave the title and
    // the all-day flag is set.
    add("month end", monthEnd(),
        {
            { "", "", "2026-04-30 17:00", "", "" },
            { "tomorrow", "", "2026-05-01 00:00", "2026-05-02 00:00", "allDay" },
            { "Trip in 3 days", "Trip", "2026-05-03 00:00", "2026-05-04 00:00", "allDay" },
            { "Dinner fri", "Dinner", "2026-05-01 00:00", "2026-05-02 00:00", "allDay" },
            { "Dinner thu", "Dinner", "2026-04-30 00:00", "2026-05-01 00:00", "allDay" },
            { "Dinner next thu", "Dinner", "2026-05-07 00:00", "2026-05-08 00:00", "allDay" },
            { "Review mon", "Review", "2026-05-04 00:00", "2026-05-05 00:00", "allDay" },
            // The first date expression that matches decides; the others stay in the title.
            { "Call tomorrow next monday", "Call next monday", "2026-05-01 00:00",
                "2026-05-02 00:00", "allDay" },
            // A month and day already past this year means next year's.
            { "Taxes apr 29", "Taxes", "2027-04-29 00:00", "2027-04-30 00:00", "allDay" },
            { "Taxes on apr 30", "Taxes", "2026-04-30 00:00", "2026-05-01 00:00", "allDay" },
            { "Party may 1", "Party", "2026-05-01 00:00", "2026-05-02 00:00", "allDay" },
            { "Sale sept 3", "Sale", "2026-09-03 00:00", "2026-09-04 00:00", "allDay" },
            { "Sale September 3", "Sale", "2026-09-03 00:00", "2026-09-04 00:00", "allDay" },
            { "Move on jan 15", "Move", "2027-01-15 00:00", "2027-01-16 00:00", "allDay" },
            { "Party feb 30", "Party", "invalid", "invalid", "allDay" },
        });

    // Most rows here cross into 2027. "Call in 20 minutes" goes from 23:47:10 to 00:07:10 the next
    // day, and "from 10pm to 2" starts at 22:00 today, though that has passed, and ends next year.
    add("year end", yearEnd(),
        {
            { "", "", "2027-01-01 00:00", "", "" },
            { "Call mum", "Call mum", "2027-01-01 00:00", "2027-01-01 01:00", "task" },
            { "Brunch tomorrow at 11am", "Brunch", "2027-01-01 11:00", "2027-01-01 12:00",
                "hasTime" },
            { "Sync yesterday", "Sync", "2026-12-30 00:00", "2026-12-31 00:00", "allDay" },
            { "Gift dec 25", "Gift", "2027-12-25 00:00", "2027-12-26 00:00", "allDay" },
            { "NYE dec 31", "NYE", "2026-12-31 00:00", "2027-01-01 00:00", "allDay" },
            { "Party jan 1", "Party", "2027-01-01 00:00", "2027-01-02 00:00", "allDay" },
            { "Party from 10pm to 2", "Party", "2026-12-31 22:00", "2027-01-01 02:00", "hasTime" },
            { "Kickoff next week", "Kickoff", "2027-01-07 00:00", "2027-01-08 00:00", "allDay" },
            { "Retro in 2 weeks", "Retro", "2027-01-14 00:00", "2027-01-15 00:00", "allDay" },
            { "Call in 20 minutes", "Call", "2027-01-01 00:07:10", "2027-01-01 01:07:10",
                "hasTime" },
        });

    // The hour from 02:00 to 03:00 is missing on 29 March. Two real hours from 01:00 therefore end
    // at 04:00, and three hours from 23:40 reach 03:40 instead of 02:40. A range end inside the
    // gap moves as well: "to 2:30" gives 03:30.
    add("before DST", beforeDst(),
        {
            { "", "", "2026-03-29 00:00", "", "" },
            { "Hike tomorrow", "Hike", "2026-03-29 00:00", "2026-03-30 00:00", "allDay" },
            // 02:30 does not exist that night: it lands as far past the jump.
            { "Bakery tomorrow at 2:30am", "Bakery", "2026-03-29 03:30", "2026-03-29 04:30",
                "hasTime" },
            // Durations count real time across the jump, ranges keep the wall clock.
            { "Flight tomorrow at 1am for 2 hours", "Flight", "2026-03-29 01:00",
                "2026-03-29 04:00", "hasTime" },
            { "Party tomorrow from 1am to 4am", "Party", "2026-03-29 01:00", "2026-03-29 04:00",
                "hasTime" },
            { "Night shift from 10pm to 6", "Night shift", "2026-03-28 22:00", "2026-03-29 06:00",
                "hasTime" },
            { "Late bus from 11pm to 2:30", "Late bus", "2026-03-28 23:00", "2026-03-29 03:30",
                "hasTime" },
            { "Check in 3 hours", "Check", "2026-03-29 03:40", "2026-03-29 04:40", "hasTime" },
        });
}

// Runs once per table row. The first comparison that fails leaves the function, so later columns
// of that row go unreported.
void TestNLParser::phrases()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, text);

    const ParsedEvent p = NLParser::parse(text, now);

    QTEST(p.title, "title");
    QTEST(show(p.start), "start");
    // The end is optional, so a missing one becomes an empty string, while one that is present but
    // invalid shows as "invalid".
    QTEST(p.end ? show(*p.end) : QString(), "end");
    QTEST(flagsOf(p), "flags");
    QTEST(p.tags, "tags");
    checkInvariants(text, now, p);
}

// These rows carry no expected result, since only the invariants are checked. Row names are short
// fixed labels, which keeps the huge inputs out of the test log.
void TestNLParser::longAndOddInput_data()
{
    QTest::addColumn<QString>("text");

    const QString phrases
        = QStringLiteral("tomorrow at 5pm from 9 to 5 #x for 2h remind me in 3 days next week ");
    QString mixed;
    // The phrase string has 68 characters, so the loop stops after 148 copies at 10064. Cutting
    // back to 10000 leaves the last copy broken off after "tomo".
    while (mixed.size() < 10000)
        mixed += phrases;
    mixed.truncate(10000);

    // Half of a surrogate pair can't be written in valid UTF-8, so the two halves are appended as
    // single code units, the high one first and the low one last, with a normal phrase between
    // them.
    QString surrogates;
    surrogates.append(QChar(0xD800));
    surrogates.append(u" tomorrow at 5pm ");
    surrogates.append(QChar(0xDC00));

    QTest::newRow("10,000 letters") << QString(10000, u'a');
    QTest::newRow("10,000 digits") << QStringLiteral("0123456789").repeated(1000);
    QTest::newRow("10,000 blanks") << QString(10000, u' ');
    QTest::newRow("10,000 hashes") << QString(10000, u'#');
    QTest::newRow("10,000 characters of phrases") << mixed;
    // Each emoji takes two UTF-16 units, so this text is also 10,000 units long.
    QTest::newRow("5,000 emoji") << QString::fromUtf8("🎉").repeated(5000);
    QTest::newRow("right-to-left marks")
        << QString::fromUtf8("\u202Eמחר tomorrow\u202C at 9\u200F am");
    QTest::newRow("lone surrogates") << surrogates;
    // The explicit length of 10 bytes keeps the zero byte and the " 5pm" after it; without it the
    // string would end at the zero.
    QTest::newRow("control characters") << QString::fromUtf8("\x01\x02 at\x00 5pm", 10);
    // The number of weeks fits in 64 bits but not in 32, the number of hours is too large even for
    // a 64-bit integer, and 99:99 is no clock time.
    QTest::newRow("absurd numbers")
        << QStringLiteral("in 999999999999999999 weeks for 99999999999999999999.9 hours in "
                          "99999999999999999 hours from 99 to 99:99");
}

void TestNLParser::longAndOddInput()
{
    QFETCH(QString, text);
    // The last moment is a default-constructed, invalid QDateTime, so parsing also has to cope
    // with having no reference time at all.
    for (const QDateTime& now : { friday(), yearEnd(), beforeDst(), QDateTime() }) {
        const ParsedEvent p = NLParser::parse(text, now);
        checkInvariants(text, now, p);
        // A failed check inside checkInvariants returns only from that helper. Without this test
        // the loop would go on and report further failures for the same text.
        if (QTest::currentTestFailed())
            return;
    }
}

// Starts the tests with a core application only, so they run without a display.
QTEST_GUILESS_MAIN(TestNLParser)
#include "tst_nlparser.moc"
