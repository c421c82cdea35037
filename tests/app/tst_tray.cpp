/*
 * Tests the tray menu, the badge on the tray icon and the tray's tooltip against a store in a
 * temporary folder, with the clock fixed at 8:00 on a Tuesday. The menu tests fill the store
 * first, then build a TrayMenu and compare its entries as plain strings. The tooltip test needs a
 * running system tray, so it starts one itself and is skipped on other platforms. The German test
 * is skipped unless the system's language is German.
 */
#include "app/AppState.h"
#include "app/Application.h"
#include "app/TrayManager.h"
#include "app/TrayMenu.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/ShownText.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "support/FifoTrap.h"
#include "support/MemorySecretStore.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

namespace {

// Local time, so that the expected texts such as "8:00 AM" hold in whatever time zone the test
// runs.
const QDateTime kNow(QDate(2024, 5, 14), QTime(8, 0), Qt::LocalTime);

// The menu's entries as text: "---" for a separator, a submenu as "[title]".
QStringList entries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            texts << QStringLiteral("---");
        else if (action->menu())
            texts << u'[' + action->text() + u']';
        else
            texts << action->text();
    }
    return texts;
}

// Takes the first entry whose text matches exactly, including the time prefix and the doubled
// ampersands; null if there is none.
QAction* actionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// An event of 15 minutes, from 9:30 to 9:45 today, that is 90 minutes after kNow. A test that
// stores a second one must give the copy its own id and uid.
Event standup()
{
    Event event;
    event.id = event.uid = QStringLiteral("standup");
    event.calendar_id = QStringLiteral("orvessa-personal-default");
    event.title = QStringLiteral("Standup");
    event.start_time = QDateTime(kNow.date(), QTime(9, 30), Qt::LocalTime);
    event.end_time = event.start_time.addSecs(900);
    event.raw_icalendar = QStringLiteral("BEGIN:VEVENT\r\nEND:VEVENT\r\n");
    return event;
}

} // namespace

class TestTray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menuWithoutCalendars();
    void menuOfAnEmptyStore();
    void menuListsTodaysEvents();
    void badge();
    void iconAndTooltip();
    void menuKeepsOutsideTextAsText();
    void germanMenu();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<AppState> m_state;
};

void TestTray::init()
{
    // The clock is fixed before the state is built, so nothing in a test sees the real date.
    Clock::setFixedNow(kNow.toUTC());
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("CALENDAR_DATA_DIR", m_dir->path().toUtf8());
    m_secrets = std::make_unique<MemorySecretStore>();
    m_state = std::make_unique<AppState>();
    QVERIFY(m_state->initialize());
}

void TestTray::cleanup()
{
    // Tear down in reverse order of init(): the state is closed while its folder still exists, and
    // the real clock returns last.
    m_state.reset();
    m_secrets.reset();
    m_dir.reset();
    Clock::setFixedNow(std::nullopt);
}

void TestTray::menuWithoutCalendars()
{
    // Without a state the menu still offers its commands, with one line in place of the calendars
    // and events. The first entry holds the date and time and is compared on its own.
    TrayMenu menu(nullptr, nullptr);
    QCOMPARE(entries(menu).mid(1),
        QStringList({ "---", "No calendars yet", "---", "New event…", "Open Calendar", "Sync Now",
            "---", "Quit" }));
    QCOMPARE(entries(menu).first(), QStringLiteral("Tuesday, May 14  ·  8:00 AM"));

    // The menu only reports these choices by signal, so the test can trigger Quit without ending
    // its own process.
    QSignalSpy quit(&menu, &TrayMenu::quitRequested);
    QSignalSpy open(&menu, &TrayMenu::openMainWindow);
    actionNamed(menu, "Quit")->trigger();
    actionNamed(menu, "Open Calendar")->trigger();
    QCOMPARE(quit.size(), 1);
    QCOMPARE(open.size(), 1);
}

void TestTray::menuOfAnEmptyStore()
{
    TrayMenu menu(m_state.get(), nullptr);
    QCOMPARE(entries(menu).mid(1),
        QStringList({ "[All Calendars]", "---", "No upcoming events", "---", "Today",
            "    No more events today", "Tomorrow", "    Nothing scheduled", "---", "New event…",
            "Open Calendar", "Sync Now", "---", "Quit" }));
    // Entry 0 is the date line and entry 1 the "[All Calendars]" submenu. In a new store it holds
    // a single choice, which is the checked one.
    const QMenu* groups = menu.actions().at(1)->menu();
    QCOMPARE(groups->actions().size(), 1);
    QVERIFY(groups->actions().first()->isChecked());
}

void TestTray::menuListsTodaysEvents()
{
    m_state->preferences()->set(QStringLiteral("ui/timeFormat"), QStringLiteral("24"));
    // The event must be stored before the menu is built, since the entries are read right after
    // construction.
    QVERIFY(m_state->events()->insert(standup()));
    TrayMenu menu(m_state.get(), nullptr);
    const QStringList texts = entries(menu);
    QCOMPARE(texts.first(), QStringLiteral("Tuesday, May 14  ·  08:00"));
    QVERIFY(texts.contains("Next: Standup · Today at 09:30"));
    // indexOf() looks for an entry that is exactly "Today", so the "Next: … Today at 09:30" line
    // above it does not match. Four entries from there cover both day sections.
    const qsizetype today = texts.indexOf("Today");
    QCOMPARE(texts.mid(today, 4),
        QStringList({ "Today", "09:30   Standup", "Tomorrow", "    Nothing scheduled" }));

    QSignalSpy focus(&menu, &TrayMenu::requestFocusOnEvent);
    actionNamed(menu, "09:30   Standup")->trigger();
    QCOMPARE(focus.size(), 1);
    // The signal carries the event's id first and then the day to show.
    QCOMPARE(focus.first().at(0).toString(), QStringLiteral("standup"));
    QCOMPARE(focus.first().at(1).toDate(), kNow.date());
}

// The badge sits in the bottom-right corner; the rest of the icon is untouched.
void TestTray::badge()
{
    const QColor red(229, 57, 53);
    // An invalid colour gives the icon without a badge, which serves as the reference.
    const QIcon plain = TrayManager::badgedIcon(QColor());
    const QIcon badged = TrayManager::badgedIcon(red);
    for (const int size : { 16, 48 }) {
        const QImage before = plain.pixmap(size, size).toImage();
        const QImage after = badged.pixmap(size, size).toImage();
        QCOMPARE(after.size(), QSize(size, size));
        // The badge's diameter is 38 percent of the icon but at least 6 pixels. At 16 that is 6,
        // with the centre at 12; at 48 it is 18, with the centre at 38.
        const int d = std::max(6, size * 38 / 100);
        const QPoint centre(size - d + d / 2 - 1, size - d + d / 2 - 1);
        QCOMPARE(QColor(after.pixel(centre)).rgb(), red.rgb());
        QCOMPARE(after.pixel(2, 2), before.pixel(2, 2));
    }
}

void TestTray::iconAndTooltip()
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        QSKIP("needs an X server with a system tray (the xvfb run)");
    QProcess trayer;
    trayer.start("trayer", { "--edge", "top", "--align", "right", "--height", "24" });
    QVERIFY(trayer.waitForStarted());
    // A failed check returns from the function at once, so the guard is what stops the tray
    // program on those paths.
    const auto stop = qScopeGuard([&trayer] {
        trayer.terminate();
        trayer.waitForFinished(5000);
    });
    // The tray program needs a moment to announce itself after its process has started.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);

    TrayManager tray(m_state.get(), nullptr, nullptr);
    tray.showIfAvailable();
    QVERIFY(tray.icon());
    QTRY_VERIFY(tray.icon()->isVisible());
    QCOMPARE(tray.icon()->toolTip(),
        ShownText::toolTip(QStringLiteral("Orvessa Calendar — No upcoming events")));

    QVERIFY(m_state->events()->insert(standup()));
    const QString next
        = ShownText::toolTip(QStringLiteral("Orvessa Calendar — Next: Standup at 9:30 AM"));
    // The running tray picks up the insert through the event loop, hence the retries. No time
    // format is stored, so the time is in 12-hour form.
    QTRY_COMPARE(tray.icon()->toolTip(), next);

    // A tray set up on that store starts with the same tooltip, taken from
    // what its menu read.
    TrayManager later(m_state.get(), nullptr, nullptr);
    later.showIfAvailable();
    QVERIFY(later.icon());
    // Compared without retrying: the tooltip must be right as soon as showIfAvailable() returns.
    QCOMPARE(later.icon()->toolTip(), next);

    // A title that names an image shows as text and loads nothing when the
    // tooltip is shown; the same markup taken as rich text would open it.
    FifoTrap trap;
    QVERIFY(trap.isValid());
    Event hostile = standup();
    hostile.id = hostile.uid = QStringLiteral("hostile");
    hostile.title = QStringLiteral("<img src=\"%1\"> R&D").arg(trap.url());
    // Ten minutes before the stand-up, at 9:20, so that this event becomes the next one and its
    // title enters the tooltip.
    hostile.start_time = hostile.start_time.addSecs(-600);
    QVERIFY(m_state->events()->insert(hostile));
    const QString plain
        = QStringLiteral("Orvessa Calendar — Next: %1 at 9:20 AM").arg(hostile.title);
    QTRY_COMPARE(tray.icon()->toolTip(), ShownText::toolTip(plain));
    QToolTip::showText(QPoint(200, 200), tray.icon()->toolTip());
    QTRY_VERIFY(QToolTip::isVisible());
    // Leaves time for an image to be loaded after the tooltip has appeared; checking at once could
    // miss it.
    QTest::qWait(200);
    QVERIFY(!trap.opened());
    QTextDocument shown;
    // Reading the tooltip as rich text must give back the title letter by letter, with the tag and
    // the ampersand visible.
    shown.setHtml(tray.icon()->toolTip());
    QCOMPARE(shown.toPlainText(), plain);
    QToolTip::hideText();
    // The counter-check: the raw title does open the trap, so the earlier result can't come from a
    // trap that fails to notice.
    QToolTip::showText(QPoint(200, 200), hostile.title);
    QTRY_VERIFY(trap.opened());
    QToolTip::hideText();
}

// Titles and names from servers and files stay text in the menu: an
// ampersand marks no shortcut, markup is shown as typed, and a title of
// megabytes is cut before the menu lays it out.
void TestTray::menuKeepsOutsideTextAsText()
{
    m_state->preferences()->set(QStringLiteral("ui/timeFormat"), QStringLiteral("24"));
    Event ampersand = standup();
    ampersand.title = QStringLiteral("R&D <b>review</b>");
    QVERIFY(m_state->events()->insert(ampersand));
    Event huge = standup();
    huge.id = huge.uid = QStringLiteral("huge");
    // More than five million characters, starting an hour after the first event, at 10:30.
    huge.title = QString(5 * 1024 * 1024, u'x');
    huge.start_time = huge.start_time.addSecs(3600);
    QVERIFY(m_state->events()->insert(huge));

    TrayMenu menu(m_state.get(), nullptr);
    const QStringList texts = entries(menu);
    // A menu shows "&&" as one ampersand, so the entry's text holds it doubled while the tags stay
    // as they are.
    QVERIFY(texts.contains(QStringLiteral("Next: R&&D <b>review</b> · Today at 09:30")));
    QVERIFY(texts.contains(QStringLiteral("09:30   R&&D <b>review</b>")));
    const QString cut = QStringLiteral("10:30   ") + ShownText::cut(huge.title);
    QVERIFY(texts.contains(cut));
    // The time and its three blanks take 8 characters, so the cut title may have at most kMaxChars
    // + 1.
    QVERIFY(cut.size() < ShownText::kMaxChars + 10);
}

void TestTray::germanMenu()
{
    if (QLocale::system().language() != QLocale::German)
        QSKIP("runs with LANG=de_DE.UTF-8");
    TrayMenu menu(m_state.get(), nullptr);
    const QStringList texts = entries(menu);
    // The store is empty here, so an untranslated menu would contain every one of these texts.
    for (const char* english : { "New event…", "Open Calendar", "Sync Now", "Quit", "Today",
             "Tomorrow", "No upcoming events" })
        QVERIFY2(!texts.contains(QLatin1String(english)), english);
    QVERIFY(texts.contains(QStringLiteral("Kalender öffnen")));
}

// The application object installs the translations of the system's language.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestTray test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tray.moc"
