/*
 * Runs the built calendar executable as a child process on an X server and judges it from outside:
 * by the windows that xdotool and xwininfo find, by the process state, and by the settings rows in
 * its database. Each test owns a Program, which gives the child its own temporary directories. A
 * test that needs a known state calls settle() first, since that writes the database the child
 * then opens; mainWindow() starts the child and waits for its window. Keys, clicks and close
 * requests follow, and their effects are polled because the child works at its own pace.
 */
#include "storage/Database.h"
#include "storage/StorageFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <optional>

// The main window of the real program on an X server: the welcome of a
// first start, the size bound of a saved geometry, closing with and without
// a tray, the mouse Back button over a dialog, and the keys the keyboard
// help lists, as a user presses them.
namespace {

const QString kExecutable = QStringLiteral(CALENDAR_EXECUTABLE);
const QString kMainTitle = QStringLiteral("^Orvessa Calendar$");

// A helper tool's output, or nothing when it failed.
std::optional<QString> tool(const QString& program, const QStringList& arguments)
{
    // waitForFinished() is false both for a tool that can't be started and for one still running
    // after 10 seconds, so both end as nothing, like a nonzero exit code.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        // A tool that timed out is still running, and a QProcess must not be destroyed with a live
        // child. After a normal exit both calls have nothing to do.
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& arguments)
{
    // Failure and empty output both come back as an empty string, so a search that fails reads as
    // no window found.
    return tool(QStringLiteral("xdotool"), arguments).value_or(QString());
}

bool xdotoolDid(const QStringList& arguments)
{
    // Looks at success and not at the text, since commands such as key or click print nothing when
    // they work.
    return tool(QStringLiteral("xdotool"), arguments).has_value();
}

QString windowTree()
{
    return tool(QStringLiteral("xwininfo"), { "-root", "-tree" }).value_or(QString());
}

// The first mapped window whose title matches, waiting up to `timeoutMs`.
QString visibleWindow(const QString& title, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    // The search runs at least once. With a timeout of 100 ms the wait below already uses it up,
    // so that is a single look; a window that stays away costs the full timeout.
    do {
        const QString ids = xdotool({ "search", "--onlyvisible", "--name", title });
        // Matches come one window ID per line, and the first is taken.
        if (!ids.isEmpty())
            return ids.section(u'\n', 0, 0);
        QTest::qWait(100);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

bool keys(const QString& window, const QString& sequence)
{
    // Both commands go in one call: --sync waits until the window has the focus, and the key,
    // which names no window itself, then goes to the focused one.
    return xdotoolDid({ "windowfocus", "--sync", window, "key", sequence });
}

// Asks the window to close, as a window manager's close button does.
bool requestClose(const QString& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    // xdotool prints window IDs in decimal, which is what toULong() reads by default.
    event.xclient.window = Window(window.toULong());
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes Xlib read the data as longs: the first holds the protocol asked for, the
    // second a timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. A nonzero
    // result doesn't show that the window acted on it, so callers check the effect afterwards.
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

// One private home for the executable, which may be started several times. The database outlives
// stop(), so a second mainWindow() is a later start with the settings of the first.
class Program
{
public:
    Program()
    {
        static int counter = 0;
        m_environment = QProcessEnvironment::systemEnvironment();
        // Differs between Programs and between test processes running at once: the second Program
        // of process 4711 gets "window-4711-2".
        m_environment.insert("CALENDAR_INSTANCE",
            QStringLiteral("window-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter));
        m_environment.insert("CALENDAR_DATA_DIR", m_dir.filePath(QStringLiteral("data")));
        m_environment.insert("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("xdg-data")));
        m_environment.insert("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("xdg-config")));
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        // The XDG rules want the runtime directory open to its owner alone, that is mode 0700.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment.insert("XDG_RUNTIME_DIR", runtime);
        // The windows must live on the X server where xdotool looks, even if the caller's
        // environment selects another Qt platform.
        m_environment.insert("QT_QPA_PLATFORM", "xcb");
    }
    ~Program() { stop(); }

    // Must stay in step with CALENDAR_DATA_DIR above: both point into "data" under the temporary
    // directory.
    QString database() const { return m_dir.filePath(QStringLiteral("data/calendar.db")); }
    QProcess& process() { return m_process; }

    // Creates the database before the first start, with these settings.
    bool settle(const QList<std::pair<QString, QString>>& settings)
    {
        // SQLite creates a missing file but not a missing directory.
        QDir().mkpath(QFileInfo(database()).path());
        // The local object hides the method of the same name, hence this->database() for the path.
        // The migrations have to run before the insert, which needs the settings table.
        Database database;
        if (!database.open(this->database()) || !database.runMigrations())
            return false;
        QSqlQuery query(database.db());
        query.prepare(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?)"));
        for (const auto& [key, value] : settings) {
            // One prepared statement serves all the pairs: after exec(), addBindValue() begins
            // again at the first placeholder.
            query.addBindValue(key);
            query.addBindValue(value);
            if (!query.exec())
                return false;
        }
        database.close();
        return true;
    }

    QString mainWindow()
    {
        // The environment counts only at the moment of starting. If the child already runs,
        // nothing is started and the call just looks for the window, for up to 10 seconds; an
        // empty result means none was mapped.
        m_process.setProcessEnvironment(m_environment);
        if (m_process.state() == QProcess::NotRunning)
            m_process.start(kExecutable, {});
        return visibleWindow(kMainTitle);
    }

    QString setting(const QString& key) const
    {
        // Reads the file from outside while the child may still be writing, so tests poll this for
        // a value they expect. A key without a row is expected to read as an empty string.
        return sqliteCli(
            database(), QStringLiteral("SELECT value FROM settings WHERE key = '%1';").arg(key));
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Asks politely first and kills after 5 seconds. Either way it waits for the end, so that
        // neither a restart nor the removal of the directory meets a live child.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    // Declared before the process and so destroyed after it.
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QProcess m_process;
};

// Settings for a start without the welcome. The week view is fixed too, because
// mouseBackOverADialog() counts on "j" moving by seven days.
const QList<std::pair<QString, QString>> kSeen {
    { QStringLiteral("ui/firstLaunchSeen"), QStringLiteral("1") },
    { QStringLiteral("ui/viewMode"), QStringLiteral("week") },
};

} // namespace

class TestMainWindowProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void welcomeOnce();
    void oversizedGeometryIsBounded();
    void closeWithATray();
    void closeWithoutATray();
    void mouseBackOverADialog();
    void listedKeys();
};

void TestMainWindowProgram::initTestCase()
{
    // A skip in initTestCase() skips every test of the class.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run under xvfb-run)");
}

void TestMainWindowProgram::welcomeOnce()
{
    // No settle() here: the empty directory is what makes this a first start.
    Program program;
    QVERIFY(!program.mainWindow().isEmpty());
    const QString welcome = visibleWindow(QStringLiteral("^Welcome$"));
    QVERIFY(!welcome.isEmpty());
    QVERIFY(keys(welcome, QStringLiteral("Escape")));
    QTRY_COMPARE_WITH_TIMEOUT(
        program.setting(QStringLiteral("ui/firstLaunchSeen")), QStringLiteral("1"), 10000);
    QVERIFY(visibleWindow(QStringLiteral("^Welcome$"), 500).isEmpty());

    // Starts again over the same database. The 3 seconds below leave a late welcome time to show
    // up, since it would come on top of the main window.
    program.stop();
    QVERIFY(!program.mainWindow().isEmpty());
    QVERIFY(visibleWindow(QStringLiteral("^Welcome$"), 3000).isEmpty());
}

void TestMainWindowProgram::oversizedGeometryIsBounded()
{
    // Never shown; it only serves to produce a saved geometry of 5000 by 4000 in Qt's own format,
    // which is stored as Base64 text.
    QWidget huge;
    huge.setGeometry(0, 0, 5000, 4000);
    Program program;
    QVERIFY(program.settle(kSeen
        + QList<std::pair<QString, QString>> { { QStringLiteral("ui/window/geometry"),
            QString::fromLatin1(huge.saveGeometry().toBase64()) } }));
    const QString window = program.mainWindow();
    QVERIFY(!window.isEmpty());
    // From a line "Geometry: 1280x900" this keeps "1280x900" and splits it into "1280" and "900".
    const QStringList size = xdotool({ "getwindowgeometry", window })
                                 .section(QStringLiteral("Geometry: "), 1)
                                 .section(u'\n', 0, 0)
                                 .split(u'x');
    QCOMPARE(size.size(), 2);
    const QStringList screen = xdotool({ "getdisplaygeometry" }).split(u' ');
    QVERIFY2(size.at(0).toInt() <= screen.at(0).toInt(), qPrintable(size.join(u'x')));
    // The height has to leave 60 pixels free: on a screen 1024 high, 964 is the most that passes.
    QVERIFY2(size.at(1).toInt() <= screen.at(1).toInt() - 60, qPrintable(size.join(u'x')));
}

void TestMainWindowProgram::closeWithATray()
{
    QProcess tray;
    tray.start(QStringLiteral("trayer"), { "--edge", "top", "--align", "right", "--height", "24" });
    QVERIFY(tray.waitForStarted());
    // A failed check returns from the test at once, so a guard ends the tray on every way out. The
    // Program is declared later and is therefore gone before the tray.
    const auto stopTray = qScopeGuard([&tray] {
        tray.terminate();
        if (!tray.waitForFinished(5000))
            tray.kill();
    });
    // The tray has to be up before the program starts, so that the program finds one.
    QTRY_VERIFY_WITH_TIMEOUT(windowTree().contains("\"trayer\""), 10000);
    Program program;
    QVERIFY(program.settle(kSeen));
    QString window = program.mainWindow();
    QVERIFY(!window.isEmpty());
    // The tray icon comes after the first frame.
    QTRY_VERIFY_WITH_TIMEOUT(windowTree().contains("orvessa-calendar"), 10000);
    QTest::qWait(500);

    QVERIFY(requestClose(window));
    // The window goes but the process must stay, the opposite of closeWithoutATray().
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindow(kMainTitle, 100).isEmpty(), 10000);
    QCOMPARE(program.process().state(), QProcess::Running);
    QTRY_COMPARE_WITH_TIMEOUT(
        program.setting(QStringLiteral("ui/closeToTrayBalloonShown")), QStringLiteral("1"), 5000);
    // The balloon came once: its flag stays set, and a second close hides again.
    QTest::qWait(200);
    window = program.mainWindow();
    QVERIFY(window.isEmpty()); // hidden: no second window, nothing mapped
}

void TestMainWindowProgram::closeWithoutATray()
{
    Program program;
    QVERIFY(program.settle(kSeen));
    const QString window = program.mainWindow();
    QVERIFY(!window.isEmpty());
    QTest::qWait(500);
    QVERIFY(requestClose(window));
    // The process has to end by itself here; stop() would hide a hang behind a signal.
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
    QCOMPARE(program.setting(QStringLiteral("ui/closeToTrayBalloonShown")), QString());
    // kSeen holds no geometry, so a value can only come from this run.
    QVERIFY(!program.setting(QStringLiteral("ui/window/geometry")).isEmpty());
}

void TestMainWindowProgram::mouseBackOverADialog()
{
    Program program;
    QVERIFY(program.settle(kSeen));
    const QString window = program.mainWindow();
    QVERIFY(!window.isEmpty());
    // Each start shows today, and stores the date once it moves.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // One step of the week view, seven days on.
    const QString next = QDate::currentDate().addDays(7).toString(Qt::ISODate);
    QVERIFY(keys(window, QStringLiteral("j")));
    QTRY_COMPARE(program.setting(QStringLiteral("ui/viewDate")), next);

    QVERIFY(keys(window, QStringLiteral("F1")));
    const QString help = visibleWindow(QStringLiteral("^Keyboard Shortcuts$"));
    QVERIFY(!help.isEmpty());
    // X11 button 8 is the mouse's Back button.
    QVERIFY(xdotoolDid({ "mousemove", "--window", help, "60", "60" }));
    // A click lands wherever the pointer is, hence the move into the help window first. Back must
    // reach the main window's history and leave the dialog open.
    QVERIFY(xdotoolDid({ "click", "8" }));
    QTRY_COMPARE(program.setting(QStringLiteral("ui/viewDate")), today);
    QVERIFY(!visibleWindow(QStringLiteral("^Keyboard Shortcuts$"), 100).isEmpty());
    // Button 9 is Forward, and takes back the step just made.
    QVERIFY(xdotoolDid({ "click", "9" }));
    QTRY_COMPARE(program.setting(QStringLiteral("ui/viewDate")), next);
}

// A sample of the listed keys whose effect is stored or opens a window.
void TestMainWindowProgram::listedKeys()
{
    Program program;
    QVERIFY(program.settle(kSeen));
    const QString window = program.mainWindow();
    QVERIFY(!window.isEmpty());
    const auto stored = [&program](const char* key) { return program.setting(QLatin1String(key)); };

    // Each key waits until its effect is stored before the next is sent, as later steps build on
    // earlier ones: "shift+j" is pressed in the year view, where it moves by a month.
    QVERIFY(keys(window, QStringLiteral("2")));
    QTRY_COMPARE(stored("ui/viewMode"), QStringLiteral("days"));
    QVERIFY(keys(window, QStringLiteral("ctrl+shift+4")));
    QTRY_COMPARE(stored("ui/weekHorizon"), QStringLiteral("10"));
    QVERIFY(keys(window, QStringLiteral("6")));
    QTRY_COMPARE(stored("ui/viewMode"), QStringLiteral("year"));
    // addMonths() stops at the end of a shorter month: from 31 January 2025 the expected date is
    // 28 February 2025.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QVERIFY(keys(window, QStringLiteral("shift+j")));
    QTRY_COMPARE(stored("ui/viewDate"),
        QDate::fromString(today, Qt::ISODate).addMonths(1).toString(Qt::ISODate));
    QVERIFY(keys(window, QStringLiteral("t")));
    QTRY_COMPARE(stored("ui/viewDate"), today);
    QVERIFY(keys(window, QStringLiteral("ctrl+shift+s")));
    QTRY_COMPARE(stored("ui/sidebarVisible"), QStringLiteral("0"));
    QVERIFY(keys(window, QStringLiteral("ctrl+shift+k")));
    QTRY_COMPARE(stored("ui/tasksPaneVisible"), QStringLiteral("0"));

    for (const auto& [key, title] : { std::pair { "F1", "^Keyboard Shortcuts$" },
             std::pair { "ctrl+n", "^New Event$" }, std::pair { "ctrl+shift+t", "^New Task$" } }) {
        QVERIFY(keys(window, QLatin1String(key)));
        const QString dialog = visibleWindow(QLatin1String(title));
        QVERIFY2(!dialog.isEmpty(), key);
        QVERIFY(keys(dialog, QStringLiteral("Escape")));
        // The dialog must be gone before the next key, which is meant for the main window.
        QTRY_VERIFY(visibleWindow(QLatin1String(title), 100).isEmpty());
    }
    // Comes last because it ends the process, which must exit on its own with code 0.
    QVERIFY(keys(window, QStringLiteral("ctrl+q")));
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitCode(), 0);
}

QTEST_MAIN(TestMainWindowProgram)
#include "tst_mainwindowprogram.moc"
