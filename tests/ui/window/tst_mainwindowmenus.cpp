// The main window's menu bar and status bar as a user meets them: every
// entry with its key, the Developer menu only for the "dev" instance, the
// invitations count, the density entry per view mode, the entries that open
// dialogs and windows, the search keys, the import from the file chooser,
// and the account and filters pills with the filters menu.

#include "app/FirstFrameQueue.h"
#include "app/Platform.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/FilterRule.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/panes/DetachedTasksWindow.h"
#include "ui/window/CommandPalette.h"
#include "ui/window/IcsImportChooser.h"
#include "ui/window/MainWindow.h"
#include "ui/window/SearchDialog.h"
#include "ui/window/StatusPills.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Tests run either a shown MainWindow or a bare StatusPills on a plain QStatusBar, both built on
// the AppState of the DialogFixture that init starts. Accounts, rules and events mostly go in
// first, through the helpers, the repositories or raw SQL; then the widgets are built, and
// menuNamed and entry find the action to trigger. Results are read back from the widgets, the
// state or SQL. Dialog handlers from ModalAnswers must be armed before the trigger or key press
// that opens the dialog, because the checks right after it already read what the handler recorded.
const QDateTime kNow(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC);
// Events are inserted under this id although no test creates the calendar, so the started fixture
// has to provide it.
const QString kDefaultCalendar = QStringLiteral("orvessa-personal-default");
// Serves as the username of the accounts and as the attendee address in invitationsCount. The two
// must stay equal there, or the invited attendee is no longer the account's user.
const QString kMe = QStringLiteral("me@example.org");

// Compares the raw title, mnemonic marker included, so "&File" is found and "File" is not. Returns
// null when no menu matches, which developerMenuOnlyForDev uses to prove a menu absent.
QMenu* menuNamed(QMainWindow* window, const QString& title)
{
    for (QAction* action : window->menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// A null menu counts as an empty one, so entry(menuNamed(...), ...) can be chained and a missing
// menu shows up as a null action. The text must match exactly, with its ampersand and ellipsis; a
// count suffix such as " (3)" makes it a different entry. Hidden actions are found too.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Lists hidden actions as well, which is why "Sign &Out" appears in the expected File entries
// while it is invisible. Unlike entry, this needs a non-null menu.
QStringList entryTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

// Builds the expected text by the same translation call with the "StatusPills" context, so it
// follows whatever translator is installed. With none, Qt still replaces %n and leaves the rest: n
// = 2 turns "%n account(s) need password" into "2 account(s) need password".
QString pillText(const char* text, int n)
{
    return QCoreApplication::translate("StatusPills", text, nullptr, n);
}

} // namespace

// Qt Test runs init and cleanup around each test slot, and around each row of a slot that has a
// _data partner. No window or fixture is therefore carried from one row to the next.
class TestMainWindowMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menusAndKeys_data();
    void menusAndKeys();
    void mnemonicsAreUniquePerMenu_data();
    void mnemonicsAreUniquePerMenu();
    void developerMenuOnlyForDev();
    void invitationsCount();
    void densityPerMode();
    void entriesOpenTheirDialogs_data();
    void entriesOpenTheirDialogs();
    void aboutBox();
    void detachedWindowKeptOnce();
    void searchKeys();
    void newTaskWithoutCalendar();
    void paletteKey();
    void importFromTheMenu();
    void accountPill_data();
    void accountPill();
    void accountPillAfterTheFirstFrame();
    void filtersPill_data();
    void filtersPill();
    void conflictsPill();
    void pillsOnTheWindow();
    void screenshots();

private:
    // Valid only between init and cleanup, while the fixture exists.
    AppState* state() const { return m_fixture->state(); }
    MainWindow* makeWindow();
    bool addAccount(const QString& id, const QString& type, bool enabled, const QString& error);
    bool addRule(const QString& name, bool enabled);

    // Declared before m_window so that, should the members ever be destroyed without cleanup, the
    // window still goes before the state it points to.
    std::unique_ptr<DialogFixture> m_fixture;
    // Null until makeWindow is called; the tests with a bare StatusPills leave it so.
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowMenus::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    // A failure here makes Qt Test skip the test function, so no test runs on a fixture that did
    // not start.
    QVERIFY(m_fixture->start(kNow));
}

void TestMainWindowMenus::cleanup()
{
    // The window goes first because it was built with a pointer to the fixture's AppState.
    m_window.reset();
    m_fixture.reset();
}

MainWindow* TestMainWindowMenus::makeWindow()
{
    // When a window already exists, the new one is constructed before the assignment destroys the
    // old one. A test that must not have two at once resets m_window beforehand.
    m_window = std::make_unique<MainWindow>(state());
    m_window->show();
    m_window->activateWindow();
    // A missing activation only warns, so tests that merely trigger actions can go on without it.
    // searchKeys, which depends on window shortcuts, verifies the activation itself.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the window did not become active");
    return m_window.get();
}

// The id doubles as the name, and an empty error stands for an account whose last sync left no
// message. No tokens are stored here; accountPill adds them separately for the rows that ask for
// them.
bool TestMainWindowMenus::addAccount(
    const QString& id, const QString& type, bool enabled, const QString& error)
{
    Account account;
    account.id = id;
    account.name = id;
    account.type = type;
    account.username = kMe;
    account.enabled = enabled;
    account.last_sync_error = error;
    account.created_at = account.updated_at = kNow;
    return state()->accounts()->insert(account);
}

bool TestMainWindowMenus::addRule(const QString& name, bool enabled)
{
    FilterRule rule;
    // The id is derived from the name, so names must differ within a test, and filtersPill can
    // look up rule "a" as "rule-a".
    rule.id = QStringLiteral("rule-") + name;
    rule.name = name;
    rule.type = QString::fromLatin1(FilterType::Pattern);
    // The name becomes the pattern too: "a" gives {"pattern":"a","field":"title"}. It is pasted in
    // unescaped, so a name with a quote or backslash would not yield valid JSON.
    rule.conditions = QStringLiteral(R"({"pattern":"%1","field":"title"})").arg(name);
    rule.enabled = enabled;
    rule.created_at = rule.updated_at = kNow;
    return state()->filterRules()->insert(rule);
}

// Each row holds a menu's complete contents in order, compared as one list, so adding, moving or
// renaming an entry means editing its row. An entry without a pair in the keys column has no
// shortcut check; leaving it out does not claim that it has none.
void TestMainWindowMenus::menusAndKeys_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries"); // "---" for a separator
    // Entry text -> the key it must answer (the first one its menu shows).
    QTest::addColumn<QList<std::pair<QString, QKeySequence>>>("keys");

    QTest::newRow("File") << "&File"
                          << QStringList { "&New Event…", "New &Task…", "Quick &Add…", "---",
                                 "Calendar A&ccounts…", "---", "&Sync Now", "Force F&ull Sync…",
                                 "In&vitations…", "&Import ICS File…", "&Export Agenda PDF…", "---",
                                 "O&rvessa Account…", "Sign &Out", "---", "&Quit" }
                          << QList<std::pair<QString, QKeySequence>> {
                                 { "&New Event…", QKeySequence(QKeySequence::New) },
                                 { "New &Task…", QKeySequence("Ctrl+Shift+T") },
                                 { "Quick &Add…", QKeySequence("Ctrl+Shift+N") },
                                 { "&Sync Now", QKeySequence("Ctrl+R") },
                                 { "Force F&ull Sync…", QKeySequence("Ctrl+Shift+R") },
                                 { "&Quit", QKeySequence("Ctrl+Q") },
                             };
    QTest::newRow("Edit") << "&Edit" << QStringList { "&Preferences…", "---", "&Find Events…" }
                          << QList<std::pair<QString, QKeySequence>> {
                                 { "&Preferences…", QKeySequence("Ctrl+,") },
                                 { "&Find Events…", QKeySequence("Ctrl+F") },
                             };
    QTest::newRow("View") << "&View"
                          << QStringList { "Toggle &Sidebar", "Show &Empty Days in Agenda",
                                 "&Compact Density", "Toggle &Tasks Pane",
                                 "Toggle &Reminders Pane" }
                          << QList<std::pair<QString, QKeySequence>> {
                                 { "Toggle &Sidebar", QKeySequence("Ctrl+Shift+S") },
                                 { "Show &Empty Days in Agenda", QKeySequence("Ctrl+Shift+E") },
                                 { "&Compact Density", QKeySequence("Ctrl+Shift+D") },
                                 { "Toggle &Tasks Pane", QKeySequence("Ctrl+Shift+K") },
                                 { "Toggle &Reminders Pane", QKeySequence("Ctrl+Shift+J") },
                             };
    // The empty key list means that no shortcut is checked for this menu.
    QTest::newRow("Window") << "&Window"
                            << QStringList { "Detached &Agenda Window", "Detached &Tasks Window",
                                   "Detached &Reminders Window" }
                            << QList<std::pair<QString, QKeySequence>>();
    QTest::newRow("Tools") << "&Tools"
                           << QStringList { "Add &Filter…", "Add Calendar &Group…",
                                  "Manage Calendar Gr&oups…", "Manage Te&mplates…", "---",
                                  "&Weather…" }
                           << QList<std::pair<QString, QKeySequence>>();
    QTest::newRow("Help") << "&Help"
                          << QStringList { "&Keyboard Shortcuts", "Send Test &Notification", "---",
                                 "&What's New", "Send &Feedback…", "Check for &Updates…", "---",
                                 "&About Orvessa Calendar" }
                          << QList<std::pair<QString, QKeySequence>> {
                                 { "&Keyboard Shortcuts", QKeySequence(Qt::Key_F1) },
                             };
}

void TestMainWindowMenus::menusAndKeys()
{
    QFETCH(QString, menu);
    // QFETCH is a macro, and the comma inside std::pair<QString, QKeySequence> would split its
    // argument in two; the alias hides that comma.
    QFETCH(QStringList, entries);
    using Keys = QList<std::pair<QString, QKeySequence>>;
    QFETCH(Keys, keys);

    // CALENDAR_INSTANCE is not set to "dev" here, so the expected titles have no "&Developer"
    // between Tools and Help.
    makeWindow();
    QStringList titles;
    for (QAction* action : m_window->menuBar()->actions())
        titles.append(action->text());
    QCOMPARE(titles, QStringList({ "&File", "&Edit", "&View", "&Window", "&Tools", "&Help" }));

    QMenu* shown = menuNamed(m_window.get(), menu);
    QVERIFY(shown);
    QCOMPARE(entryTexts(shown), entries);
    for (const auto& [text, sequence] : keys) {
        // Not checked for null: a text in the keys column must also stand in the entries column,
        // whose comparison above has already proved that the entry exists.
        QAction* action = entry(shown, text);
        // Asks whether the sequence is among the shortcuts, so an entry may answer further keys
        // without failing its row.
        QVERIFY2(action->shortcuts().contains(sequence), qPrintable(text));
        // With this context the key works wherever the focus is inside the active window, and not
        // from another top-level window.
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    }
    // Only the sign-out entry changes visibility: hidden while signed out.
    if (QAction* signOut = entry(shown, "Sign &Out"))
        QVERIFY(!signOut->isVisible());
    // Entries of the View menu are on/off switches, so each must be able to show a check mark.
    if (menu == "&View") {
        for (QAction* action : shown->actions())
            QVERIFY2(action->isCheckable(), qPrintable(action->text()));
    }
    // This and the following checks hang on the entry, not on the row: in the other menus entry
    // returns null and the check is passed over.
    if (QAction* quickAdd = entry(shown, "Quick &Add…"))
        QCOMPARE(quickAdd->statusTip(), "Type an event in plain English (\"lunch Thursday 1pm\")");
    // On macOS, Qt uses the role to move Quit and About into the application menu. An explicit
    // role keeps that working for translated texts, where Qt's guess from the wording could miss.
    if (QAction* quit = entry(shown, "&Quit"))
        QCOMPARE(quit->menuRole(), QAction::QuitRole);
    if (QAction* about = entry(shown, "&About Orvessa Calendar"))
        QCOMPARE(about->menuRole(), QAction::AboutRole);
    if (QAction* feedback = entry(shown, "Send &Feedback…"))
        QVERIFY(!feedback->icon().isNull());
}

void TestMainWindowMenus::mnemonicsAreUniquePerMenu_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : { "en", "de", "es", "fr", "ja" })
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Alt and a letter reaches one entry: in every language the program ships,
// no two entries of a menu (nor two menus of the bar) share their letter.
void TestMainWindowMenus::mnemonicsAreUniquePerMenu()
{
    QFETCH(QString, language);
    QTranslator translator;
    // The texts in the source are already English, so "en" runs without a catalogue.
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/calendar_%1.qm").arg(language)));
        // Installed before makeWindow, so that the menus are built with the translated texts.
        QApplication::installTranslator(&translator);
    }
    // The dev instance adds the Developer menu, which brings its title and its entries under the
    // same check.
    qputenv("CALENDAR_INSTANCE", "dev");
    makeWindow();
    qunsetenv("CALENDAR_INSTANCE");
    // QKeySequence::mnemonic turns "&File" into Alt+F and gives an empty sequence for a text
    // without a marker. If "&File" and "&Find" stood in one list, both would map to Alt+F and the
    // result would read "<where>: &File / &Find". An empty result means no clash.
    const auto check = [](const QString& where, const QList<QAction*>& actions) {
        QHash<QKeySequence, QString> taken;
        QStringList clashes;
        for (const QAction* action : actions) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (action->isSeparator() || key.isEmpty())
                continue;
            if (taken.contains(key))
                clashes << QStringLiteral("%1 / %2").arg(taken.value(key), action->text());
            // Overwrites the earlier holder of the letter, so a third entry with the same letter
            // is reported against the second, not the first.
            taken.insert(key, action->text());
        }
        return clashes.isEmpty() ? QString() : where + QStringLiteral(": ") + clashes.join(u", ");
    };
    // Clashes are collected instead of verified on the spot. QVERIFY returns from the function
    // when it fails, which would skip the removal of the translator below and would report just
    // the first clash.
    QStringList failures;
    const QString bar = check(QStringLiteral("menu bar"), m_window->menuBar()->actions());
    if (!bar.isEmpty())
        failures << bar;
    // Every menu gets its own check, because a letter only has to be unique among the entries open
    // at the same time: "&Tasks" in one menu may share its letter with "&Tools" on the bar.
    for (const QAction* title : m_window->menuBar()->actions()) {
        if (title->menu()) {
            const QString clash = check(title->text(), title->menu()->actions());
            if (!clash.isEmpty())
                failures << clash;
        }
    }
    // The window goes while its language is still installed, so removing the translator has no
    // window left to retranslate. The verdict comes last, after both are undone.
    m_window.reset();
    QApplication::removeTranslator(&translator);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

void TestMainWindowMenus::developerMenuOnlyForDev()
{
    // The variable is needed only while the window is built. Unsetting it right after makeWindow
    // lets the second window below, and later tests, start as an ordinary instance.
    qputenv("CALENDAR_INSTANCE", "dev");
    makeWindow();
    qunsetenv("CALENDAR_INSTANCE");
    QMenu* developer = menuNamed(m_window.get(), "&Developer");
    QVERIFY(developer);
    QCOMPARE(entryTexts(developer),
        QStringList(
            { "Load Sample &Data", "&Clear Sample Data", "---", "Send Test &Notification" }));
    // Between Tools and Help.
    const QList<QAction*> menus = m_window->menuBar()->actions();
    // Counting from 0: File, Edit, View, Window and Tools take 0 to 4, so Developer is 5 and Help
    // moves to 6.
    QCOMPARE(menus.at(5)->menu(), developer);
    QCOMPARE(menus.at(6)->text(), "&Help");

    // Loading sample data reports what it stored; clearing asks first, No keeps it.
    entry(developer, "Load Sample &Data")->trigger();
    // Read straight after the trigger, without running the event loop, so the entry must have
    // stored its data and set the message by the time trigger returns.
    const QString loaded = m_window->statusBar()->currentMessage();
    QVERIFY2(loaded.startsWith("Loaded "), qPrintable(loaded));
    // The count itself does not matter, only that it is the same after the question is answered
    // with No.
    const QString events = m_fixture->sql("SELECT COUNT(*) FROM events;");
    // The returned record outlives the message box, so its shown flag and title can be read once
    // the box is closed.
    auto box = ModalAnswers::answerBox(this, QMessageBox::No);
    entry(developer, "&Clear Sample Data")->trigger();
    QVERIFY(box->shown);
    QCOMPARE(box->title, "Clear sample data?");
    QCOMPARE(m_fixture->sql("SELECT COUNT(*) FROM events;"), events);

    // Drops the dev window before the next one is built; makeWindow alone would have both alive
    // for a moment.
    m_window.reset();
    makeWindow();
    QVERIFY(!menuNamed(m_window.get(), "&Developer"));
    QVERIFY(entry(menuNamed(m_window.get(), "&Help"), "Send Test &Notification"));
}

void TestMainWindowMenus::invitationsCount()
{
    Account account;
    account.id = QStringLiteral("dav");
    account.name = QStringLiteral("dav");
    // A CalDAV account whose username is the address invited below.
    account.type = QStringLiteral("caldav");
    account.username = kMe;
    account.created_at = account.updated_at = kNow;
    QVERIFY(state()->accounts()->insert(account));
    makeWindow();
    QMenu* file = menuNamed(m_window.get(), "&File");
    // With nothing to answer, the entry carries no "(0)".
    QVERIFY(entry(file, "In&vitations…"));

    // Written past the repository: no signal tells the window, opening the menu does.
    for (int n = 0; n < 3; ++n) {
        // The first arg(n) fills each %1, then the two-string arg fills %2 with the calendar and
        // %3 with the address. For n = 2 this gives event inv2 on 2025-03-12 from 10:00 to 11:00
        // UTC, with attendee att2 yet to answer. The closing SELECT 1 gives the helper a value to
        // return, which is compared with "1".
        QVERIFY(m_fixture->sql(QStringLiteral(
                    "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, "
                    "raw_icalendar) VALUES ('inv%1', '%2', 'inv%1', 'Invite %1', "
                    "'2025-03-1%1T10:00:00Z', '2025-03-1%1T11:00:00Z', ''); INSERT INTO "
                    "attendees (id, event_id, email, name, role, status) VALUES ('att%1', 'inv%1', "
                    "'%3', "
                    "'', 'required', 'needs-action'); SELECT 1;")
                                   .arg(n)
                                   .arg(kDefaultCalendar, kMe))
            == "1");
    }
    // The entry still has its old text, which proves that the inserts went unnoticed and that the
    // count below comes from opening the menu.
    QVERIFY(entry(file, "In&vitations…"));
    // Emitting the signal stands in for opening the menu, without a popup to show and close.
    Q_EMIT file->aboutToShow();
    QVERIFY(entry(file, "In&vitations… (3)"));
}

void TestMainWindowMenus::densityPerMode()
{
    state()->setViewMode("week");
    // Stored before the window exists, so the next check covers the entry's initial state and not
    // its reaction to a change.
    state()->setDensityFor("week", "compact");
    makeWindow();
    QAction* compact = entry(menuNamed(m_window.get(), "&View"), "&Compact Density");
    QVERIFY(compact->isChecked());
    // Reads the settings table directly and yields an empty string when the mode has no row. This
    // tells "never written" from a stored "comfortable", although the entry is unchecked for both.
    const auto stored = [this](const QString& mode) {
        return m_fixture->sql(
            QStringLiteral("SELECT value FROM settings WHERE key = 'ui/density/%1';").arg(mode));
    };

    // Following the mode writes nothing.
    state()->setViewMode("month");
    // Month has no stored density, and the entry shows that as not compact.
    QVERIFY(!compact->isChecked());
    QCOMPARE(stored("month"), QString());
    // Another mode's change leaves the entry as it is.
    state()->setDensityFor("day", "compact");
    QVERIFY(!compact->isChecked());

    // Goes through the shortcut instead of trigger, so it also proves that the key reaches the
    // entry. The change must land on month, the current mode, and leave week's value alone.
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(compact->isChecked());
    QCOMPARE(stored("month"), "compact");
    QCOMPARE(stored("week"), "compact");
    compact->trigger();
    // Switching off writes the word "comfortable"; it does not remove the row.
    QCOMPARE(stored("month"), "comfortable");
    QCOMPARE(stored("week"), "compact");
    state()->setViewMode("week");
    QVERIFY(compact->isChecked());
}

// The dialog column holds the class name that ModalAnswers::Closer records for the dialog it
// closes.
void TestMainWindowMenus::entriesOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("new event") << "&File"
                               << "&New Event…"
                               << "EventFormDialog";
    QTest::newRow("new task") << "&File"
                              << "New &Task…"
                              << "TaskFormDialog";
    QTest::newRow("calendar accounts") << "&File"
                                       << "Calendar A&ccounts…"
                                       << "ManageSourcesDialog";
    // Only the question is expected: once it is closed, no further dialog may follow.
    QTest::newRow("force full sync asks") << "&File"
                                          << "Force F&ull Sync…"
                                          << "QMessageBox";
    QTest::newRow("invitations") << "&File"
                                 << "In&vitations…"
                                 << "InvitationsDialog";
    // Closing the file chooser must end the import; a second dialog would make the recorded list
    // longer than the one name. importFromTheMenu follows the path where a file is picked.
    QTest::newRow("import asks for a file") << "&File"
                                            << "&Import ICS File…"
                                            << "QFileDialog";
    QTest::newRow("agenda PDF") << "&File"
                                << "&Export Agenda PDF…"
                                << "PdfExportDialog";
    QTest::newRow("preferences") << "&Edit"
                                 << "&Preferences…"
                                 << "SettingsDialog";
    QTest::newRow("find events") << "&Edit"
                                 << "&Find Events…"
                                 << "SearchDialog";
    QTest::newRow("add filter") << "&Tools"
                                << "Add &Filter…"
                                << "FilterFormDialog";
    QTest::newRow("add group") << "&Tools"
                               << "Add Calendar &Group…"
                               << "ViewFormDialog";
    QTest::newRow("manage groups") << "&Tools"
                                   << "Manage Calendar Gr&oups…"
                                   << "ManageViewsDialog";
    QTest::newRow("manage templates") << "&Tools"
                                      << "Manage Te&mplates…"
                                      << "ManageTemplatesDialog";
    QTest::newRow("weather") << "&Tools"
                             << "&Weather…"
                             << "WeatherSettingsDialog";
    QTest::newRow("keyboard help") << "&Help"
                                   << "&Keyboard Shortcuts"
                                   << "KeyboardHelpDialog";
}

void TestMainWindowMenus::entriesOpenTheirDialogs()
{
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QString, dialog);

    makeWindow();
    // The fetched variable named entry hides the helper function, hence the leading "::".
    QAction* action = ::entry(menuNamed(m_window.get(), menu), entry);
    QVERIFY(action);
    // Must be alive before the trigger and through it, since it closes the dialog that the trigger
    // opens.
    ModalAnswers::Closer recorder;
    action->trigger();
    // Compares the whole list, so an entry that opens nothing fails just as one that opens two
    // dialogs does.
    QCOMPARE(recorder.closed, QStringList { dialog });
}

void TestMainWindowMenus::aboutBox()
{
    makeWindow();
    auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
    entry(menuNamed(m_window.get(), "&Help"), "&About Orvessa Calendar")->trigger();
    QVERIFY(box->shown);
    QCOMPARE(box->title, "About Orvessa Calendar");
    QVERIFY2(box->text.contains("<h3>Orvessa Calendar</h3>"), qPrintable(box->text));
    QVERIFY2(box->text.contains("1.3.7"), qPrintable(box->text));
    // qVersion is the version of the Qt library loaded at run time, so this expectation follows
    // the installed Qt, while the one above is a literal that has to change along with the box's
    // text.
    QVERIFY2(box->text.contains(QString::fromLatin1(qVersion())), qPrintable(box->text));
}

void TestMainWindowMenus::detachedWindowKeptOnce()
{
    makeWindow();
    QAction* tasks = entry(menuNamed(m_window.get(), "&Window"), "Detached &Tasks Window");
    // Searches the application's top-level windows, because the detached window has no parent and
    // a findChild on the main window would not reach it.
    const auto open = [] {
        QList<DetachedTasksWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<DetachedTasksWindow*>(widget))
                windows.append(window);
        }
        return windows;
    };
    tasks->trigger();
    tasks->trigger();
    // The second trigger must reuse the window that is already open.
    QCOMPARE(open().size(), 1);
    // A QPointer turns null when its object is deleted, which lets the test see that closing
    // destroys the window and does not just hide it.
    QPointer<DetachedTasksWindow> first = open().first();
    QVERIFY(first->isVisible());
    QVERIFY(!first->parent());

    first->close();
    // Runs the event loop until the pointer clears, so the deletion may happen some time after
    // close returns.
    QTRY_VERIFY(!first);
    tasks->trigger();
    QCOMPARE(open().size(), 1);
    QVERIFY(open().first()->isVisible());
    // Without a parent, this window would not be destroyed along with the main window in cleanup,
    // so it is closed here.
    open().first()->close();
}

void TestMainWindowMenus::searchKeys()
{
    Event event;
    event.id = QStringLiteral("ev");
    event.uid = QStringLiteral("ev-uid");
    event.calendar_id = kDefaultCalendar;
    event.title = QStringLiteral("Dentist");
    // 22:30 UTC on 9 April is 00:30 on 10 April in Berlin, two hours ahead in summer. The late
    // hour makes the UTC date and the local date differ, so a day view opened on the UTC date
    // would fail the check below.
    event.start_time = QDateTime(QDate(2025, 4, 9), QTime(22, 30), Qt::UTC);
    event.end_time = event.start_time.addSecs(3600);
    event.raw_icalendar = QStringLiteral("");
    QVERIFY(state()->events()->insert(event));
    // Starting from month makes both outcomes visible: the unknown id must leave it, the real one
    // must change it to day.
    state()->setViewMode("month");
    makeWindow();

    // Each key opens the search; an id without a row does nothing.
    for (const QKeySequence& keys :
        { QKeySequence("Ctrl+F"), QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_Slash) }) {
        bool opened = false;
        // Armed anew in each round, since one handler serves one dialog. It closes the search
        // itself; keySequence is followed directly by the check of the opened flag.
        ModalAnswers::onNext<SearchDialog>(this, [&opened](SearchDialog* search) {
            opened = true;
            Q_EMIT search->eventActivated(QStringLiteral("gone"));
            search->reject();
        });
        // The dialog of the previous round took the activation, and window shortcuts fire only in
        // the active window, so it is requested and awaited again before the next key.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keySequence(m_window.get(), keys);
        QVERIFY2(opened, qPrintable(keys.toString()));
        QCOMPARE(state()->viewMode(), "month");
    }

    // A picked event: the day view on its local start date (Berlin: the 10th), selected.
    ModalAnswers::onNext<SearchDialog>(this, [](SearchDialog* search) {
        // The signal stands in for picking a result in the list; the search is still open while
        // the window reacts to it.
        Q_EMIT search->eventActivated(QStringLiteral("ev"));
        search->reject();
    });
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keySequence(m_window.get(), QKeySequence(Qt::Key_F3));
    QCOMPARE(state()->viewMode(), "day");
    QCOMPARE(state()->currentDate(), QDate(2025, 4, 10));
    QCOMPARE(state()->selectedEventId(), "ev");
}

void TestMainWindowMenus::newTaskWithoutCalendar()
{
    // The calendars are removed before the window is built, so it starts with none. The value
    // compared is that of the final SELECT, which confirms that the table is empty.
    QVERIFY(m_fixture->sql("DELETE FROM calendars; SELECT COUNT(*) FROM calendars;") == "0");
    makeWindow();
    ModalAnswers::Closer recorder;
    entry(menuNamed(m_window.get(), "&File"), "New &Task…")->trigger();
    // The accounts come first; with still no calendar, no task form follows.
    QCOMPARE(recorder.closed, QStringList { "ManageSourcesDialog" });
    // The two entries differ here: New Task stays usable and leads to the accounts, while New
    // Event is disabled.
    QVERIFY(!entry(menuNamed(m_window.get(), "&File"), "&New Event…")->isEnabled());
}

void TestMainWindowMenus::paletteKey()
{
    makeWindow();
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
    // Found as a child of the window, which therefore owns it.
    auto* palette = m_window->findChild<CommandPalette*>();
    QVERIFY(palette);
    QVERIFY(palette->isVisible());
    auto* input = palette->findChild<QLineEdit*>();
    // Typing filters the commands and Return runs the match: "14day" must leave the view mode at
    // "days" with a horizon of 14.
    QTest::keyClicks(input, "14day");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(!palette->isVisible());
    QCOMPARE(state()->viewMode(), "days");
    QCOMPARE(state()->weekHorizon(), 14);

    // Kept for the next use, opened empty.
    m_window->activateWindow();
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
    // A count of 1 shows that the same palette came back, which also keeps the palette and input
    // pointers from above valid for the next checks.
    QCOMPARE(m_window->findChildren<CommandPalette*>().size(), 1);
    QVERIFY(palette->isVisible());
    // The "14day" typed earlier must be gone.
    QCOMPARE(input->text(), QString());
    palette->close();
}

void TestMainWindowMenus::importFromTheMenu()
{
    // Deletes the folder and its file when the function ends, so it has to outlive the import.
    QTemporaryDir folder;
    const QString path = folder.filePath("party.ics");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // iCalendar lines end in CRLF, and the trailing Z marks the times as UTC, so the event needs
    // no time zone definition.
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Hand written//EN\r\nBEGIN:VEVENT\r\n"
               "UID:party-1\r\nDTSTAMP:20250301T000000Z\r\nDTSTART:20250308T180000Z\r\n"
               "DTEND:20250308T230000Z\r\nSUMMARY:Party\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Flushes the buffered text to disk before the import opens the file by its path.
    file.close();
    makeWindow();

    QString caption;
    ModalAnswers::onNext<QFileDialog>(this, [&caption, path](QFileDialog* chooser) {
        caption = chooser->windowTitle();
        chooser->selectFile(path);
        // QFileDialog::accept is protected while QDialog::accept is public. The cast makes the
        // call compile, and virtual dispatch still runs QFileDialog's own version.
        static_cast<QDialog*>(chooser)->accept();
    });
    QString chooserTitle;
    // Armed before the trigger together with the file chooser's handler, because the import opens
    // this second dialog as soon as the first is accepted.
    ModalAnswers::onNext<IcsImportChooser>(this, [&chooserTitle](IcsImportChooser* chooser) {
        chooserTitle = chooser->windowTitle();
        chooser->accept();
    });
    entry(menuNamed(m_window.get(), "&File"), "&Import ICS File…")->trigger();
    QCOMPARE(caption, "Import ICS file");
    QCOMPARE(chooserTitle, "Import events");
    // The helper joins the columns of a row with "|". An imported event starts as "pending".
    QCOMPARE(m_fixture->sql("SELECT title, sync_status FROM events WHERE uid = 'party-1';"),
        "Party|pending");
    QVERIFY2(m_window->statusBar()->currentMessage().startsWith("Imported 1 event into "),
        qPrintable(m_window->statusBar()->currentMessage()));
}

void TestMainWindowMenus::accountPill_data()
{
    // Each account as "id:type:enabled:last error:tokens", tokens "refresh" or empty.
    QTest::addColumn<QStringList>("accounts");
    // An account counts only for a sign-in or password problem. Other sync errors, such as the
    // HTTP ones in the rows below, leave the pill hidden, and so does a disabled account.
    QTest::addColumn<QString>("text"); // empty: the pill is hidden
    QTest::addColumn<QString>("tooltip");

    const QString passwordMissing = QStringLiteral("Password missing");
    QTest::newRow("no accounts") << QStringList() << QString() << QString();
    // Splits into five parts per account: "w:webcal:1:HTTP 404:" gives w, webcal, 1, "HTTP 404"
    // and an empty token part. The final colon is needed even without tokens, and an error text
    // must not contain one.
    QTest::newRow("only healthy accounts")
        << QStringList { "g:google:1::refresh", "d:caldav:1::", "w:webcal:1:HTTP 404:" }
        << QString() << QString();
    QTest::newRow("a disabled Google account without tokens")
        << QStringList { "g:google:0::" } << QString() << QString();
    QTest::newRow("a Google account without tokens")
        << QStringList { "g:google:1::" } << pillText("%n account(s) need sign-in", 1)
        << "Click to open Calendar Accounts and sign in.";
    // The refresh token is still stored here, so it is the recorded error alone that asks for a
    // new sign-in.
    QTest::newRow("a Microsoft sign-in lapsed")
        << QStringList { "m:microsoft:1:Sign in required:refresh" }
        << pillText("%n account(s) need sign-in", 1)
        << "Click to open Calendar Accounts and sign in.";
    // Signed out after the service stopped accepting the cloud sign-in.
    QTest::newRow("a cloud sign-in lapsed") << QStringList { "o:orvessa:1:Sign in required:" }
                                            << pillText("%n account(s) need sign-in", 1)
                                            << "Click to open Calendar Accounts and sign in.";
    QTest::newRow("two passwords missing")
        << QStringList { "d:caldav:1:" + passwordMissing + ":",
               "z:zoho:1:" + passwordMissing + ":" }
        << pillText("%n account(s) need password", 2)
        << "Click to open Calendar Accounts and re-enter the password.";
    QTest::newRow("a CalDAV HTTP error")
        << QStringList { "d:caldav:1:HTTP 500 Internal Server Error:" } << QString() << QString();
    // Two different problems share one pill: the counts add up to 2, and the wording changes to
    // one that fits both.
    QTest::newRow("sign-in and password")
        << QStringList { "g:google:1::", "d:caldav:1:" + passwordMissing + ":" }
        << pillText("%n account(s) need attention", 2)
        << "Click to open Calendar Accounts and resolve the issues.";
}

void TestMainWindowMenus::accountPill()
{
    QFETCH(QStringList, accounts);
    QFETCH(QString, text);
    QFETCH(QString, tooltip);

    for (const QString& line : accounts) {
        const QStringList part = line.split(u':');
        QVERIFY(addAccount(part[0], part[1], part[2] == "1", part[3]));
        // Stores the tokens under a key made of the provider's prefix and the account id, such as
        // "google-tokens-g". Any type other than google gets the Microsoft prefix, so "refresh"
        // belongs only on rows of these two types.
        if (part[4] == "refresh") {
            const QString prefix = part[1] == "google" ? "google-tokens-" : "microsoft-tokens-";
            m_fixture->secrets.entries[Platform::tokenStoreAppId()].insert(
                prefix + part[0], R"({"access_token":"a","expires_at":"","refresh_token":"r"})");
        }
    }
    // Declared before the pills, so it is destroyed after them.
    QStatusBar bar;
    int accountsOpened = 0;
    // The three callbacks come in a fixed order: open the accounts, add a filter, open the
    // conflicts. An empty one fills the place of an action the test does not use.
    StatusPills pills(state(), &bar, { [&accountsOpened] { ++accountsOpened; }, {}, {} }, &bar);
    QToolButton* pill = pills.accountPill();
    // The bar is never shown, so isVisible would be false for any pill; isHidden tells whether the
    // pill itself was hidden.
    QCOMPARE(!pill->isHidden(), !text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(pill->text(), text);
        QCOMPARE(pill->toolTip(), tooltip);
    }

    // Fixing every account outside the pill, then a click: the pill goes.
    QVERIFY(
        m_fixture->sql("UPDATE accounts SET last_sync_error = '', enabled = 0; SELECT 1;") == "1");
    // click also works on a hidden button, so rows without a visible pill run through the same
    // steps. The SQL above sent no signal, so it is the click that makes the pill read the
    // accounts again.
    pill->click();
    QCOMPARE(accountsOpened, 1);
    QVERIFY(pill->isHidden());
}

// A starting window paints its first frame before the sign-ins are read:
// the pill follows with the panes' data.
void TestMainWindowMenus::accountPillAfterTheFirstFrame()
{
    // Enabled and without tokens, so the pill must appear once the sign-ins are read.
    QVERIFY(addAccount("g", "google", true, QString()));
    QStatusBar bar;
    // Held before the pills are built, so that their first reading waits in the queue and the
    // hidden state can be checked. After the release the event loop has to run, hence QTRY_VERIFY.
    FirstFrameQueue::hold();
    StatusPills pills(state(), &bar, {}, &bar);
    QVERIFY(pills.accountPill()->isHidden());
    FirstFrameQueue::release();
    QTRY_VERIFY(!pills.accountPill()->isHidden());
    QCOMPARE(pills.accountPill()->text(), pillText("%n account(s) need sign-in", 1));
}

void TestMainWindowMenus::filtersPill_data()
{
    QTest::addColumn<QList<bool>>("rules"); // each rule's enabled flag
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("menu");
    // After the menu's first entry: the rules' flags.
    QTest::addColumn<QList<bool>>("afterFirst");

    // Formats the count of enabled rules, so three rules that are all off read as 0 applied.
    const auto applied = [](int n) { return pillText("%n filter(s) applied", n); };
    const QString separator = QStringLiteral(" · ");
    // The hidden count of 4 appears neither here nor in the next row: with no rule enabled, the
    // text leaves it out.
    QTest::newRow("no rules") << QList<bool>() << 4 << "No filters" << QStringList { "Add Filter…" }
                              << QList<bool>();
    QTest::newRow("three rules off") << QList<bool> { false, false, false } << 4 << applied(0)
                                     << QStringList { "Enable all filters", "---", "a", "b", "c",
                                            "---", "Add Filter…", "Manage Filters…" }
                                     << QList<bool> { true, true, true };
    // Gives "2 filter(s) applied · 5 hidden" when no translation is installed. One rule is off, so
    // the first entry offers to enable all.
    QTest::newRow("two of three on, five hidden")
        << QList<bool> { true, true, false } << 5
        << applied(2) + separator + pillText("%n hidden", 5)
        << QStringList { "Enable all filters", "---", "a", "b", "c", "---", "Add Filter…",
               "Manage Filters…" }
        << QList<bool> { true, true, true };
    // A count of -1 means that none is known yet, so the text stops after the applied part. With
    // each rule on, the first entry turns into "Disable all filters".
    QTest::newRow("all on, before the first range")
        << QList<bool> { true, true } << -1 << applied(2)
        << QStringList { "Disable all filters", "---", "a", "b", "---", "Add Filter…",
               "Manage Filters…" }
        << QList<bool> { false, false };
}

void TestMainWindowMenus::filtersPill()
{
    QFETCH(QList<bool>, rules);
    QFETCH(int, hidden);
    QFETCH(QString, text);
    QFETCH(QStringList, menu);
    QFETCH(QList<bool>, afterFirst);

    // A row can have at most as many rules as there are names here; the expected menus use the
    // same three.
    const QStringList names { "a", "b", "c" };
    for (int i = 0; i < rules.size(); ++i)
        QVERIFY(addRule(names[i], rules[i]));
    // Set before the pills are built, so their first text already has to include it.
    state()->setFilterHiddenCount(hidden);
    QStatusBar bar;
    int addOpened = 0;
    StatusPills pills(state(), &bar, { {}, [&addOpened] { ++addOpened; }, {} }, &bar);
    QToolButton* pill = pills.filtersPill();
    QVERIFY(!pill->isHidden());
    QCOMPARE(pill->text(), text);
    QCOMPARE(pill->toolTip(), "Manage filters");
    QCOMPARE(pill->popupMode(), QToolButton::InstantPopup);
    // A QPointer, because changing a rule makes the pill build a new menu and delete this one.
    QPointer<QMenu> shown = pill->menu();
    QCOMPARE(entryTexts(shown), menu);
    for (int i = 0; i < rules.size(); ++i)
        QCOMPARE(entry(shown, names[i])->isChecked(), rules[i]);

    if (rules.isEmpty()) {
        entry(shown, "Add Filter…")->trigger();
        QCOMPARE(addOpened, 1);
        // The rest needs at least one rule: afterFirst is empty in this row and there is no entry
        // "a".
        return;
    }
    shown->actions().first()->trigger();
    QList<bool> flags;
    // Read from the repository, so the flags must be stored and not merely shown. The values
    // within afterFirst are the same in each row, so the order of the rules does not matter.
    for (const FilterRule& rule : state()->filterRules()->getAll())
        flags.append(rule.enabled);
    QCOMPARE(flags, afterFirst);
    // Rebuilt with the new flags; the old menu goes on a later turn.
    QVERIFY(pill->menu() != shown);
    // The rebuild is set off by an action of the old menu, which is still in use at that moment; a
    // deferred deletion lets the trigger finish first.
    QTRY_VERIFY(!shown);
    // After "Enable all filters" the flags are all true and the first entry must read "Disable all
    // filters", and the reverse.
    const bool nowAllOn = !afterFirst.contains(false);
    QCOMPARE(pill->menu()->actions().first()->text(),
        nowAllOn ? "Disable all filters" : "Enable all filters");

    // One rule switched from its entry.
    entry(pill->menu(), "a")->toggle();
    // The entry started from the value set by the first one, so a single toggle must store its
    // opposite.
    QCOMPARE(state()->filterRules()->getById("rule-a")->enabled, !afterFirst.first());
}

void TestMainWindowMenus::pillsOnTheWindow()
{
    // Without tokens the account needs a sign-in, which is what brings up the account pill.
    QVERIFY(addAccount("g", "google", true, QString()));
    makeWindow();
    StatusPills* pills = m_window->statusPills();
    // isVisible is meaningful here, unlike in the tests with a bare bar, because makeWindow has
    // shown the window.
    QVERIFY(pills->accountPill()->isVisible());
    // The filters pill ends the status bar's row.
    QVERIFY(pills->filtersPill()->x() > pills->accountPill()->x());
    ModalAnswers::Closer closer;
    pills->accountPill()->click();
    entry(pills->filtersPill()->menu(), "Add Filter…")->trigger();
    // Checks the window's own callbacks, which the other pill tests replace by counters, and the
    // order in which the dialogs opened.
    QCOMPARE(closer.closed, QStringList({ "ManageSourcesDialog", "FilterFormDialog" }));
}

void TestMainWindowMenus::screenshots()
{
    QVERIFY(addAccount("g", "google", true, QString()));
    // One rule on and one off puts both check states into the picture of the menu.
    QVERIFY(addRule("Standup", true));
    QVERIFY(addRule("Lunch", false));
    state()->setFilterHiddenCount(3);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QStatusBar(&host);
    layout->addWidget(bar);
    // Built after the host and destroyed before it. The callbacks stay empty because nothing is
    // clicked.
    StatusPills pills(state(), bar, {}, &host);
    bar->showMessage("Synced 3 calendars");
    // A fixed width and the bar's own preferred height keep the picture down to the bar.
    host.resize(720, bar->sizeHint().height());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(saveScreenshots(state()->theme(), &host, "statusbar-pills"));

    QMenu* filters = pills.filtersPill()->menu();
    // popup returns at once, where exec would block until the menu closes, so the picture can be
    // taken while it is open.
    filters->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(filters));
    QVERIFY(saveScreenshots(state()->theme(), filters, "statusbar-filters-menu"));
    filters->close();

    makeWindow();
    for (const char* title : { "&File", "&Help" }) {
        QMenu* menu = menuNamed(m_window.get(), title);
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The file name comes from the title: "&File" becomes "menu-file".
        QVERIFY(saveScreenshots(state()->theme(), menu,
            QStringLiteral("menu-%1").arg(QString::fromLatin1(title).remove(u'&').toLower())));
        menu->close();
    }
}

// While cloud sync conflicts wait for the user, an amber pill counts them
// and opens the conflict dialog.
void TestMainWindowMenus::conflictsPill()
{
    // Declared before the pills so that it outlives them.
    QStatusBar bar;
    int opened = 0;
    StatusPills pills(state(), &bar, { {}, {}, [&opened] { ++opened; } }, &bar);
    QToolButton* pill = pills.conflictsPill();
    QVERIFY(pill->isHidden());

    Sync::ConflictResolutionService* conflicts = state()->conflicts();
    // Conflicts are counted per event, so two ids are needed for a count of 2. The same event
    // serves as both sides, because the pill shows only how many there are.
    for (const QString& id : { QStringLiteral("e1"), QStringLiteral("e2") }) {
        Event local;
        local.id = id;
        local.title = id;
        conflicts->recordConflict(local, local);
    }
    // Checked without running the event loop, so the pill must follow recordConflict, and clearAll
    // further down, within the call itself.
    QVERIFY(!pill->isHidden());
    QCOMPARE(pill->text(), pillText("%n sync conflict(s)", 2));
    QVERIFY(pill->styleSheet().contains(QLatin1String("#F59E0B")));
    pill->click();
    QCOMPARE(opened, 1);
    conflicts->clearAll();
    QVERIFY(pill->isHidden());
}

// Supplies main with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowMenus)
#include "tst_mainwindowmenus.moc"
