/*
 * Drives a real MainWindow with synthetic keys, mouse presses and direct calls, then checks the
 * widgets, the stored preferences and the state hub behind them. Qt Test runs init() before each
 * test function or data row: it starts a new ViewFixture with one calendar, and a test prepares
 * preferences, events and the date on it before makeWindow() builds the window. The window works
 * on the fixture's state through a raw pointer, so cleanup() destroys it first. A modal dialog
 * blocks the call that opens it, so its answer is armed beforehand, with whenModal() or the
 * ModalAnswers helpers. The account tests replace the fixture with one started against a local
 * HTTP service.
 */
#include "model/Clock.h"
#include "model/UndoStack.h"
#include "platform/orvoaccount/AccountScreen.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "storage/PreferencesRepository.h"
#include "support/FakeAccountService.h"
#include "support/FakeCloud.h"
#include "support/LocalHttpServer.h"
#include "support/MemorySecretStore.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/MergeCalendarsDialog.h"
#include "ui/window/KeyboardHelpDialog.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WelcomeDialog.h"
#include "views/ViewArea.h"
#include "views/WeekView.h"
#include "views/ViewFixture.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextDocumentFragment>

#include <functional>
#include <memory>

// The main window on a real database: the empty state, the panes and their
// toggles, the saved layout and the screen bound, the window keys and every
// key the keyboard help lists, the mouse Back button, closing, the first
// launch, the account entries and the commands of the shell.
namespace {

// A midweek date, so that tests can step from it: two days back is Monday 13 May, three days on is
// Saturday 18 May.
const QDate kWednesday(2024, 5, 15);
// The id of the calendar that init() adds; tests which start a second fixture do not get it there.
const QString kCal = QStringLiteral("cal");

// Runs `answer` on the next modal dialog of type T once it is up, without
// waiting in the event loop that runs it.
template<typename T> void whenModal(std::function<void(T*)> answer)
{
    // The function sits behind a shared pointer that it captures itself, because it has to hand
    // itself to the next timer after whenModal() has returned.
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [answer, attempt] {
        // The cast gives null both when no modal dialog is up and when the modal one is of another
        // type; either way it looks again 10 ms later. The number of tries has no limit, so a
        // dialog that does not come is caught by the caller's own QTRY_ check.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            answer(dialog);
        else
            QTimer::singleShot(10, *attempt);
    };
    // The first look waits for the next turn of an event loop, which may be the dialog's own. That
    // is why whenModal() is called before the step that opens the dialog.
    QTimer::singleShot(0, *attempt);
}

// The key sequences a row of the keyboard help names, one binding a line:
// "j / k" is J and K,
// "J / K" is Shift+J and Shift+K, "1 – 6" each of 1 to 6, "Ctrl+1 – Ctrl+9"
// each of Ctrl+1 to Ctrl+9, and the days-horizon row its five keys.
QList<QKeySequence> keysOf(const QString& keys, const QString& description)
{
    QList<QKeySequence> sequences;
    // Turns one key text into a sequence. For a single letter the case carries the Shift: "j"
    // becomes J and "J" becomes Shift+J, while QKeySequence alone would read both as the plain
    // key. Anything else, such as "5" or "Ctrl+[", is parsed as native text.
    const auto single = [](const QString& text) {
        if (text.size() == 1 && text.at(0).isLetter())
            return QKeySequence(
                text.at(0).isUpper() ? QStringLiteral("Shift+") + text : text.toUpper());
        return QKeySequence::fromString(text, QKeySequence::NativeText);
    };
    QStringList parts;
    // The separator includes its spaces, so a line made of "/" alone stands for the slash key and
    // is not taken apart.
    for (const QString& line : keys.split(u'\n'))
        parts += line == QLatin1String("/") ? QStringList { line }
                                            : line.split(QStringLiteral(" / "));
    for (const QString& part : std::as_const(parts)) {
        // The range mark is an en dash between spaces, as the card prints it; a hyphen would not
        // match, and the text would go on as one key.
        const QStringList range = part.split(QStringLiteral(" – "));
        if (range.size() == 2) {
            // The ends of a range differ in their last character, and what stands before it is the
            // prefix. "Ctrl+1 – Ctrl+9" gives the prefix "Ctrl+" and the characters 1 to 9, so
            // nine sequences; "1 – 6" gives an empty prefix and six.
            const QString prefix = range.at(0).chopped(1);
            for (QChar n = range.at(0).back(); n <= range.at(1).back(); n = QChar(n.unicode() + 1))
                sequences.append(single(prefix + n));
        } else if (description.contains(QStringLiteral("(1 – 5)"))) {
            // Here the range stands in the description and the last character of the key text is a
            // placeholder: it is cut off and the digits 1 to 5 take its place in turn.
            for (int n = 1; n <= 5; ++n)
                sequences.append(single(part.chopped(1) + QString::number(n)));
        } else {
            sequences.append(single(part));
        }
    }
    return sequences;
}

// One row of the help card as plain text: the title it stands under, its keys with one binding a
// line, and what they do. keysOf() needs both the keys and the description to work out the
// sequences.
struct HelpRow
{
    QString group;
    QString keys;
    QString description;
};

// The rows of the card as it shows them, with the group each belongs to.
QList<HelpRow> helpRows(KeyboardHelpDialog& dialog)
{
    QList<HelpRow> rows;
    QString group;
    // Relies on how the card is built: a scroll area whose inner widget has a vertical layout of
    // title labels and form layouts. With another kind of layout the cast gives null, the loop
    // does not run and the list comes back empty.
    auto* layout = qobject_cast<QVBoxLayout*>(dialog.findChild<QScrollArea*>()->widget()->layout());
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // A title holds for the rows that follow it until the next label replaces it.
        if (auto* title = qobject_cast<QLabel*>(item->widget()))
            group = title->text();
        // An item that holds a widget has no layout, so the cast gives null and the row loop is
        // skipped.
        auto* form = qobject_cast<QFormLayout*>(item->layout());
        for (int row = 0; form && row < form->rowCount(); ++row) {
            const auto* keys
                = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            const auto* text
                = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            // The keys label holds rich text. Reading it through a document fragment drops the
            // markup and turns its line breaks into the newlines on which keysOf() splits.
            rows.append({ group, QTextDocumentFragment::fromHtml(keys->text()).toPlainText(),
                text->text() });
        }
    }
    return rows;
}

} // namespace

// The test object. Qt Test calls the private slots as tests in the order of their declaration, and
// a slot whose name ends in _data supplies the rows for the test of the same name. What one test
// shares with its helpers is the fixture and the window, both renewed for every test or row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyStateFollowsCalendars();
    void emptyStateKeepsTheColumns();
    void quickAddCommand_data();
    void quickAddCommand();
    void paneToggles();
    void panesStartAsStored();
    void oversizedGeometryIsBounded();
    void layoutRoundTrip();
    void groupKeys_data();
    void groupKeys();
    void undoFromAnyWindow();
    void mouseBackAndForwardOverADialog();
    void closeWithoutATray();
    void welcomeOnce_data();
    void welcomeOnce();
    void signedInStart();
    void signInAsAnotherUserAsksFirst();
    void calendarsOfOneNameWaitForTheUser();
    void focusEvent_data();
    void focusEvent();
    void helpCard();
    void everyHelpKeyFires();
    void helpFitsTheScreen();
    void smallScreenKeepsTheColumns();
    void screenshots();

private:
    // Builds, shows and activates a window on the current fixture. m_window keeps the ownership,
    // so the returned pointer is good until the next call or cleanup().
    MainWindow* makeWindow();
    // Finds an action by its exact text, with the "&" of the mnemonic and the "…" included. It
    // gives null when none matches, and callers use the result unchecked, so a renamed menu entry
    // has to be renamed here too.
    QAction* action(const QString& text) const;
    // Reads the window's status bar, so makeWindow() must have run.
    QString status() const { return m_window->statusBar()->currentMessage(); }
    // A new state hub whose account client talks to `service`.
    bool startWithService(const FakeAccountService& service);

    // Declared before the window, so that even without cleanup() the members would go in the right
    // order: the window first, then the state it points to.
    std::unique_ptr<ViewFixture> m_fixture;
    std::unique_ptr<MainWindow> m_window;
};

// A failed check in init() makes Qt Test pass over the test function, so the tests can take a
// started fixture and its calendar for granted.
void TestMainWindow::init()
{
    m_fixture = std::make_unique<ViewFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->addCalendar(kCal, QStringLiteral("#33aa55")));
}

void TestMainWindow::cleanup()
{
    // The window goes before the fixture, since its destructor may still reach the state hub.
    m_window.reset();
    m_fixture.reset();
    // The fixed time belongs to the whole process, not to a fixture: left set, it would stop the
    // clock for the tests that follow.
    Clock::setFixedNow(std::nullopt);
}

MainWindow* TestMainWindow::makeWindow()
{
    // The new window is built before the assignment destroys the old one. A test that calls this
    // twice has two windows for a moment, and the second starts from the preferences as they are
    // by then.
    m_window = std::make_unique<MainWindow>(m_fixture->state.get());
    m_window->show();
    // Window shortcuts answer only in the active window, so the key tests depend on this step. A
    // failure to activate is just a warning here, because tests that send no keys can still pass.
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the window did not become active");
    return m_window.get();
}

QAction* TestMainWindow::action(const QString& text) const
{
    // The search covers the whole object tree below the window, so it finds actions in menus and
    // in nested widgets alike; the first match wins.
    for (QAction* candidate : m_window->findChildren<QAction*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

void TestMainWindow::emptyStateFollowsCalendars()
{
    AppState* state = m_fixture->state.get();
    // Removed before the window exists, so this part checks the state the window starts in; the
    // calendar added further down checks the change while it is open.
    for (const Calendar& calendar : state->calendars()->getAll())
        QVERIFY(state->calendars()->remove(calendar.id));
    makeWindow();
    // The view area is one page of a stack, reached here as its parent: index 0 is the empty-state
    // page and index 1 the views.
    auto* centre = qobject_cast<QStackedWidget*>(m_window->viewArea()->parentWidget());
    QVERIFY(centre);
    QCOMPARE(centre->currentIndex(), 0);
    QVERIFY(centre->currentWidget()->findChild<QPushButton*>("addAccountButton")->isVisible());
    QVERIFY(!action(QStringLiteral("&New Event…"))->isEnabled());
    // Ctrl+N does nothing while there is no calendar.
    ModalAnswers::Closer closer;
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    // That nothing opens cannot be awaited as a condition, so the test gives a dialog 100 ms to
    // appear before it looks at the closer's list.
    QTest::qWait(100);
    QVERIFY(closer.closed.isEmpty());
    QVERIFY(saveScreenshots(state->theme(), m_window.get(), QStringLiteral("mainwindow-empty")));

    QVERIFY(m_fixture->addCalendar(QStringLiteral("first"), QStringLiteral("#224488")));
    // The window may follow the new calendar through the event loop, so the page is polled, not
    // read once.
    QTRY_COMPARE(centre->currentIndex(), 1);
    QVERIFY(action(QStringLiteral("&New Event…"))->isEnabled());
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    // The closer notes the class name of the modal dialog it closes, and closing it lets the test
    // go on after Ctrl+N.
    QTRY_COMPARE(closer.closed, QStringList({ "EventFormDialog" }));
}

// The empty-state page, built when the last calendar goes, takes the centre
// as it is: the sidebar and the panes keep their widths.
void TestMainWindow::emptyStateKeepsTheColumns()
{
    makeWindow();
    auto* splitter = qobject_cast<QSplitter*>(m_window->centralWidget());
    QVERIFY(splitter);
    // Taken while the views fill the centre, as the widths the change of page has to leave alone.
    const QList<int> sizes = splitter->sizes();
    AppState* state = m_fixture->state.get();
    for (const Calendar& calendar : state->calendars()->getAll())
        QVERIFY(state->calendars()->remove(calendar.id));
    auto* centre = qobject_cast<QStackedWidget*>(m_window->viewArea()->parentWidget());
    QTRY_COMPARE(centre->currentIndex(), 0);
    // A page that needs more width than the centre has would make the splitter take it from the
    // side columns, so this is the cause and the next check the effect.
    QVERIFY(centre->currentWidget()->minimumSizeHint().width() <= centre->width());
    QCOMPARE(splitter->sizes(), sizes);
}

// The rows cover the ways out of a quick-add: blank text is dropped without a message, text with
// no calendar to go to is refused with one, and the rest is stored. An empty expected message
// means that the status bar stays empty.
void TestMainWindow::quickAddCommand_data()
{
    QTest::addColumn<bool>("calendars");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");
    QTest::newRow("blank text") << true << "   "
                                << "" << 0;
    QTest::newRow("no calendars") << false << "Dentist tomorrow 3pm"
                                  << "Quick-add ignored: no calendars configured." << 0;
    QTest::newRow("stored") << true << "Dentist tomorrow 3pm"
                            << "Added: Dentist tomorrow 3pm" << 1;
}

void TestMainWindow::quickAddCommand()
{
    QFETCH(bool, calendars);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, stored);
    AppState* state = m_fixture->state.get();
    if (!calendars) {
        for (const Calendar& calendar : state->calendars()->getAll())
            QVERIFY(state->calendars()->remove(calendar.id));
    }
    makeWindow();
    m_window->quickAddFromCommand(text);
    QCOMPARE(status(), message);
    // The range runs from a day before now to three days after, which holds "tomorrow 3pm" at any
    // time of day: just after midnight the event is 39 hours ahead and the range ends at 72.
    const QDateTime from = QDateTime::currentDateTime().addDays(-1);
    QCOMPARE(int(state->events()->getInRange(from, from.addDays(4), {}).size()), stored);
}

void TestMainWindow::paneToggles()
{
    AppState* state = m_fixture->state.get();
    makeWindow();
    QWidget* sidebar = m_window->findChild<QWidget*>("sidebar");
    QWidget* tasks = m_window->findChild<QWidget*>("tasksPane");
    QWidget* reminders = m_window->findChild<QWidget*>("remindersPane");
    // The tasks pane's parent is the column it shares with the reminders. The steps below show its
    // rule: it stays while one of the two panes is visible and goes with the second.
    QWidget* column = tasks->parentWidget();
    QVERIFY(sidebar->isVisible() && column->isVisible());

    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!tasks->isVisible());
    QVERIFY(column->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!reminders->isVisible());
    QVERIFY(!column->isVisible());
    // The stored values change with the toggle itself; the window has not been closed at this
    // point.
    QCOMPARE(state->preferences()->get(QStringLiteral("ui/tasksPaneVisible")), QStringLiteral("0"));
    QCOMPARE(
        state->preferences()->get(QStringLiteral("ui/remindersPaneVisible")), QStringLiteral("0"));
    // Bringing back one pane brings back the column too, but must not show the tasks pane, which
    // was hidden on its own.
    QTest::keyClick(m_window.get(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(column->isVisible() && reminders->isVisible() && !tasks->isVisible());

    QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!sidebar->isVisible());
    QCOMPARE(state->preferences()->get(QStringLiteral("ui/sidebarVisible")), QStringLiteral("0"));
    // The menu entry's check mark has to follow the pane when the change comes from the keyboard.
    QVERIFY(!action(QStringLiteral("Toggle &Sidebar"))->isChecked());
}

void TestMainWindow::panesStartAsStored()
{
    PreferencesRepository* preferences = m_fixture->state->preferences();
    // Written before makeWindow(), since what is under test is how the window reads them at its
    // start.
    preferences->setBool(QStringLiteral("ui/sidebarVisible"), false);
    preferences->setBool(QStringLiteral("ui/tasksPaneVisible"), false);
    preferences->setBool(QStringLiteral("ui/remindersPaneVisible"), false);
    makeWindow();
    QVERIFY(!m_window->findChild<QWidget*>("sidebar")->isVisible());
    QVERIFY(!m_window->findChild<QWidget*>("tasksPane")->parentWidget()->isVisible());
    QVERIFY(!action(QStringLiteral("Toggle &Tasks Pane"))->isChecked());
    QVERIFY(!action(QStringLiteral("Toggle &Reminders Pane"))->isChecked());
    // With both panes hidden the column is hidden as well, so showing one of them has to show the
    // column around it.
    action(QStringLiteral("Toggle &Tasks Pane"))->trigger();
    QVERIFY(m_window->findChild<QWidget*>("tasksPane")->parentWidget()->isVisible());
}

void TestMainWindow::oversizedGeometryIsBounded()
{
    {
        // This widget is not shown; it only serves to have Qt encode a geometry of 5000 x 4000 in
        // its own format, stored as Base64 like the window's own.
        QWidget huge;
        huge.setGeometry(0, 0, 5000, 4000);
        m_fixture->state->preferences()->set(QStringLiteral("ui/window/geometry"),
            QString::fromLatin1(huge.saveGeometry().toBase64()));
    }
    // Not Base64 of anything Qt restores: ignored.
    m_fixture->state->preferences()->set(QStringLiteral("ui/window/state"), QStringLiteral("%%%"));
    // Built without makeWindow(), so the window is not shown and the size checked is the one its
    // constructor settled on.
    m_window = std::make_unique<MainWindow>(m_fixture->state.get());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(m_window->width() <= available.width());
    // The window has to leave 60 pixels of the height free: with 900 available it may be 840 high
    // at most.
    QVERIFY(m_window->height() <= available.height() - 60);
}

void TestMainWindow::layoutRoundTrip()
{
    makeWindow();
    auto* splitter = qobject_cast<QSplitter*>(m_window->centralWidget());
    const QList<int> sizes = splitter->sizes();
    // Moves 40 pixels from the first column to the centre and leaves the sum as it was, so the
    // splitter has no reason to scale the sizes.
    splitter->setSizes({ sizes.at(0) - 40, sizes.at(1) + 40, sizes.at(2) });
    // Read back instead of reusing the requested numbers, because a splitter adjusts what it is
    // given to the minimum widths of its children.
    const QList<int> moved = splitter->sizes();
    // Closing is what writes the layout, so it has to come before the preferences are read and
    // before the second window is built.
    m_window->close();
    PreferencesRepository* preferences = m_fixture->state->preferences();
    for (const char* key : { "ui/window/geometry", "ui/window/state", "ui/window/splitter" })
        QVERIFY(
            !QByteArray::fromBase64(preferences->get(QLatin1String(key))->toLatin1()).isEmpty());

    // The second window stands on the same fixture, so it finds the layout the first one stored.
    makeWindow();
    splitter = qobject_cast<QSplitter*>(m_window->centralWidget());
    QCOMPARE(splitter->sizes(), moved);
}

// "groups" is how many groups the test adds to the built-in one, "active" the id that is active
// before the key is sent, and "expected" the one active after it.
void TestMainWindow::groupKeys_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected");
    // The built-in group comes first, then g1, g2, ... in their order.
    QTest::newRow("Ctrl+2") << 2 << "all-calendars" << QKeySequence("Ctrl+2") << "g1";
    // One added group makes two with the built-in one, so Ctrl+3 points past the end and must
    // leave the active group as it is.
    QTest::newRow("Ctrl+3 with two groups")
        << 1 << "all-calendars" << QKeySequence("Ctrl+3") << "all-calendars";
    QTest::newRow("Ctrl+] to the next") << 3 << "g1" << QKeySequence("Ctrl+]") << "g2";
    // The order is all-calendars, g1, g2. The next after the last is the first, and in the row
    // below the one before the first is the last.
    QTest::newRow("Ctrl+] wraps") << 2 << "g2" << QKeySequence("Ctrl+]") << "all-calendars";
    QTest::newRow("Ctrl+[ wraps") << 2 << "all-calendars" << QKeySequence("Ctrl+[") << "g2";
    // "gone" is the id of no group. The keys then act as if the first group were active: forward
    // gives g1, and back wraps to g2.
    QTest::newRow("Ctrl+] from no group goes to the second")
        << 2 << "gone" << QKeySequence("Ctrl+]") << "g1";
    QTest::newRow("Ctrl+[ from no group goes to the last")
        << 2 << "gone" << QKeySequence("Ctrl+[") << "g2";
}

void TestMainWindow::groupKeys()
{
    QFETCH(int, groups);
    QFETCH(QString, active);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    AppState* state = m_fixture->state.get();
    for (int n = 1; n <= groups; ++n) {
        ViewDef view;
        view.id = QStringLiteral("g%1").arg(n);
        view.name = view.id;
        // The sort order fixes the positions that Ctrl+1 to Ctrl+9 and the bracket keys count by.
        view.sort_order = n;
        view.created_at = QDateTime::currentDateTimeUtc();
        view.updated_at = view.created_at;
        QVERIFY(state->views()->insert(view));
    }
    // Set before the window is built, so it also starts with an active id that may name no group.
    state->setActiveViewId(active);
    makeWindow();
    QTest::keySequence(m_window.get(), keys);
    QCOMPARE(state->activeViewId(), expected);
}

void TestMainWindow::undoFromAnyWindow()
{
    AppState* state = m_fixture->state.get();
    makeWindow();
    // With nothing on the undo stack the key must pass without a message.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(status(), QString());

    int reverted = 0;
    // A step is a label and a function that takes the change back and returns whether it could.
    // The counter shows that the function ran once, not just that a message appeared.
    state->undoStack()->push({ QStringLiteral("Moved \"Standup\""), [&reverted] {
                                  ++reverted;
                                  return true;
                              } });
    // This dialog has no parent and is the active window when the key comes, so the undo key must
    // work across the application and not just in the main window.
    QDialog other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(reverted, 1);
    // The message still goes to the main window's status bar, although the key was pressed
    // elsewhere.
    QCOMPARE(status(), QStringLiteral("Undid: Moved \"Standup\""));

    // A step that could not be taken back says so.
    state->undoStack()->push({ QStringLiteral("Moved \"Review\""), [] { return false; } });
    QTest::keyClick(&other, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(status(), QStringLiteral("Can no longer undo: Moved \"Review\""));
}

void TestMainWindow::mouseBackAndForwardOverADialog()
{
    AppState* state = m_fixture->state.get();
    state->setCurrentDate(kWednesday);
    makeWindow();
    // The second date, set with the window open, is what gives Back a step to undo: from Saturday
    // 18 May to Wednesday 15 May, and Forward returns.
    state->setCurrentDate(kWednesday.addDays(3));
    QDialog dialog;
    auto* button = new QPushButton(QStringLiteral("Press"), &dialog);
    int clicks = 0;
    // Counts presses, not full clicks, since the Back and Forward events below are presses without
    // a release.
    connect(button, &QPushButton::pressed, this, [&clicks] { ++clicks; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mousePress(button, Qt::BackButton);
    QCOMPARE(state->currentDate(), kWednesday);
    QTest::mousePress(button, Qt::ForwardButton);
    QCOMPARE(state->currentDate(), kWednesday.addDays(3));
    QCOMPARE(clicks, 0);
    // The plain click shows that the counter works and that left presses still reach the button,
    // so the zero above means something.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void TestMainWindow::closeWithoutATray()
{
    // Offscreen there is no system tray, although the icon reports itself visible.
    QSystemTrayIcon icon(QIcon(QStringLiteral(":/icons/app-icon.png")));
    icon.show();
    // States the condition the test rests on: on a platform with a tray, closing could take
    // another path.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    makeWindow();
    // The window now has a tray icon, and still must not count on the tray when it closes.
    m_window->setTrayIcon(&icon);
    m_window->close();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_fixture->state->preferences()->get(QStringLiteral("ui/closeToTrayBalloonShown")),
        std::nullopt);
    // Closing saves the layout in every case.
    QVERIFY(m_fixture->state->preferences()->get(QStringLiteral("ui/window/geometry")));
}

// "opened" is the title of the dialog that should follow the welcome; empty means that none is
// expected.
void TestMainWindow::welcomeOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");
    QTest::newRow("Escape rejects") << int(Qt::Key_Escape) << QString();
    QTest::newRow("Enter accepts") << int(Qt::Key_Return) << "Calendar Accounts";
}

void TestMainWindow::welcomeOnce()
{
    QFETCH(int, key);
    QFETCH(QString, opened);
    PreferencesRepository* preferences = m_fixture->state->preferences();
    // A missing key is what makes the window take this start for the first launch.
    preferences->remove(QStringLiteral("ui/firstLaunchSeen"));
    QString shown;
    QString accounts;
    // Armed before makeWindow(), which runs the event loop while it waits for the window and may
    // meet the dialog there.
    whenModal<WelcomeDialog>([&shown, &accounts, &opened, key](WelcomeDialog* welcome) {
        shown = welcome->windowTitle();
        // Accepting the welcome leads to the accounts dialog, so the watcher for that one must be
        // waiting before the key is sent. It is left out for Escape, where no such dialog would
        // come to end it.
        if (!opened.isEmpty())
            whenModal<ManageSourcesDialog>([&accounts](ManageSourcesDialog* dialog) {
                accounts = dialog->windowTitle();
                dialog->reject();
            });
        QTest::keyClick(welcome, Qt::Key(key));
    });
    makeWindow();
    QTRY_COMPARE(shown, QStringLiteral("Welcome"));
    QTRY_VERIFY(preferences->getBool(QStringLiteral("ui/firstLaunchSeen"), false));
    // In the Escape row both sides are empty, so this holds at once; in the Enter row it waits for
    // the inner watcher to note the title.
    QTRY_COMPARE(accounts, opened);

    // A second window on the same preferences: the stored key must keep the welcome away, and the
    // closer would have noted it.
    ModalAnswers::Closer closer;
    makeWindow();
    QTest::qWait(200);
    QVERIFY(closer.closed.isEmpty());
}

// Replaces the fixture from init(), so it has to be called before makeWindow(): a window already
// built would be left with the old state. The service must be listening by then, since its URL is
// handed on here.
bool TestMainWindow::startWithService(const FakeAccountService& service)
{
    // The addresses go in through the environment and are needed just while the fixture starts.
    // They are unset again straight after, so that later fixtures do not reach for this service.
    qputenv("AUTH_API_URL", service.url().toString().toUtf8());
    qputenv("SYNC_API_URL",
        QUrl(service.url().resolved(QUrl(QStringLiteral("/calendar/v1")))).toString().toUtf8());
    m_fixture = std::make_unique<ViewFixture>();
    // The result is kept and not returned at once, so that the variables are cleared after a
    // failed start too.
    const bool started = m_fixture->start();
    qunsetenv("AUTH_API_URL");
    qunsetenv("SYNC_API_URL");
    return started;
}

void TestMainWindow::signedInStart()
{
    // The account client of a new state hub talks to a local sign-in service.
    LocalHttpServer server;
    QVERIFY(server.listen());
    FakeAccountService service(server);
    MemorySecretStore secrets;
    QVERIFY(startWithService(service));
    OrvoAccount::Client* client = m_fixture->state->orvoAccount();
    m_fixture->state->preferences()->remove(QStringLiteral("ui/firstLaunchSeen"));
    // The spy is set up before the login, so that the signal cannot be missed.
    QSignalSpy signedIn(client->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    client->auth()->login(service.username, service.password);
    QVERIFY(signedIn.wait(5000));

    // With a user signed in before the window exists, the first launch is marked as seen without a
    // welcome; the closer would note one that came up.
    ModalAnswers::Closer closer;
    makeWindow();
    QTRY_VERIFY(
        m_fixture->state->preferences()->getBool(QStringLiteral("ui/firstLaunchSeen"), false));
    QTest::qWait(100);
    QVERIFY(closer.closed.isEmpty());
    QVERIFY(action(QStringLiteral("Sign &Out"))->isVisible());
    QCOMPARE(action(QStringLiteral("O&rvessa Account…"))->statusTip(),
        QStringLiteral("Manage your account"));

    // The account window shows who is signed in and is kept for the next use.
    m_window->showOrvessaAccountScreen();
    OrvoAccount::AccountScreen* screen = nullptr;
    // The assignment stands inside the polled condition, so the active window is cast anew on each
    // try until the account window is up. The extra parentheses keep it one macro argument.
    QTRY_VERIFY((screen = qobject_cast<OrvoAccount::AccountScreen*>(QApplication::activeWindow())));
    QCOMPARE(screen->windowTitle(), QStringLiteral("Orvessa Account"));
    QCOMPARE(screen->size(), QSize(640, 560));
    QCOMPARE(screen->findChild<QLabel*>("account")->text(), service.username);
    QVERIFY(saveScreenshots(m_fixture->state->theme(), screen, QStringLiteral("account-screen")));
    // The window is hidden but not destroyed by this: the next call must bring up the same object,
    // which the comparison of pointers checks.
    screen->close();
    m_window->showOrvessaAccountScreen();
    QTRY_COMPARE(QApplication::activeWindow(), screen);

    // Its Sign Out signs out through the main window's handler.
    QTest::mouseClick(screen->findChild<QPushButton*>("signOut"), Qt::LeftButton);
    QVERIFY(!client->isAuthenticated());
    QCOMPARE(status(), QStringLiteral("Signed out of Orvessa"));
    QVERIFY(!action(QStringLiteral("Sign &Out"))->isVisible());
    QCOMPARE(action(QStringLiteral("O&rvessa Account…"))->statusTip(),
        QStringLiteral("Sign in or sign up"));
    QVERIFY(screen->findChild<QPushButton*>("signIn")->isVisible());
    // The closed screen would be kept, so the test deletes it itself before it asks for the
    // account entry in the signed-out state.
    delete screen;

    // Signed out, the account entry opens the sign-in window instead.
    m_window->showOrvessaAccountScreen();
    // There may be no active window while one gives way to the other, so the pointer is checked
    // before its name. The name is used because the test does not need the type of this window.
    QTRY_VERIFY(QApplication::activeWindow()
        && QApplication::activeWindow()->objectName() == QLatin1String("orvoLoginWindow"));
    QApplication::activeWindow()->close();
}

// Signed in as another user than the one this data folder synced with, the
// account window asks; choosing to use this device's calendars with the
// signed-in user lets the cloud sync run.
void TestMainWindow::signInAsAnotherUserAsksFirst()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    FakeAccountService service(server);
    MemorySecretStore secrets;
    QVERIFY(startWithService(service));
    AppState* state = m_fixture->state.get();
    // Marks the data as synced with someone else before the sign-in, which is what makes the two
    // users differ.
    state->preferences()->set(
        QStringLiteral("orvessa/syncedUser"), QStringLiteral("grace@example.org"));
    // Built before the login, unlike in signedInStart(), because the window has to react to the
    // sign-in by opening the account window unasked.
    makeWindow();

    QSignalSpy signedIn(state->orvoAccount()->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    state->orvoAccount()->auth()->login(service.username, service.password);
    QVERIFY(signedIn.wait(5000));
    QVERIFY(state->cloudUserMismatch());
    OrvoAccount::AccountScreen* screen = nullptr;
    QTRY_VERIFY((screen = qobject_cast<OrvoAccount::AccountScreen*>(QApplication::activeWindow())));
    auto* useHere = screen->findChild<QPushButton*>("useHere");
    QVERIFY(useHere->isVisible());
    QVERIFY(screen->findChild<QLabel*>("otherUser")->text().contains("grace@example.org"));
    QVERIFY(saveScreenshots(state->theme(), screen, QStringLiteral("account-screen-other-user")));
    // Until the user has answered, no request for the calendar list may have reached the service.
    QVERIFY(server.requestsTo(QStringLiteral("/calendar/v1/calendars")).isEmpty());

    QTest::mouseClick(useHere, Qt::LeftButton);
    // The click settles the question at once: the mismatch is gone and the signed-in user is
    // recorded as the synced one, which then lets the requests through.
    QVERIFY(!state->cloudUserMismatch());
    QCOMPARE(state->cloudSyncedUser(), service.username);
    QVERIFY(!useHere->isVisible());
    // The sign-in's calendar list follows at once.
    QTRY_VERIFY(!server.requestsTo(QStringLiteral("/calendar/v1/calendars")).isEmpty());
    delete screen;
}

// A calendar made here has the name of one the cloud already holds: after
// the sign-in's list pull the window asks, and nothing merges or syncs
// before the answer. "Merge into synced calendar" moves its events into the
// synced calendar, and the sign-in's sync then sends them there.
void TestMainWindow::calendarsOfOneNameWaitForTheUser()
{
    FakeCloud cloud;
    const QString ada = QStringLiteral("ada@example.org");
    cloud.addUser(ada, QStringLiteral("correct horse"));
    QVERIFY(cloud.listen());
    cloud.addCalendar(ada, QStringLiteral("W1"), QStringLiteral("Work"));
    MemorySecretStore secrets;
    // The same steps as in startWithService(), written out because FakeCloud has a URL of its own
    // for each of the two services. The variables are cleared before the check of the start, which
    // may leave the function.
    qputenv("AUTH_API_URL", cloud.authUrl().toString().toUtf8());
    qputenv("SYNC_API_URL", cloud.apiUrl().toString().toUtf8());
    m_fixture = std::make_unique<ViewFixture>();
    const bool started = m_fixture->start();
    qunsetenv("AUTH_API_URL");
    qunsetenv("SYNC_API_URL");
    QVERIFY(started);
    AppState* state = m_fixture->state.get();
    // Keeps the welcome from opening, as it would be a second modal dialog in the way of the one
    // awaited here.
    m_fixture->state->preferences()->set(QStringLiteral("ui/firstLaunchSeen"), QStringLiteral("1"));
    QVERIFY(m_fixture->addCalendar(QStringLiteral("work-here"), QStringLiteral("#33aa55")));
    Calendar work = *state->calendars()->getById(QStringLiteral("work-here"));
    // The local calendar is renamed to match the cloud's "Work". Their ids still differ, so the
    // name is the one thing that pairs them.
    work.name = QStringLiteral("Work");
    QVERIFY(state->calendars()->update(work));
    Event event = ViewFixture::event(QStringLiteral("standup"), work.id,
        localTime(kWednesday, QTime(9, 30)), localTime(kWednesday, QTime(9, 45)));
    // Marks the event as not sent yet, so that after the merge the sync has something to upload.
    event.sync_status = QStringLiteral("pending");
    QVERIFY(m_fixture->add(event));
    makeWindow();

    QSignalSpy syncNow(state, &AppState::syncNowRequested);
    // What the user sees when asked, checked once the dialog has gone.
    bool asked = false;
    QStringList offered;
    // The starting values are ones a real run cannot leave: a count or a checked id of -1 further
    // down would mean that the dialog did not appear.
    int syncsBefore = -1;
    bool unmerged = false;
    int preselected = -1;
    // Armed before the login, as the dialog follows from it. The function writes to locals by
    // reference, so the test must wait for "asked" before it reads them.
    ModalAnswers::onNext<MergeCalendarsDialog>(this, [&](MergeCalendarsDialog* dialog) {
        asked = true;
        for (const CalendarMatch& match : dialog->matches())
            offered.append(match.localName + u'>' + match.remoteName);
        syncsBefore = int(syncNow.count());
        unmerged = state->calendars()->getById(work.id).has_value();
        QButtonGroup* options = dialog->findChild<QButtonGroup*>();
        // Read before the click below changes it, to learn which option the dialog offers by
        // default.
        preselected = options->checkedId();
        // The button ids are the MergeAction values, so the choice does not depend on the order or
        // the text of the buttons.
        options->button(int(MergeAction::MergeIntoSynced))->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QSignalSpy signedIn(state->orvoAccount()->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    state->orvoAccount()->auth()->login(ada, QStringLiteral("correct horse"));
    QVERIFY(signedIn.wait(5000));
    QTRY_VERIFY(asked);
    QCOMPARE(offered, QStringList { QStringLiteral("Work>Work") });
    // Zero syncs while the dialog was open, and exactly one after the answer further down: the
    // sync waited for the user and then ran.
    QCOMPARE(syncsBefore, 0);
    QVERIFY(unmerged);
    QCOMPARE(preselected, int(MergeAction::KeepSeparate));
    QTRY_COMPARE(syncNow.count(), 1);
    // After the merge the local calendar is gone, while the event keeps its id and belongs to the
    // calendar whose URL names the cloud's W1.
    QVERIFY(!state->calendars()->getById(work.id));
    const std::optional<Event> moved = state->events()->getById(QStringLiteral("standup"));
    QVERIFY(moved);
    QCOMPARE(state->calendars()->getById(moved->calendar_id)->url, QStringLiteral("orvessa://W1"));
    // The upload goes over HTTP after the merge, so it gets ten seconds; the check asks the fake
    // cloud, not the local database.
    QTRY_VERIFY_WITH_TIMEOUT(
        cloud.event(ada, QStringLiteral("W1"), QStringLiteral("standup")), 10000);
}

void TestMainWindow::focusEvent_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDateTime>("shownStart");
    QTest::addColumn<QDate>("currentDate");
    const QDateTime first = localTime(kWednesday, QTime(9, 30));
    // 21 days after 15 May is 5 June, the fourth occurrence of the weekly series; the card must
    // show that one at 9:30, not the stored first one.
    QTest::newRow("three weeks into the series")
        << kWednesday.addDays(21) << localTime(kWednesday.addDays(21), QTime(9, 30))
        << kWednesday.addDays(21);
    // An invalid date stands for "no date given": the card shows the stored first event, and the
    // current date stays on the 2 January that the test sets.
    QTest::newRow("no date") << QDate() << first << QDate(2024, 1, 2);
}

void TestMainWindow::focusEvent()
{
    QFETCH(QDate, date);
    QFETCH(QDateTime, shownStart);
    QFETCH(QDate, currentDate);
    AppState* state = m_fixture->state.get();
    Event series = ViewFixture::event(QStringLiteral("series"), kCal,
        localTime(kWednesday, QTime(9, 30)), localTime(kWednesday, QTime(10, 15)));
    series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    QVERIFY(m_fixture->add(series));
    // Far from the series, so that a jump to the event's date can be told from staying put.
    state->setCurrentDate(QDate(2024, 1, 2));
    makeWindow();
    // Set after the window is built, so that the recording dialogs are the ones in place when
    // focusEvent() runs.
    state->setDialogs(&m_fixture->dialogs);
    m_window->focusEvent(QStringLiteral("series"), date);
    QCOMPARE(state->currentDate(), currentDate);
    QCOMPARE(state->selectedEventId(), QStringLiteral("series"));
    QCOMPARE(m_fixture->dialogs.cards.size(), 1);
    const Event shown = m_fixture->dialogs.cards.first().event;
    QCOMPARE(shown.start_time, shownStart);
    // The event runs from 9:30 to 10:15, and a later occurrence must keep those 45 minutes, 2700
    // seconds, with its end moved along with its start.
    QCOMPARE(shown.start_time.secsTo(*shown.end_time), 45 * 60);
    QVERIFY(!m_fixture->dialogs.cards.first().anchor.isValid());

    // An id of no stored event opens no card.
    m_window->focusEvent(QStringLiteral("gone"), QDate());
    QCOMPARE(m_fixture->dialogs.cards.size(), 1);
    // The selection takes the id even when no event has it; it is the card that stays away.
    QCOMPARE(state->selectedEventId(), QStringLiteral("gone"));
}

void TestMainWindow::helpCard()
{
    makeWindow();
    // The rows are read from the widgets without showing the dialog. It lives on the stack below
    // its parent, which works because it goes at the end of the test, before cleanup() deletes the
    // window.
    KeyboardHelpDialog dialog(m_window.get());
    const QList<HelpRow> rows = helpRows(dialog);
    QStringList groups;
    for (const HelpRow& row : rows) {
        // Folds neighbouring rows of one group into one entry, so a group that was split up on the
        // card would appear twice and fail the comparison.
        if (groups.isEmpty() || groups.last() != row.group)
            groups.append(row.group);
    }
    QCOMPARE(groups,
        QStringList({ "Navigation", "Calendar groups", "Actions", "Inside grids",
            "Quick-add (tray + Ctrl+K \"new\")" }));
    QCOMPARE(rows.at(0).keys, QStringLiteral("t"));
    QCOMPARE(rows.at(6).keys, QStringLiteral("Alt+Left / Alt+Right"));
    QCOMPARE(rows.at(7).keys, QStringLiteral("Ctrl+1 – Ctrl+9"));
    QCOMPARE(rows.at(8).keys, QStringLiteral("Ctrl+[ / Ctrl+]"));
    QCOMPARE(rows.at(9).keys, QStringLiteral("Ctrl+N"));
    QCOMPARE(rows.at(9).description, QStringLiteral("New Event"));

    // Every key of the window is on the card: those of its menu entries and
    // of its shortcuts, read from the window itself.
    QSet<QString> listed;
    for (const HelpRow& row : rows) {
        // The rows left out name keys that are handled inside the grids or typed as quick-add
        // text, not bindings of the window.
        if (row.group != QLatin1String("Inside grids") && !row.group.startsWith(u"Quick")) {
            for (const QKeySequence& keys : keysOf(row.keys, row.description))
                listed.insert(keys.toString());
        }
    }
    // Goes from the window to the card; everyHelpKeyFires() goes the other way, so between them a
    // key missing on either side is found.
    int bindings = 0;
    for (const QAction* action : m_window->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            QVERIFY2(listed.contains(keys.toString()), qPrintable(action->text()));
            ++bindings;
        }
    }
    for (const QShortcut* shortcut : m_window->findChildren<QShortcut*>()) {
        for (const QKeySequence& keys : shortcut->keys()) {
            QVERIFY2(listed.contains(keys.toString()), qPrintable(keys.toString()));
            ++bindings;
        }
    }
    // Named here outright, so that dropping one of these from both the window and the card does
    // not go unnoticed.
    for (const char* keys :
        { "Ctrl+F", "F3", "/", "Ctrl+Shift+N", "Ctrl+Shift+R", "Ctrl+Shift+D", "Ctrl+Q" })
        QVERIFY2(listed.contains(QLatin1String(keys)), keys);
    // The loops above pass when they find nothing, so this makes sure that they had something to
    // check.
    QVERIFY(bindings > 0);
    QVERIFY(dialog.width() >= 480);
    QVERIFY(saveScreenshots(m_fixture->state->theme(), &dialog, QStringLiteral("keyboard-help")));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestMainWindow::everyHelpKeyFires()
{
    AppState* state = m_fixture->state.get();
    makeWindow();
    // F1 opens the card the keys are read from.
    QList<HelpRow> rows;
    // Copies the rows and closes the card, since the loop below must start with the main window
    // free of dialogs.
    whenModal<KeyboardHelpDialog>([&rows](KeyboardHelpDialog* help) {
        rows = helpRows(*help);
        help->reject();
    });
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QTRY_VERIFY(!rows.isEmpty());

    QHash<QObject*, int> fired;
    // When two enabled shortcuts share a key, Qt reports the clash through activatedAmbiguously
    // instead of activated, so clashes need a counter of their own.
    int ambiguous = 0;
    // Connected once the card has been read, so the F1 press above is not counted.
    for (QShortcut* shortcut : m_window->findChildren<QShortcut*>()) {
        connect(shortcut, &QShortcut::activated, this, [&fired, shortcut] { ++fired[shortcut]; });
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [&ambiguous] { ++ambiguous; });
    }
    for (QAction* action : m_window->findChildren<QAction*>()) {
        // Quit is seen to fire, but closes nothing here.
        if (action->text() == QLatin1String("&Quit"))
            disconnect(action, &QAction::triggered, m_window.get(), nullptr);
        connect(action, &QAction::triggered, this, [&fired, action] { ++fired[action]; });
    }

    // Several keys open modal dialogs. The closer ends them, which lets the key call return, and
    // its list later shows which ones came up.
    ModalAnswers::Closer closer;
    int keysTried = 0;
    for (const HelpRow& row : rows) {
        if (row.group == QLatin1String("Inside grids")
            || row.group.startsWith(QLatin1String("Quick")))
            continue;
        const QList<QKeySequence> sequences = keysOf(row.keys, row.description);
        for (const QKeySequence& keys : sequences) {
            // A text that QKeySequence cannot parse gives an empty sequence, so a badly written
            // row fails here with its own text.
            QVERIFY2(!keys.isEmpty(), qPrintable(row.keys));
            fired.clear();
            // Each key starts from the main window, whatever the last one opened
            // (the palette is a popup: it keeps the keys until it closes; quick
            // add is a window of its own).
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != m_window.get() && window->isVisible())
                    window->close();
            }
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            // Starts each key from the same date, so that the navigation keys do not add up from
            // one try to the next.
            state->setCurrentDate(kWednesday);
            QTest::keySequence(m_window.get(), keys);
            int total = 0;
            // Summed over all actions and shortcuts: 0 means that the key on the card does
            // nothing, and 2 that it sets off two commands at once. Both fail below.
            for (const int count : std::as_const(fired))
                total += count;
            QVERIFY2(total == 1,
                qPrintable(QStringLiteral("%1 (%2) fired %3 bindings")
                               .arg(keys.toString(), row.description)
                               .arg(total)));
            ++keysTried;
        }
    }
    QCOMPARE(ambiguous, 0);
    // t, j, k, h, l, J, K, 1..6, 5 horizons, Alt+Left/Right, Ctrl+1..9, Ctrl+[ ], and
    // the keys of the menu entries and described shortcuts.
    int actionKeys = 0;
    // The action rows hold one binding a line, so a row has one more than its line breaks: three
    // keys on three lines have two breaks and count as 3.
    for (const HelpRow& row : rows)
        actionKeys += row.group == QLatin1String("Actions") ? int(row.keys.count(u'\n')) + 1 : 0;
    QVERIFY(actionKeys >= 18);
    // The fixed part comes to 31, so with 18 action keys the loop must have tried 49. A row that
    // keysOf() reads too short or too long shows up here.
    QCOMPARE(keysTried, 7 + 6 + 5 + 2 + 9 + 2 + actionKeys);
    // Three dialogs the keys should have opened, as a sign that they reached their commands and
    // did not just fire a signal.
    QVERIFY(closer.closed.contains(QLatin1String("EventFormDialog")));
    QVERIFY(closer.closed.contains(QLatin1String("TaskFormDialog")));
    QVERIFY(closer.closed.contains(QLatin1String("KeyboardHelpDialog")));
}

// The card opened by F1 stands inside the screen, whatever its size: its
// rows scroll where the screen is shorter than they are.
void TestMainWindow::helpFitsTheScreen()
{
    makeWindow();
    QRect card;
    QRect screen;
    // Stays at -1 until the dialog has been seen, because 0 is a real answer: there is nothing to
    // scroll.
    int hiddenRows = -1;
    whenModal<KeyboardHelpDialog>([&](KeyboardHelpDialog* help) {
        // The frame geometry includes the window's border and title, so those must be on the
        // screen as well.
        card = help->frameGeometry();
        screen = help->screen()->availableGeometry();
        // The scroll bar's maximum is the distance the rows can scroll, in pixels: 0 when they all
        // fit, more when some are out of sight.
        hiddenRows = help->findChild<QScrollArea*>()->verticalScrollBar()->maximum();
        QVERIFY(saveScreenshots(m_fixture->state->theme(), help,
            QStringLiteral("keyboard-help-%1").arg(screen.height())));
        help->reject();
    });
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QTRY_VERIFY(hiddenRows >= 0);
    QVERIFY2(screen.contains(card),
        qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                       .arg(card.x())
                       .arg(card.y())
                       .arg(card.width())
                       .arg(card.height())
                       .arg(screen.width())
                       .arg(screen.height())));
    // On a screen below 900 pixels the card must have become shorter than its rows; on a higher
    // one both outcomes are accepted.
    if (screen.height() < 900)
        QVERIFY(hiddenRows > 0);
}

// On a screen of 1,280 x 720 the window fits, the sidebar keeps its
// minimum width with the month readable, the week's columns need no
// horizontal scroll, and long titles wrap between words or end in "…".
void TestMainWindow::smallScreenKeepsTheColumns()
{
    // A fixed noon keeps what the views draw for the current day and time the same in each run.
    // cleanup() lets the clock go again.
    Clock::setFixedNow(QDateTime(kWednesday, QTime(12, 0), Qt::UTC));
    const QDate monday = kWednesday.addDays(-2);
    QVERIFY(m_fixture->addTimed(QStringLiteral("Team standup with the platform group"), kCal,
        localTime(kWednesday, QTime(9, 0)), 30));
    QVERIFY(m_fixture->addTimed(QStringLiteral("Radicale migration planning session"), kCal,
        localTime(kWednesday, QTime(10, 0)), 60));
    QVERIFY(m_fixture->addTimed(QStringLiteral("Quarterly business review with finance"), kCal,
        localTime(monday, QTime(14, 0)), 90));
    // The date and the mode are set before the window is built, so it opens on the week that holds
    // the three events.
    m_fixture->state->setCurrentDate(kWednesday);
    m_fixture->state->setViewMode(QStringLiteral("week"));
    makeWindow();
    m_window->resize(1280, 720);
    // Gives the resize time to pass through the layouts; the widths read below would otherwise be
    // the old ones.
    QTest::qWait(50);
    auto* splitter = qobject_cast<QSplitter*>(m_window->centralWidget());
    QWidget* sidebar = splitter->widget(0);
    QVERIFY(sidebar->minimumWidth() >= 264);
    QVERIFY(sidebar->width() >= sidebar->minimumWidth());
    QVERIFY(m_window->width() <= 1280);
    QScrollArea* week = m_window->viewArea()->weekView()->scrollArea();
    // The columns need no scrolling as long as the visible width is no less than the content's
    // minimum; the next check sees the same thing at the scroll bar.
    QVERIFY(week->viewport()->width() >= week->widget()->minimumWidth());
    QCOMPARE(week->horizontalScrollBar()->maximum(), 0);
    const QScreen* screen = m_window->screen();
    // Whether the frame fits can only be judged on a screen of this very width, so on others the
    // check is left out.
    if (screen->availableGeometry().width() == 1280)
        QVERIFY(screen->availableGeometry().contains(m_window->frameGeometry()));
    // A view with a large minimum width can push the window wider or squeeze the sidebar, so both
    // are measured again after each change of mode.
    for (const char* mode : { "week", "year" }) {
        m_window->viewArea()->setMode(QLatin1String(mode));
        QTest::qWait(50);
        QVERIFY(m_window->width() <= 1280);
        QVERIFY(sidebar->width() >= sidebar->minimumWidth());
        QVERIFY(saveScreenshots(m_fixture->state->theme(), m_window.get(),
            QStringLiteral("mainwindow-1280-%1").arg(mode)));
    }
}

void TestMainWindow::screenshots()
{
    // The window at its own size wants a screen of a desktop's size.
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1400)
        QSKIP("the screen is too small for the whole window (the xvfb run takes them)");
    Clock::setFixedNow(QDateTime(kWednesday, QTime(12, 0), Qt::UTC));
    AppState* state = m_fixture->state.get();
    const QDate monday = kWednesday.addDays(-2);
    const char* titles[] = { "Standup", "Design review", "Lunch with Sam", "Dentist", "1:1 Alex" };
    // Each day starts an hour later and runs a quarter of an hour longer. Friday, day 4, runs from
    // 13:00 for 120 minutes and so overlaps the focus block at 14:00, which puts two events side
    // by side in the pictures.
    for (int day = 0; day < 5; ++day) {
        QVERIFY(m_fixture->addTimed(QStringLiteral("%1 %2").arg(titles[day]).arg(day), kCal,
            localTime(monday.addDays(day), QTime(9 + day, 0)), 60 + 15 * day));
        QVERIFY(m_fixture->addTimed(QStringLiteral("Focus block %1").arg(day), kCal,
            localTime(monday.addDays(day), QTime(14, 0)), 90));
    }
    state->setCurrentDate(kWednesday);
    makeWindow();
    // No layout has been stored on this fixture, so this is the size the window picks for itself.
    QCOMPARE(m_window->size(), QSize(1440, 900));
    auto* splitter = qobject_cast<QSplitter*>(m_window->centralWidget());
    // The year grid's minimum width takes a little from the side columns.
    QVERIFY(splitter->sizes().first() > 320 && splitter->sizes().first() <= 360);
    QVERIFY(splitter->sizes().last() > 280 && splitter->sizes().last() <= 320);
    for (const char* mode : { "day", "days", "week", "grid", "month", "year" }) {
        m_window->viewArea()->setMode(QLatin1String(mode));
        // Lets the new view lay itself out and paint before the picture is taken.
        QTest::qWait(50);
        QVERIFY(saveScreenshots(
            state->theme(), m_window.get(), QStringLiteral("mainwindow-%1").arg(mode)));
    }
    // On the stack with the window as its parent, so it is destroyed at the end of this function,
    // before cleanup() deletes the window.
    WelcomeDialog welcome(state, m_window.get());
    QCOMPARE(welcome.size(), QSize(540, 480));
    QVERIFY(saveScreenshots(state->theme(), &welcome, QStringLiteral("welcome")));
}

// Makes a main() with a QApplication that runs the class above. The include after it brings in the
// moc output, needed here because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
