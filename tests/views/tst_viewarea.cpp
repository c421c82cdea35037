/*
 * Runs a ViewArea in a shown window on a fresh database and checks what the user sees against what
 * the application state holds. Each case, and each row of a table, gets its own ViewFixture and a
 * pinned clock from init. The case sets date, mode and horizon on the state and then calls
 * makeArea, so the area starts from stored values. Input goes in as clicks, keys, wheel events or
 * menu choices, and results are read back from AppState, the date label and the buttons. The area
 * is built on a raw pointer to the fixture's state, so cleanup takes the window down before the
 * fixture.
 */
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"
#include "views/DayView.h"
#include "views/MonthView.h"
#include "views/TimelineWidget.h"
#include "views/ViewArea.h"
#include "views/ViewFixture.h"
#include "views/ViewPipeline.h"
#include "views/WeekView.h"
#include "views/YearView.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// The view area on a real database: the date label of every mode, the steps
// of the arrows, the keys and the horizontal wheel, the horizon chip, the
// hidden count and the Calendar Groups menu.
namespace {

// A date inside its week for either week start used here: the week is May 13 to 19 from Monday and
// May 12 to 18 from Sunday.
const QDate kWednesday(2024, 5, 15);
const QString kCal = QStringLiteral("cal");
// The id that becomes active when the active group is deleted. While it is active the menu offers
// no delete entry.
const QString kAllCalendars = QStringLiteral("all-calendars");

// Answers the new-group form by storing a group named "Created".
struct GroupDialogs : RecordingDialogs
{
    // Stores the group without opening a form, so the menu entry can run to its end within the
    // simulated click. The id goes back to the caller, which makes that group active; an empty
    // string stands for a failed insert.
    QString newCalendarGroup(AppState* state, QWidget*) override
    {
        ViewDef view;
        view.id = QStringLiteral("created");
        view.name = QStringLiteral("Created");
        view.created_at = QDateTime::currentDateTimeUtc();
        view.updated_at = view.created_at;
        return state->views()->insert(view) ? view.id : QString();
    }
};

// A widget that records the wheel events that reach it.
class WheelTarget : public QWidget
{
public:
    // Stays unchanged when something on the application consumes the event first, which is how the
    // wheel cases tell a consumed event from one passed on.
    int received = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++received;
        event->accept();
    }
};

// Sends one wheel event to the middle of the target. The amounts are angle deltas, where 120 is
// one notch of a common mouse wheel and a negative dx moves the date forward. sendEvent runs the
// application's event filters before the target, so the view area can act on events meant for a
// widget of another window.
bool sendWheel(QWidget* target, int dx, int dy)
{
    const QPointF centre = QRectF(target->rect()).center();
    // The pixel delta stays empty and the scroll phase is none, as with a plain mouse wheel, so
    // the angle delta is the sole measure of the movement.
    QWheelEvent event(centre, target->mapToGlobal(centre), QPoint(), QPoint(dx, dy), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls init and cleanup around each
// data row, not just around each function. A row therefore starts with its own database and no
// leftover wheel sum, date or active group.
class TestViewArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void labelsAndSteps_data();
    void labelsAndSteps();
    void todayLabel();
    void modeToggles();
    void pagesBuiltWhenFirstShown();
    void horizonChip();
    void navigationTriangles();
    void horizontalWheel_data();
    void horizontalWheel();
    void wheelOverAnotherWindow();
    void keys_data();
    void keys();
    void lettersGoToTextFields_data();
    void lettersGoToTextFields();
    void hiddenCount_data();
    void hiddenCount();
    void groupsMenu();
    void deleteActiveGroup();
    void addGroupMakesItActive();

private:
    ViewArea* makeArea();
    // Finds the button by object name, so renaming one in the view area breaks the lookup. The
    // result is null when no such button exists, and the callers use it unchecked.
    QToolButton* button(const char* name) const
    {
        return m_area->findChild<QToolButton*>(QLatin1String(name));
    }
    QString label() const { return m_area->findChild<QLabel*>("dateLabel")->text(); }
    QStringList menuTexts(QMenu* menu) const;

    std::unique_ptr<ViewFixture> m_fixture;
    // Owns the view area through the parent link. It is a separate member from the fixture so that
    // cleanup can destroy it first.
    std::unique_ptr<QWidget> m_window;
    // Not owned. It points into the window's children and is set by makeArea, so it stays null
    // until a case calls that.
    ViewArea* m_area = nullptr;
};

// A failed check in here keeps the case from running at all. Monday is stored as the first day of
// the week because the expected week ranges depend on it; a case that wants another start
// overwrites the preference before it calls makeArea.
void TestViewArea::init()
{
    // Today lies far from the dates the cases show.
    Clock::setFixedNow(QDateTime(QDate(2031, 3, 3), QTime(10, 0), Qt::UTC));
    m_fixture = std::make_unique<ViewFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->addCalendar(kCal, QStringLiteral("#33aa55")));
    m_fixture->state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
}

// Undoes init in reverse: the window and the area in it go while the state they were given still
// exists, then the fixture, and last the clock is released from its fixed time.
void TestViewArea::cleanup()
{
    m_area = nullptr;
    m_window.reset();
    m_fixture.reset();
    Clock::setFixedNow(std::nullopt);
}

// Call this after the state has been set, since the cases check the first label and page against
// those values. The width of 1000 leaves room for the whole bar and a timeline.
ViewArea* TestViewArea::makeArea()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_area = new ViewArea(m_fixture->state.get(), m_window.get());
    layout->addWidget(m_area);
    m_window->resize(1000, 700);
    m_window->show();
    m_window->activateWindow();
    // Keys and focus need an active window. Failing to get one is only a warning here, because
    // cases that use clicks or wheel events can still pass without it.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the window did not become active");
    return m_area;
}

// Turns a menu into a list that can be compared in one step, with "---" in place of a separator so
// that its position is checked too.
QStringList TestViewArea::menuTexts(QMenu* menu) const
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

// Each row gives the label, the date after a plain click on next and the date after a Ctrl click.
// A week start of 1 is Monday and 7 is Sunday, as in Qt::DayOfWeek.
void TestViewArea::labelsAndSteps_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekStart");
    QTest::addColumn<int>("horizon");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QDate>("next");
    QTest::addColumn<QDate>("ctrlNext");

    QTest::newRow("week, Monday first") << "week" << kWednesday << 1 << 7 << "May 13 – 19, 2024"
                                        << QDate(2024, 5, 22) << QDate(2024, 5, 22);
    QTest::newRow("week, Sunday first") << "week" << kWednesday << 7 << 7 << "May 12 – 18, 2024"
                                        << QDate(2024, 5, 22) << QDate(2024, 5, 22);
    // December 31, 2024 is a Tuesday, so its week runs from December 30 to January 5. The label
    // names just the later year, and the step of seven days lands on January 7.
    QTest::newRow("week across the year")
        << "week" << QDate(2024, 12, 31) << 1 << 7 << "Dec 30 – Jan 5, 2025" << QDate(2025, 1, 7)
        << QDate(2025, 1, 7);
    // In this mode the range starts on the current date itself. A plain step moves by the horizon,
    // May 15 to May 20 for five days, and Ctrl moves by a single day.
    QTest::newRow("days, horizon 5") << "days" << kWednesday << 1 << 5 << "May 15 – 19, 2024"
                                     << QDate(2024, 5, 20) << QDate(2024, 5, 16);
    // The other way round from the days mode: a plain step is one day and Ctrl moves by seven, May
    // 30 to June 6. The label spans eight days, both ends included.
    QTest::newRow("grid across a month")
        << "grid" << QDate(2024, 5, 30) << 1 << 7 << "May 30 – Jun 6, 2024" << QDate(2024, 5, 31)
        << QDate(2024, 6, 6);
    // The 20th exists in both months, so a step forward and back returns to the same date. A start
    // on January 31 has no counterpart in February and could not be used for this round trip.
    QTest::newRow("month") << "month" << QDate(2024, 1, 20) << 1 << 7 << "January 2024"
                           << QDate(2024, 2, 20) << QDate(2024, 2, 20);
    QTest::newRow("year") << "year" << kWednesday << 1 << 7 << "2024" << QDate(2025, 5, 15)
                          << QDate(2025, 5, 15);
    QTest::newRow("day, not today") << "day" << kWednesday << 1 << 7 << "Wednesday, May 15, 2024"
                                    << QDate(2024, 5, 16) << QDate(2024, 5, 16);
    // A mode that names no view is shown and stepped like the day view, so this row expects the
    // same label and dates as the one before it.
    QTest::newRow("stored mode of no view")
        << "bogus" << kWednesday << 1 << 7 << "Wednesday, May 15, 2024" << QDate(2024, 5, 16)
        << QDate(2024, 5, 16);
}

// Checks that next and prev are exact inverses, first plain and then with Ctrl, and that the label
// ends where it began. The two pairs build on each other: the Ctrl click starts from the date that
// the plain pair restored.
void TestViewArea::labelsAndSteps()
{
    QFETCH(QString, mode);
    QFETCH(QDate, date);
    QFETCH(int, weekStart);
    QFETCH(int, horizon);
    QFETCH(QString, expected);
    QFETCH(QDate, next);
    QFETCH(QDate, ctrlNext);
    AppState* state = m_fixture->state.get();
    state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), weekStart);
    state->setWeekHorizon(horizon);
    state->setCurrentDate(date);
    state->setViewMode(mode);
    makeArea();
    QCOMPARE(label(), expected);
    if (mode == QLatin1String("days"))
        QCOMPARE(button("horizonChip")->text(), QStringLiteral("%1d").arg(horizon));
    // The test is made relative to the area, so it asks whether the chip itself was hidden and
    // does not depend on the window being on screen.
    QCOMPARE(button("horizonChip")->isVisibleTo(m_area), mode == QLatin1String("days"));

    QTest::mouseClick(button("nextButton"), Qt::LeftButton);
    QCOMPARE(state->currentDate(), next);
    QTest::mouseClick(button("prevButton"), Qt::LeftButton);
    QCOMPARE(state->currentDate(), date);
    QTest::mouseClick(button("nextButton"), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(state->currentDate(), ctrlNext);
    QTest::mouseClick(button("prevButton"), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(state->currentDate(), date);
    QCOMPARE(label(), expected);
}

void TestViewArea::todayLabel()
{
    // Replaces the day set by init before the area is built. Ten o'clock UTC is on the same date
    // in zones from ten hours behind to just under fourteen ahead, so the result does not hang on
    // the machine's zone.
    Clock::setFixedNow(QDateTime(kWednesday, QTime(10, 0), Qt::UTC));
    AppState* state = m_fixture->state.get();
    state->setCurrentDate(QDate(2024, 3, 1));
    state->setViewMode(QStringLiteral("day"));
    makeArea();
    QCOMPARE(label(), QStringLiteral("Friday, March 1, 2024"));
    // The Today button brings the date back and leaves the mode.
    QTest::mouseClick(button("todayButton"), Qt::LeftButton);
    QCOMPARE(state->currentDate(), kWednesday);
    QCOMPARE(label(), QStringLiteral("Today · Wednesday, May 15, 2024"));
    QCOMPARE(state->viewMode(), QStringLiteral("day"));
}

void TestViewArea::modeToggles()
{
    AppState* state = m_fixture->state.get();
    // A mode name that ends up as "week": after the area is built, both the shown page and the
    // state's mode say so. The same holds below for "list", set while the area is already there.
    state->setViewMode(QStringLiteral("agenda"));
    makeArea();
    QCOMPARE(m_area->stack()->currentIndex(), 1);
    QCOMPARE(state->viewMode(), QStringLiteral("week"));

    struct Toggle
    {
        const char* name;
        const char* mode;
        int page;
    };
    // The page numbers are the fixed positions in the stack. They follow the buttons, not the
    // digit keys: key 2 opens the days view on page 2, while key 3 opens the week on page 1.
    for (const Toggle& toggle : { Toggle { "dayButton", "day", 0 }, { "weekButton", "week", 1 },
             { "daysButton", "days", 2 }, { "gridButton", "grid", 3 },
             { "monthButton", "month", 4 }, { "yearButton", "year", 5 } }) {
        QTest::mouseClick(button(toggle.name), Qt::LeftButton);
        QCOMPARE(state->viewMode(), QLatin1String(toggle.mode));
        QCOMPARE(m_area->stack()->currentIndex(), toggle.page);
        // Counts over the buttons whose object names end in "Button", which leaves the horizon
        // chip out. One checked button means the toggles exclude each other after each change.
        int checked = 0;
        for (QToolButton* other : m_area->findChildren<QToolButton*>()) {
            if (other->objectName().endsWith(QLatin1String("Button")) && other->isChecked())
                ++checked;
        }
        QCOMPARE(checked, 1);
        // The toggle of the shown mode stays checked when clicked again.
        QTest::mouseClick(button(toggle.name), Qt::LeftButton);
        QVERIFY(button(toggle.name)->isChecked());
    }
    state->setViewMode(QStringLiteral("list"));
    QCOMPARE(state->viewMode(), QStringLiteral("week"));
    QVERIFY(button("weekButton")->isChecked());
}

// A start builds only the stored mode's page, the view area being as wide
// as a timeline from the start; every other one is built on its first show
// with the date of that moment, and works as if it had always been there.
void TestViewArea::pagesBuiltWhenFirstShown()
{
    AppState* state = m_fixture->state.get();
    state->setViewMode(QStringLiteral("week"));
    state->setCurrentDate(kWednesday);
    makeArea();
    QCOMPARE(m_area->findChildren<DayView*>().size(), 0);
    QCOMPARE(m_area->findChildren<MonthView*>().size(), 0);
    QCOMPARE(m_area->findChildren<WeekView*>().size(), 1);
    QCOMPARE(m_area->findChildren<YearView*>().size(), 0);
    // The area demands a timeline's width even before other pages exist, and the stack's own
    // minimum fits within it, so building a page later does not force the window wider.
    QVERIFY(m_area->minimumWidth() > TimelineWidget::kMinimumWidth);
    QVERIFY(m_area->stack()->minimumSizeHint().width() <= m_area->minimumWidth());

    // The date moves while the month page does not exist yet.
    state->setCurrentDate(QDate(2024, 11, 4));
    // Key 5 shows the month page for the first time. Had the page been given the date from the
    // start of the area, it would show May, not November 2024.
    QTest::keyClick(m_window.get(), Qt::Key_5);
    QCOMPARE(m_area->stack()->currentIndex(), 4);
    QCOMPARE(m_area->stack()->currentWidget(), m_area->monthView());
    QCOMPARE(m_area->monthView()->anchorDate(), QDate(2024, 11, 4));
    QCOMPARE(label(), QStringLiteral("November 2024"));
    // A day picked in the year opens the day page, built then with that day.
    Q_EMIT m_area->yearView()->dayActivated(QDate(2024, 2, 29));
    // The signal is emitted by hand in place of a click on a day. It must change the mode and the
    // date together, so that the new day page starts on February 29.
    QCOMPARE(state->viewMode(), QStringLiteral("day"));
    QCOMPARE(m_area->stack()->currentWidget(), m_area->dayView());
    QCOMPARE(m_area->dayView()->date(), QDate(2024, 2, 29));
    QCOMPARE(label(), QStringLiteral("Thursday, February 29, 2024"));
    // A page asked for before it is shown is built hidden, with the date.
    QCOMPARE(m_area->daysView()->anchorDate(), QDate(2024, 2, 29));
    QVERIFY(!m_area->daysView()->isVisible());
    // This case did not ask for the grid page, yet the stack still counts six. Page numbers
    // therefore mean the same thing whether or not a page has been built.
    QCOMPARE(m_area->stack()->count(), 6);
}

void TestViewArea::horizonChip()
{
    AppState* state = m_fixture->state.get();
    state->setCurrentDate(kWednesday);
    state->setViewMode(QStringLiteral("days"));
    makeArea();
    QToolButton* chip = button("horizonChip");
    QCOMPARE(chip->text(), QStringLiteral("7d"));
    // The chip is outlined in the border colour of the theme shown.
    for (const char* mode : { "dark", "light" }) {
        state->theme()->setMode(QString::fromLatin1(mode));
        // Lets posted events, such as restyling and repainting after the theme change, run before
        // the picture is taken.
        QCoreApplication::processEvents();
        const QImage shot = chip->grab().toImage();
        // The pixel lies on the left edge at half height, away from the corners, where the outline
        // must show. Comparing rgb() values ignores transparency.
        QCOMPARE(shot.pixelColor(0, shot.height() / 2).rgb(), Theme::border().rgb());
    }
    QStringList entries;
    // The choice has to be arranged before the click, because the entries, the horizon and the
    // label are compared as soon as the click returns. Ten days from May 15 end on May 24, both
    // ends included.
    chooseNextMenuEntry(QStringLiteral("10 days"), &entries);
    QTest::mouseClick(chip, Qt::LeftButton);
    QCOMPARE(entries, QStringList({ "3 days", "5 days", "7 days", "10 days", "14 days" }));
    QCOMPARE(state->weekHorizon(), 10);
    QCOMPARE(chip->text(), QStringLiteral("10d"));
    QCOMPARE(label(), QStringLiteral("May 15 – 24, 2024"));
    int checked = 0;
    for (const QAction* action : chip->menu()->actions()) {
        if (action->isChecked()) {
            ++checked;
            QCOMPARE(action->data().toInt(), 10);
        }
    }
    QCOMPARE(checked, 1);

    // From another mode the chip changes the horizon and leaves the mode.
    QTest::mouseClick(button("weekButton"), Qt::LeftButton);
    // The chip is hidden outside the days mode, so its first entry, 3 days, is triggered directly
    // instead of through a click.
    chip->menu()->actions().at(0)->trigger();
    QCOMPARE(state->weekHorizon(), 3);
    QCOMPARE(state->viewMode(), QStringLiteral("week"));
}

// The previous and next buttons keep their triangle texts and show them as
// triangles drawn in the theme's text colour, pointing their way.
void TestViewArea::navigationTriangles()
{
    makeArea();
    QCOMPARE(button("prevButton")->text(), QStringLiteral("\u25C0"));
    QCOMPARE(button("nextButton")->text(), QStringLiteral("\u25B6"));
    for (const char* mode : { "dark", "light" }) {
        m_fixture->state->theme()->setMode(QString::fromLatin1(mode));
        QCoreApplication::processEvents();
        // Read again for each theme, since a colour kept from the dark theme would not match the
        // light one.
        const QRgb text = m_area->palette().color(QPalette::WindowText).rgb();
        for (const char* name : { "prevButton", "nextButton" }) {
            const QImage shot = button(name)->grab().toImage();
            const QPoint centre(shot.width() / 2, shot.height() / 2);
            QCOMPARE(shot.pixelColor(centre).rgb(), text);
            // Near the base the triangle is taller than near its tip.
            const auto inked = [&shot, text](int x) {
                // Counts the pixels of one column that have exactly the text colour. Blended
                // pixels on a smoothed edge do not count, so the figure is the solid height of the
                // triangle there.
                int count = 0;
                for (int y = 0; y < shot.height(); ++y)
                    count += shot.pixel(x, y) == text;
                return count;
            };
            // Four pixels to either side of the centre are enough to see the slope: the previous
            // triangle has its tip on the left, so its left column is shorter, and the next
            // triangle is the mirror image.
            const int left = inked(centre.x() - 4);
            const int right = inked(centre.x() + 4);
            QVERIFY2(qstrcmp(name, "prevButton") == 0 ? left < right : left > right, name);
        }
    }
}

// A step takes a sum of 240, two notches. A single -120 is consumed without moving the date, the
// second one completes the step, and one event of -480 makes two steps at once.
void TestViewArea::horizontalWheel_data()
{
    QTest::addColumn<QList<QPoint>>("deltas");
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<bool>>("consumed");
    QTest::newRow("two notches left step forward once")
        << QList<QPoint> { { -120, 0 }, { -120, 0 } } << 1 << QList<bool> { true, true };
    QTest::newRow("a change of direction resets the sum")
        << QList<QPoint> { { 120, 0 }, { -120, 0 } } << 0 << QList<bool> { true, true };
    QTest::newRow("two notches right step back once")
        << QList<QPoint> { { 120, 0 }, { 120, 0 } } << -1 << QList<bool> { true, true };
    QTest::newRow("one long scroll takes two steps")
        << QList<QPoint> { { -480, 0 } } << 2 << QList<bool> { true };
    // Here 60 across is less than 100 down, so the event goes to the widget and adds no step. With
    // equal amounts, as in the last row, the event belongs to the date.
    QTest::newRow("mostly vertical passes to the widget")
        << QList<QPoint> { { 60, 100 } } << 0 << QList<bool> { false };
    QTest::newRow("vertical only passes")
        << QList<QPoint> { { 0, -120 } } << 0 << QList<bool> { false };
    QTest::newRow("equal magnitudes count as horizontal")
        << QList<QPoint> { { -120, 120 }, { -120, 120 } } << 1 << QList<bool> { true, true };
}

void TestViewArea::horizontalWheel()
{
    QFETCH(QList<QPoint>, deltas);
    QFETCH(int, days);
    QFETCH(QList<bool>, consumed);
    AppState* state = m_fixture->state.get();
    state->setCurrentDate(kWednesday);
    state->setViewMode(QStringLiteral("day"));
    makeArea();
    // A window of its own, unrelated to the view area. The area can see these events just by
    // watching the whole application.
    WheelTarget target;
    target.resize(200, 200);
    target.show();
    int expectedReceived = 0;
    for (int i = 0; i < deltas.size(); ++i) {
        const int before = target.received;
        sendWheel(&target, deltas.at(i).x(), deltas.at(i).y());
        // Checked event by event, because a first notch must already be consumed although the date
        // has not moved yet.
        QCOMPARE(target.received > before, !consumed.at(i));
        expectedReceived += consumed.at(i) ? 0 : 1;
    }
    QCOMPARE(target.received, expectedReceived);
    QCOMPARE(state->currentDate(), kWednesday.addDays(days));
}

void TestViewArea::wheelOverAnotherWindow()
{
    AppState* state = m_fixture->state.get();
    state->setCurrentDate(kWednesday);
    state->setViewMode(QStringLiteral("week"));
    makeArea();
    // Shown without being modal. The wheel over its text field still moves the week behind it by
    // seven days after two notches.
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    sendWheel(edit, -120, 0);
    sendWheel(edit, -120, 0);
    QCOMPARE(state->currentDate(), kWednesday.addDays(7));
}

// Each row starts on May 15, 2024 with a horizon of 7 and gives the date, mode and horizon after
// the keys. J and K step by the view shown, H and L by seven days in the day and year rows alike,
// and Shift with J or K by a month.
void TestViewArea::keys_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("afterMode");
    QTest::addColumn<int>("horizon");

    const QDate d = kWednesday;
    QTest::newRow("t in another month")
        << "month" << QKeySequence("T") << QDate(2031, 3, 3) << "month" << 7;
    QTest::newRow("j in week") << "week" << QKeySequence("J") << d.addDays(7) << "week" << 7;
    QTest::newRow("k in month") << "month" << QKeySequence("K") << d.addMonths(-1) << "month" << 7;
    QTest::newRow("h in day") << "day" << QKeySequence("H") << d.addDays(-7) << "day" << 7;
    QTest::newRow("l in year") << "year" << QKeySequence("L") << d.addDays(7) << "year" << 7;
    QTest::newRow("Shift+J") << "day" << QKeySequence("Shift+J") << d.addMonths(1) << "day" << 7;
    QTest::newRow("Shift+K") << "week" << QKeySequence("Shift+K") << d.addMonths(-1) << "week" << 7;
    const char* modes[] = { "day", "days", "week", "grid", "month", "year" };
    // Digits 1 to 6 pick the modes in this order and leave the date alone. The first row starts
    // from the year because starting from the day would prove nothing for key 1.
    for (int n = 0; n < 6; ++n) {
        QTest::addRow("%d", n + 1) << (n == 0 ? "year" : "day")
                                   << QKeySequence(QString::number(n + 1)) << d << modes[n] << 7;
    }
    // Ctrl+Shift with 1 to 5 sets the horizon and also switches to the days mode: digit 4 gives
    // ten days. The key codes of the digits are consecutive, which the sum relies on.
    const int horizons[] = { 3, 5, 7, 10, 14 };
    for (int n = 0; n < 5; ++n) {
        QTest::addRow("Ctrl+Shift+%d", n + 1)
            << "week" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_1 + n)) << d << "days"
            << horizons[n];
    }
}

void TestViewArea::keys()
{
    QFETCH(QString, mode);
    QFETCH(QKeySequence, keys);
    QFETCH(QDate, date);
    QFETCH(QString, afterMode);
    QFETCH(int, horizon);
    AppState* state = m_fixture->state.get();
    state->setCurrentDate(kWednesday);
    state->setViewMode(mode);
    makeArea();
    QTest::keySequence(m_window.get(), keys);
    QCOMPARE(state->currentDate(), date);
    QCOMPARE(state->viewMode(), afterMode);
    QCOMPARE(state->weekHorizon(), horizon);
}

void TestViewArea::lettersGoToTextFields_data()
{
    QTest::addColumn<bool>("spinBox");
    QTest::newRow("line edit") << false;
    QTest::newRow("spin box") << true;
}

void TestViewArea::lettersGoToTextFields()
{
    QFETCH(bool, spinBox);
    AppState* state = m_fixture->state.get();
    state->setCurrentDate(kWednesday);
    state->setViewMode(QStringLiteral("week"));
    makeArea();
    QWidget* field = nullptr;
    if (spinBox) {
        auto* box = new QSpinBox(m_window.get());
        box->setRange(0, 999);
        box->setValue(5);
        field = box;
    } else {
        field = new QLineEdit(m_window.get());
    }
    // The field joins the same window as the view area, where the single-letter shortcuts are
    // active and could take the keys from it.
    m_window->layout()->addWidget(field);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // With the old 5 selected, typing replaces it and the value becomes 12. Without the selection
    // the new digits would be added to the 5.
    if (spinBox)
        static_cast<QSpinBox*>(field)->selectAll();
    QTest::keyClicks(field, spinBox ? QStringLiteral("12") : QStringLiteral("tjk1h"));
    QCOMPARE(state->currentDate(), kWednesday);
    QCOMPARE(state->viewMode(), QStringLiteral("week"));
    if (spinBox)
        QCOMPARE(static_cast<QSpinBox*>(field)->value(), 12);
    else
        QCOMPARE(static_cast<QLineEdit*>(field)->text(), QStringLiteral("tjk1h"));
}

// In weeks from Monday, May's grid begins on April 29 and its 42 days end on June 9. That takes in
// June 2 but not September 1, hence 3 for the month.
void TestViewArea::hiddenCount_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("hidden");
    // Hidden events on May 15 and 16, June 2 (in May's month grid) and
    // September 1; the year counts May's grid only.
    QTest::newRow("day") << "day" << 1;
    QTest::newRow("days of 2") << "days" << 2;
    QTest::newRow("week") << "week" << 2;
    QTest::newRow("month") << "month" << 3;
    QTest::newRow("year counts the month grid") << "year" << 3;
}

void TestViewArea::hiddenCount()
{
    QFETCH(QString, mode);
    QFETCH(int, hidden);
    AppState* state = m_fixture->state.get();
    for (const QDate day :
        { kWednesday, kWednesday.addDays(1), QDate(2024, 6, 2), QDate(2024, 9, 1) })
        QVERIFY(m_fixture->addTimed(QStringLiteral("Secret %1").arg(day.toString(Qt::ISODate)),
            kCal, localTime(day, QTime(9, 0)), 60));
    QVERIFY(m_fixture->addTimed(
        QStringLiteral("Shown"), kCal, localTime(kWednesday, QTime(11, 0)), 60));
    // The pattern meets the four titles that begin with "Secret" and leaves "Shown" visible, so
    // the expected numbers count matches and not all events.
    FilterRule rule;
    rule.id = QStringLiteral("secret");
    rule.name = QStringLiteral("Secret");
    rule.type = QString::fromLatin1(FilterType::Pattern);
    rule.conditions = QStringLiteral(R"({"runtimeType":"pattern","titleContains":["Secret"]})");
    rule.created_at = QDateTime::currentDateTimeUtc();
    rule.updated_at = rule.created_at;
    QVERIFY(state->filterRules()->insert(rule));
    // A horizon of two days makes the days row cover May 15 and 16. The menu does not offer this
    // value, but the state takes it.
    state->setWeekHorizon(2);
    state->setCurrentDate(kWednesday);
    state->setViewMode(mode);
    makeArea();
    QTRY_COMPARE(state->filterHiddenCount(), hidden);

    // A rule that only dims hides nothing; made a hiding rule again, it counts.
    rule.action = QString::fromLatin1(FilterAction::Dim);
    QVERIFY(state->filterRules()->update(rule));
    QTRY_COMPARE(state->filterHiddenCount(), 0);
    rule.action = QString::fromLatin1(FilterAction::Hide);
    QVERIFY(state->filterRules()->update(rule));
    QTRY_COMPARE(state->filterHiddenCount(), hidden);

    // A group of no calendar hides nothing.
    QVERIFY(m_fixture->addView(QStringLiteral("none"), QStringLiteral("[\"gone\"]")));
    state->setActiveViewId(QStringLiteral("none"));
    // Compared at once, without waiting: the count must be right when setActiveViewId returns.
    // After a rule change the checks above allow for a delay.
    QCOMPARE(state->filterHiddenCount(), 0);
    state->setActiveViewId(QStringLiteral("missing"));
    QCOMPARE(state->filterHiddenCount(), 0);
}

void TestViewArea::groupsMenu()
{
    AppState* state = m_fixture->state.get();
    ViewDef work;
    work.id = QStringLiteral("work");
    work.name = QStringLiteral("Work");
    work.color = QStringLiteral("#ff8800");
    work.sort_order = 1;
    work.created_at = QDateTime::currentDateTimeUtc();
    work.updated_at = work.created_at;
    QVERIFY(state->views()->insert(work));
    ViewDef plain;
    plain.id = QStringLiteral("plain");
    plain.name = QStringLiteral("Plain");
    plain.sort_order = 2;
    plain.created_at = work.created_at;
    plain.updated_at = work.created_at;
    QVERIFY(state->views()->insert(plain));
    state->setActiveViewId(work.id);
    makeArea();
    QToolButton* groups = button("viewsButton");
    QCOMPARE(groups->text(), QStringLiteral("Work"));
    // The centre of a 14 by 14 icon is inside the dot, so its pixel is the plain group colour
    // without a smoothed edge.
    QCOMPARE(groups->icon().pixmap(14, 14).toImage().pixelColor(7, 7), QColor("#ff8800"));
    QMenu* menu = groups->menu();
    QCOMPARE(menuTexts(menu),
        QStringList({ "All Calendars", "Work", "Plain", "---", "Add Calendar Group…",
            "Edit Current Group…", "Delete Current Group" }));
    QVERIFY(menu->actions().at(1)->isChecked());
    QVERIFY(!menu->actions().at(0)->isChecked());
    QVERIFY(menu->actions().at(2)->icon().isNull());
    QVERIFY(!menu->actions().at(1)->icon().isNull());

    // Choosing a group from the menu makes it active; an empty colour shows the grey dot.
    chooseNextMenuEntry(QStringLiteral("Plain"));
    QTest::mouseClick(groups, Qt::LeftButton);
    QCOMPARE(state->activeViewId(), QStringLiteral("plain"));
    QCOMPARE(groups->text(), QStringLiteral("Plain"));
    QCOMPARE(groups->icon().pixmap(14, 14).toImage().pixelColor(7, 7), QColor("#9aa0a6"));

    state->setActiveViewId(kAllCalendars);
    // Entry 4 is the first after the separator. "All Calendars" can be edited but not deleted, and
    // an id that matches no group leaves just the entry that adds one.
    QCOMPARE(menuTexts(groups->menu()).mid(4),
        QStringList({ "Add Calendar Group…", "Edit Current Group…" }));

    // An active id of no stored group.
    state->setActiveViewId(QStringLiteral("elsewhere"));
    QCOMPARE(groups->text(), QStringLiteral("All Calendars"));
    QCOMPARE(menuTexts(groups->menu()).mid(4), QStringList({ "Add Calendar Group…" }));
    for (const QAction* action : groups->menu()->actions())
        QVERIFY(!action->isChecked());
}

void TestViewArea::deleteActiveGroup()
{
    AppState* state = m_fixture->state.get();
    QVERIFY(m_fixture->addCalendar(QStringLiteral("other"), QStringLiteral("#123456")));
    QVERIFY(m_fixture->addView(QStringLiteral("work"), QStringLiteral("[\"cal\"]")));
    state->setActiveViewId(QStringLiteral("work"));
    state->setCurrentDate(kWednesday);
    makeArea();
    QToolButton* groups = button("viewsButton");

    // Declining deletes nothing.
    answerNextMessageBox(QMessageBox::No);
    // Both answers are set up before the click, since the menu choice opens the message box while
    // the click is still running.
    chooseNextMenuEntry(QStringLiteral("Delete Current Group"));
    QTest::mouseClick(groups, Qt::LeftButton);
    QVERIFY(state->views()->getById(QStringLiteral("work"))->deleted_at == std::nullopt);

    QString question;
    answerNextMessageBox(QMessageBox::Yes, &question);
    chooseNextMenuEntry(QStringLiteral("Delete Current Group"));
    QTest::mouseClick(groups, Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("Delete \"work\"? You can recreate it later."));
    // The row can still be fetched by its id after the deletion, now with a time in deleted_at.
    // That is why the test reads this field instead of expecting no result.
    QVERIFY(state->views()->getById(QStringLiteral("work"))->deleted_at.has_value());
    QCOMPARE(state->activeViewId(), kAllCalendars);
    QCOMPARE(groups->text(), QStringLiteral("All Calendars"));
    QList<QString> visible;
    for (const Calendar& calendar : state->calendars()->getAll())
        visible.append(calendar.id);
    // Two calendars were added by this test and the third comes with the database. With the
    // deleted group gone, the pipeline must read all three, in the repository's order.
    QCOMPARE(visible.size(), 3);
    QCOMPARE(ViewPipeline::resolveActiveCalendarIds(state), visible);
}

void TestViewArea::addGroupMakesItActive()
{
    GroupDialogs dialogs;
    m_fixture->state->setDialogs(&dialogs);
    makeArea();
    chooseNextMenuEntry(QStringLiteral("Add Calendar Group…"));
    QTest::mouseClick(button("viewsButton"), Qt::LeftButton);
    QCOMPARE(m_fixture->state->activeViewId(), QStringLiteral("created"));
    QCOMPARE(button("viewsButton")->text(), QStringLiteral("Created"));
    // The state lives on until cleanup, while the local dialogs end with this function, so the
    // state is pointed back to the fixture's own.
    m_fixture->state->setDialogs(&m_fixture->dialogs);
}

QTEST_MAIN(TestViewArea)
#include "tst_viewarea.moc"
