/*
 * Drives a small month calendar through its public calls and synthetic mouse and wheel events,
 * then compares geometry, dates, marked days and week numbers with values worked out by hand or by
 * a separate day count. One ViewFixture supplies the application state to all test functions, and
 * Qt Test runs the slots in the order they are declared. Preferences, current date, active View
 * and stored events therefore carry over from one function to the next. The functions put back
 * what later ones rely on: a Monday week start, 15 May 2024 and the View "all-calendars".
 */
#include "model/Clock.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "theme/ThemeManager.h"
#include "views/MiniMonthCalendar.h"
#include "views/ViewFixture.h"

#include <QTest>
#include <QTimeZone>

// The mini-month: its cells, a click and the wheel, and which days carry a
// mark.
namespace {

// Stores a rule that picks events by exact title and applies the given action, here "hide" or
// "dim". The id doubles as the rule's name. The title goes into the JSON text as it is, so it must
// hold no quote or backslash.
bool addRule(AppState* state, const QString& id, const QString& title, const QString& action)
{
    FilterRule rule;
    rule.id = id;
    rule.name = id;
    rule.type = QLatin1String(FilterType::Pattern);
    rule.action = action;
    rule.conditions
        = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"%1\"]}").arg(title);
    rule.priority = 10;
    rule.created_at = QDateTime::currentDateTimeUtc();
    rule.updated_at = rule.created_at;
    return state->filterRules()->insert(rule);
}

// The delta is passed as the angle delta and the pixel delta stays null. sendEvent delivers at
// once, so a caller can check the displayed month on the very next line.
void wheel(QWidget* widget, QPoint delta)
{
    QWheelEvent event(QPointF(100, 100), widget->mapToGlobal(QPointF(100, 100)), QPoint(), delta,
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestMiniMonth : public QObject
{
    Q_OBJECT

private:
    // Shared by all test functions and data rows: an event or rule added in one is still stored in
    // the next.
    ViewFixture fixture;

private Q_SLOTS:
    // With weeks from Monday and 15 May 2024 current, the grid runs from 29 April to 9 June, the
    // range the tests below count on.
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(QStringLiteral("cal"), QStringLiteral("#3366cc")));
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
        fixture.state->setCurrentDate(QDate(2024, 5, 15));
    }

    // Margins of 4 px leave 232 of the 240 px for seven columns: 33 px each and 1 px over, which
    // goes to the first. Six rows of 34 px from y = 66 end at 270, and 4 px more make the height
    // of 274.
    void cellsShareTheWidth()
    {
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, mini.sizeHint().height());
        QCOMPARE(mini.sizeHint(), QSize(240, 274));
        QCOMPARE(mini.cellRect(0, 0), QRect(4, 66, 34, 34));
        QCOMPARE(mini.cellRect(0, 1), QRect(38, 66, 33, 34));
        QCOMPARE(mini.cellRect(5, 6), QRect(4 + 6 * 33 + 1, 66 + 5 * 34, 33, 34));
        // 1 May 2024 is a Wednesday, so its row begins two days earlier, on Monday 29 April.
        QCOMPARE(mini.gridStart(), QDate(2024, 4, 29));
        QCOMPARE(mini.dateAt(QPoint(4, 66)), QDate(2024, 4, 29));
        // The last column starts at 4 + 6 * 33 + 1 = 203 and is 33 px wide, so x = 235 is its last
        // pixel and x = 236 already lies in the margin. A point at y = 50 is above the first row.
        QCOMPARE(mini.dateAt(QPoint(235, 66 + 6 * 34 - 1)), QDate(2024, 6, 9));
        QVERIFY(!mini.dateAt(QPoint(236, 66 + 6 * 34 - 1)).isValid());
        QVERIFY(!mini.dateAt(QPoint(100, 50)).isValid());
    }

    void clickAndWheelNavigate()
    {
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        // A grey day of the next month becomes the current date and its month shows.
        sendMouse(&mini, QEvent::MouseButtonPress, mini.cellRect(5, 0).center());
        // Row 5, column 0 is 35 days after 29 April, which is 3 June.
        QCOMPARE(fixture.state->currentDate(), QDate(2024, 6, 3));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 6, 1));

        // Each of these deltas is under 60. The first two would cancel out if summed, but 59 and
        // 40 on different axes must not move the month either.
        wheel(&mini, QPoint(0, 59));
        wheel(&mini, QPoint(0, -59));
        wheel(&mini, QPoint(40, 0));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 6, 1)); // small deltas never add up
        // A full notch of 120 goes back one month, not two, although it is twice the smallest
        // delta that counts.
        wheel(&mini, QPoint(0, 120));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 5, 1));
        // The axes run in opposite senses: down (-60) and right (+60) both go forward, so together
        // they lead from May to July. Scrolling leaves the current date alone.
        wheel(&mini, QPoint(0, -60));
        wheel(&mini, QPoint(60, 0));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 7, 1));
        QCOMPARE(fixture.state->currentDate(), QDate(2024, 6, 3));
        // Setting the current date brings its month back into view after scrolling away, and
        // restores the date for the later tests.
        fixture.state->setCurrentDate(QDate(2024, 5, 15));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 5, 1));
    }

    // Every day an event covers is marked; hidden events leave none, dimmed
    // ones keep theirs; a missing View still marks the visible calendars.
    void marksCoverEveryDayOfAnEvent()
    {
        // An all-day end is exclusive: an event from the 10th to midnight of the 12th marks the
        // 10th and 11th.
        Event allDay = ViewFixture::event(QStringLiteral("trip"), QStringLiteral("cal"),
            QDateTime(QDate(2024, 5, 10), QTime(0, 0), Qt::LocalTime),
            QDateTime(QDate(2024, 5, 12), QTime(0, 0), Qt::LocalTime));
        allDay.is_all_day = true;
        QVERIFY(fixture.add(allDay));
        QVERIFY(fixture.addTimed(QStringLiteral("night"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 20), QTime(22, 0)), 180));
        // A timed end is inclusive here: 23:00 plus 60 minutes ends at 0:00 on the 25th, and the
        // expected set holds both the 24th and the 25th.
        QVERIFY(fixture.addTimed(QStringLiteral("to-midnight"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 24), QTime(23, 0)), 60));
        QVERIFY(fixture.addTimed(QStringLiteral("Secret"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 27), QTime(9, 0)), 60));
        QVERIFY(fixture.addTimed(QStringLiteral("Faint"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 29), QTime(9, 0)), 60));
        QVERIFY(addRule(fixture.state.get(), QStringLiteral("hide"), QStringLiteral("Secret"),
            QStringLiteral("hide")));
        QVERIFY(addRule(fixture.state.get(), QStringLiteral("dim"), QStringLiteral("Faint"),
            QStringLiteral("dim")));
        fixture.state->setActiveViewId(QStringLiteral("no-such-view"));

        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        mini.show();
        const QSet<QDate> expected { QDate(2024, 5, 10), QDate(2024, 5, 11), QDate(2024, 5, 20),
            QDate(2024, 5, 21), QDate(2024, 5, 24), QDate(2024, 5, 25), QDate(2024, 5, 29) };
        QCOMPARE(mini.eventDays(), expected);

        // The marks follow the filter rules and the active View.
        QVERIFY(fixture.state->filterRules()->setEnabled(QStringLiteral("hide"), false));
        // Waits with the event loop running, so the mark may turn up some time after setEnabled()
        // has returned.
        QTRY_VERIFY(mini.eventDays().contains(QDate(2024, 5, 27)));
        // This View lists a calendar id that no event here uses, so the marks must go as soon as
        // it becomes active.
        QVERIFY(fixture.addView(QStringLiteral("empty-calendar"), QStringLiteral("[\"none\"]")));
        fixture.state->setActiveViewId(QStringLiteral("empty-calendar"));
        QVERIFY(mini.eventDays().isEmpty());
        fixture.state->setActiveViewId(QStringLiteral("all-calendars"));
    }

    // The marks come from a read of the days alone: each day an occurrence
    // the views show meets, in the local zone, whatever zone the event or
    // series keeps its times in.
    void marksFromTheDaysOfEachOccurrence_data()
    {
        // An empty zone means the system's own, and an empty rule a single event. All-day rows set
        // `days` and leave the time null; timed rows set `minutes` and leave `days` at 0.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("minutes"); // 0: all-day for `days` days
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("moveDays"); // the second occurrence moved, when not 0
        const QString weekly = QStringLiteral("FREQ=WEEKLY");
        QTest::newRow("timed, past midnight")
            << QString() << QDate(2024, 5, 20) << QTime(22, 0) << 180 << 0 << QString() << 0;
        QTest::newRow("all-day, three days")
            << QString() << QDate(2024, 5, 10) << QTime() << 0 << 3 << QString() << 0;
        // Eight weekly starts from 1 April end with 20 May. Those from 29 April on fall in the
        // grid, and each marks two days.
        QTest::newRow("all-day series") << QString() << QDate(2024, 4, 1) << QTime() << 0 << 2
                                        << QStringLiteral("FREQ=WEEKLY;COUNT=8") << 0;
        // 8:00 in Tokyo is 23:00 UTC on the 19th, so the marked day depends on the local zone: the
        // 20th in Berlin, the 19th in New York.
        QTest::newRow("Tokyo morning") << QStringLiteral("Asia/Tokyo") << QDate(2024, 5, 20)
                                       << QTime(8, 0) << 30 << 0 << QString() << 0;
        // Begun in winter time: in May its late evening is another UTC
        // hour, and another day where the offset was kept.
        QTest::newRow("New York series across the clock change")
            << QStringLiteral("America/New_York") << QDate(2024, 1, 3) << QTime(23, 30) << 15 << 0
            << weekly << 0;
        // Half past midnight in Berlin is 23:30 UTC of the day before in March and 22:30 UTC in
        // May, so a day taken from UTC would be one too early.
        QTest::newRow("Berlin series across the clock change")
            << QStringLiteral("Europe/Berlin") << QDate(2024, 3, 20) << QTime(0, 30) << 15 << 0
            << weekly << 0;
        // The second occurrence, 13 May, moves to the 15th. The 13th must then lose its mark.
        QTest::newRow("series with a moved occurrence")
            << QString() << QDate(2024, 5, 6) << QTime(9, 0) << 60 << 0 << weekly << 2;
        QTest::newRow("all-day series with a moved occurrence")
            << QString() << QDate(2024, 5, 6) << QTime() << 0 << 1 << weekly << 3;
    }

    // Builds the expected days by walking the occurrences on their wall clock, without asking the
    // widget, and then compares the two sets.
    void marksFromTheDaysOfEachOccurrence()
    {
        QFETCH(QString, zone);
        QFETCH(QDate, first);
        QFETCH(QTime, time);
        QFETCH(int, minutes);
        QFETCH(int, days);
        QFETCH(QString, rule);
        QFETCH(int, moveDays);
        // Each data row gets a calendar, View and event named after its tag. Events stored by
        // other rows or tests stay out of the View and so out of the marks.
        const QString calendar = QStringLiteral("marks-%1").arg(QTest::currentDataTag());
        QVERIFY(fixture.addCalendar(calendar, QStringLiteral("#3366cc")));
        QVERIFY(fixture.addView(calendar, QStringLiteral("[\"%1\"]").arg(calendar)));
        const QTimeZone own
            = zone.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(zone.toLatin1());
        const bool allDay = minutes == 0;
        // The days one occurrence on `date` marks, found from its wall clock.
        const auto marked = [&](QDate date) {
            QList<QDate> found;
            if (allDay) {
                for (int d = 0; d < days; ++d)
                    found.append(date.addDays(d));
                return found;
            }
            // The start is built in the event's own zone and only then turned into a local day.
            // 22:00 plus 180 minutes ends at 1:00, so the loop gives two days.
            const QDateTime start(date, time, own);
            const QDate last = start.addSecs(minutes * 60).toLocalTime().date();
            for (QDate day = start.toLocalTime().date(); day <= last; day = day.addDays(1))
                found.append(day);
            return found;
        };
        // `length` counts minutes and has no effect on all-day events, which sit at local
        // midnight.
        const auto at = [&](QDate date, int length) {
            return allDay ? QDateTime(date, QTime(0, 0), Qt::LocalTime)
                          : QDateTime(date, time, own).addSecs(qint64(length) * 60);
        };
        Event event = ViewFixture::event(calendar, calendar, at(first, 0),
            allDay ? at(first.addDays(days), 0) : at(first, minutes));
        event.is_all_day = allDay;
        if (!zone.isEmpty())
            event.timezone = zone;
        event.recurrence_rule = rule;
        QVERIFY(fixture.add(event));

        const QDate gridFirst(2024, 4, 29);
        const QDate gridLast(2024, 6, 9);
        QSet<QDate> expected;
        // A single event has step 0 and runs the loop below once. An open-ended series is cut at
        // 100 weeks, which from the earliest start, 3 January 2024, reaches far beyond the grid.
        const int step = rule.isEmpty() ? 0 : 7;
        const int count = rule.contains(QLatin1String("COUNT=8")) ? 8 : 100;
        for (int n = 0; n < (step ? count : 1); ++n) {
            QDate date = first.addDays(n * step);
            if (n == 1 && moveDays) {
                Event moved = ViewFixture::event(calendar + QStringLiteral("-moved"), calendar,
                    at(date.addDays(moveDays), 0),
                    allDay ? at(date.addDays(moveDays + days), 0)
                           : at(date.addDays(moveDays), minutes));
                moved.uid = event.uid;
                moved.is_all_day = allDay;
                moved.timezone = event.timezone;
                moved.master_event_uid = event.uid;
                // The override names the slot it replaces, not its new day: an occurrence moved
                // from 13 to 16 May keeps "20240513". Timed ones give the original start in UTC.
                // `date` may therefore change only after this.
                moved.recurrence_id = allDay
                    ? date.toString(QStringLiteral("yyyyMMdd"))
                    : at(date, 0).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
                QVERIFY(fixture.add(moved));
                date = date.addDays(moveDays);
            }
            // An occurrence can lie partly or wholly outside the six weeks, so its days are
            // filtered one by one.
            for (const QDate day : marked(date)) {
                if (day >= gridFirst && day <= gridLast)
                    expected.insert(day);
            }
        }
        // Without this, an empty expectation would pass against a widget that marks nothing.
        QVERIFY(!expected.isEmpty());

        fixture.state->setActiveViewId(calendar);
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        mini.show();
        QCOMPARE(mini.gridStart(), gridFirst);
        QCOMPARE(mini.eventDays(), expected);
        fixture.state->setActiveViewId(QStringLiteral("all-calendars"));
    }

    void weekNumbers_data()
    {
        QTest::addColumn<int>("weekStart");
        QTest::addColumn<QList<int>>("weeks");
        // January 2021 begins on a Friday: a first row that starts before it
        // has its Thursday on the last day of 2020, in ISO week 53.
        QTest::newRow("weeks from Monday") << 1 << QList<int> { 53, 1, 2, 3, 4, 5 };
        // The first row is 27 December to 2 January. Its Thursday is 31 December, hence week 53.
        QTest::newRow("weeks from Sunday") << 7 << QList<int> { 53, 1, 2, 3, 4, 5 };
        // The first row is 1 to 7 January. Its Thursday is the 7th, which lies in week 1.
        QTest::newRow("weeks from Friday, the 1st") << 5 << QList<int> { 1, 2, 3, 4, 5, 6 };
        QTest::newRow("weeks from Saturday") << 6 << QList<int> { 53, 1, 2, 3, 4, 5 };
    }

    // "Show week numbers in mini-cal" adds a narrow column of ISO week
    // numbers, each the number of its row's Thursday; the days move right.
    void weekNumbers()
    {
        QFETCH(int, weekStart);
        QFETCH(QList<int>, weeks);
        PreferencesRepository* preferences = fixture.state->preferences();
        preferences->setInt(QStringLiteral("ui/weekStartDay"), weekStart);
        fixture.state->setCurrentDate(QDate(2021, 1, 15));
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        QVERIFY(!mini.showsWeekNumbers());
        QVERIFY(mini.weekNumberRect(0).isEmpty());
        // Kept to show later that switching the column off restores the exact layout.
        const QRect before = mini.cellRect(0, 0);

        preferences->setBool(QStringLiteral("ui/showWeekNumbers"), true);
        QVERIFY(mini.showsWeekNumbers());
        QList<int> shown;
        for (int row = 0; row < 6; ++row)
            shown << mini.weekNumber(row);
        QCOMPARE(shown, weeks);
        const QRect column = mini.weekNumberRect(0);
        QVERIFY(column.right() < mini.cellRect(0, 0).left());
        QVERIFY(mini.cellRect(0, 0).left() > before.left());
        // The right margin stays at 4 px, so the day columns give up the room the numbers take.
        // The number column itself answers no date.
        QCOMPARE(mini.cellRect(0, 6).right(), 240 - 4 - 1);
        QCOMPARE(mini.dateAt(mini.cellRect(0, 0).center()), mini.gridStart());
        QVERIFY(!mini.dateAt(column.center()).isValid());

        // The number is painted in its column, light and dark.
        for (const char* mode : { "light", "dark" }) {
            fixture.state->theme()->setMode(QString::fromLatin1(mode));
            const QImage image = mini.grab().toImage();
            // A pixel just inside the column's corner serves as the background, and pixels that
            // differ from it count as ink. Widget coordinates index the image directly, which fits
            // a device pixel ratio of 1.
            const QColor background = image.pixelColor(column.left() + 1, column.top() + 1);
            int inked = 0;
            for (int y = column.top(); y <= column.bottom(); ++y)
                for (int x = column.left(); x <= column.right(); ++x)
                    inked += image.pixelColor(x, y) != background ? 1 : 0;
            QVERIFY2(inked > 10, mode);
        }
        // The screenshot name is fixed, so a single data row takes the picture.
        if (weekStart == 1) {
            mini.show();
            QVERIFY(saveScreenshots(
                fixture.state->theme(), &mini, QStringLiteral("views-minimonth-weeks")));
        }
        preferences->setBool(QStringLiteral("ui/showWeekNumbers"), false);
        QVERIFY(!mini.showsWeekNumbers());
        QCOMPARE(mini.cellRect(0, 0), before);
        preferences->setInt(QStringLiteral("ui/weekStartDay"), 1);
        fixture.state->setCurrentDate(QDate(2024, 5, 15));
    }

    void screenshots()
    {
        // A fixed "now" keeps the picture independent of the day of the run. 22 May also differs
        // from the current date, 15 May.
        Clock::setFixedNow(localTime(QDate(2024, 5, 22), QTime(10, 0)));
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        mini.show();
        QVERIFY(saveScreenshots(fixture.state->theme(), &mini, QStringLiteral("views-minimonth")));
        Clock::setFixedNow(std::nullopt);
    }
};

QTEST_MAIN(TestMiniMonth)
#include "tst_minimonth.moc"
