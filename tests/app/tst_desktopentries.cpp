/*
 * Exercises the writing of desktop entries for autostart and for the calendar file handler,
 * against the real tools that read them. Each test works in a fresh temporary folder that stands
 * in for the user's config and data homes, so the code under test finds its paths through the
 * environment. Entry text is judged by a validator and by a GLib reader run as child processes.
 * The indexing of the handler is seen only through the cache file that a detached tool leaves
 * behind, so those tests poll for it.
 */
#include "app/Autostart.h"
#include "app/DesktopEntry.h"
#include "app/MimeRegistration.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a GLib-based desktop reads an Exec line: string escapes, then shell-like
// quoting, then "%%" as a literal percent sign.
const char kReadExec[] = R"(
import json, sys
import gi
gi.require_version('GLib', '2.0')
from gi.repository import GLib
keys = GLib.KeyFile()
keys.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)
ok, argv = GLib.shell_parse_argv(keys.get_string('Desktop Entry', 'Exec'))
print(json.dumps([a if a.startswith('%') and len(a) == 2 else a.replace('%%', '%') for a in argv]))
)";

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a poll on a file that does not exist yet
    // simply goes on.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The parent folder must already exist, since opening a QFile does
// not create it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestDesktopEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void entriesAreValidAndStartTheExecutable_data();
    void entriesAreValidAndStartTheExecutable();
    void autostartWritesAndRemoves();
    void entryNamesFollowInstance();
    void registerHandlerUpdatesDatabase();
    void unchangedHandlerIsLeftAlone();
    void registerHandlerFailsWithoutFolder();
    void fullDiskKeepsTheEntry();

private:
    // Owns the folder on disk: replacing or destroying this object deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_home;
};

// Qt Test calls this before each test function and again before each data row, so no row sees
// files of the one before.
void TestDesktopEntries::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath("data")));
    // The environment belongs to the whole process: without this, the instance name set by
    // entryNamesFollowInstance() would change the file names in the tests after it.
    qunsetenv("CALENDAR_INSTANCE");
}

void TestDesktopEntries::entriesAreValidAndStartTheExecutable_data()
{
    QTest::addColumn<QString>("executable");
    QTest::newRow("plain") << "/usr/bin/orvessa-calendar";
    QTest::newRow("space") << "/opt/Orvessa Calendar/bin/orvessa-calendar";
    QTest::newRow("quotes and dollar") << "/home/o'neil/\"cal\"/$HOME/`run`/orvessa-calendar";
    // The path holds one backslash and one percent sign. The percent sign has to be doubled in the
    // Exec line, and the reader script turns "%%" back into "%".
    QTest::newRow("backslash and percent") << "/srv/a\\b/100%/orvessa-calendar";
    QTest::newRow("tab, hash and semicolon") << "/srv/x\ty#z;w/orvessa-calendar";
}

void TestDesktopEntries::entriesAreValidAndStartTheExecutable()
{
    QFETCH(QString, executable);

    // The arguments are what the reader should return after the executable. "%f" stays as it is
    // because the script leaves a two-character argument starting with "%" alone.
    const struct
    {
        QByteArray text;
        QStringList arguments;
    } entries[] = {
        { Autostart::desktopEntry(executable), { "--background" } },
        { MimeRegistration::desktopEntry(executable), { "--ics", "%f" } },
    };
    for (const auto& entry : entries) {
        const QString path = m_home->filePath("orvessa-calendar.desktop");
        QVERIFY(writeFile(path, entry.text));

        QProcess validate;
        validate.start("desktop-file-validate", { path });
        // Also false when the tool cannot be started, so a machine without it fails here.
        QVERIFY(validate.waitForFinished(30000));
        const QByteArray output
            = validate.readAllStandardOutput() + validate.readAllStandardError();
        // Warnings and hints pass; a non-zero exit code or the word "error" in the output does
        // not.
        QVERIFY2(validate.exitCode() == 0 && !output.contains("error"), output.constData());

        QProcess read;
        read.start("/usr/bin/python3", { "-c", kReadExec, path });
        QVERIFY(read.waitForFinished(30000));
        QVERIFY2(read.exitCode() == 0, read.readAllStandardError().constData());
        QStringList expected { executable };
        expected += entry.arguments;
        // Compares the whole argument list, so wrong quoting shows as a wrong count: the "space"
        // row must give two arguments for the autostart entry, where an unquoted path would give
        // three.
        QCOMPARE(QJsonDocument::fromJson(read.readAllStandardOutput()).array().toVariantList(),
            QVariant(expected).toList());
    }
}

void TestDesktopEntries::autostartWritesAndRemoves()
{
    const QString path = m_home->filePath("config/autostart/orvessa-calendar.desktop");
    QVERIFY(!Autostart::isEnabled());
    // Disabling what was never enabled counts as success.
    QVERIFY(Autostart::setEnabled(false));

    QVERIFY(Autostart::setEnabled(true));
    // Enabling twice must succeed over the entry already there.
    QVERIFY(Autostart::setEnabled(true));
    QVERIFY(Autostart::isEnabled());
    QCOMPARE(readFile(path), Autostart::desktopEntry(QCoreApplication::applicationFilePath()));
    QCOMPARE(Autostart::desktopEntry("/usr/bin/orvessa-calendar"),
        QByteArray("[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=Orvessa Calendar\n"
                   "Comment=Background sync + tray for Orvessa Calendar\n"
                   "Exec=/usr/bin/orvessa-calendar --background\n"
                   "Icon=orvessa-calendar\n"
                   "X-GNOME-Autostart-enabled=true\n"
                   "Terminal=false\n"));

    // Removes the entry but must keep its folder, which writeFile() needs further down.
    QVERIFY(Autostart::setEnabled(false));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!Autostart::isEnabled());

    // Any file at that place counts as enabled.
    QVERIFY(writeFile(path, "not an entry"));
    QVERIFY(Autostart::isEnabled());
}

void TestDesktopEntries::entryNamesFollowInstance()
{
    qputenv("CALENDAR_INSTANCE", "work");
    QVERIFY(Autostart::setEnabled(true));
    QVERIFY(MimeRegistration::registerHandler());
    QVERIFY(QFile::exists(m_home->filePath("config/autostart/orvessa-calendar-work.desktop")));
    QVERIFY(QFile::exists(m_home->filePath("data/applications/orvessa-calendar-work.desktop")));
    QVERIFY(!QFile::exists(m_home->filePath("config/autostart/orvessa-calendar.desktop")));
    // The detached indexer ends before the folder is removed: one still
    // writing its cache there would leave the folder behind.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(m_home->filePath("data/applications/mimeinfo.cache")), 20000);
}

void TestDesktopEntries::registerHandlerUpdatesDatabase()
{
    const QString applications = m_home->filePath("data/applications");
    // The folder does not exist yet, so registering has to create it.
    QVERIFY(!QFile::exists(applications));
    QVERIFY(MimeRegistration::registerHandler());
    QCOMPARE(readFile(applications + "/orvessa-calendar.desktop"),
        MimeRegistration::desktopEntry(QCoreApplication::applicationFilePath()));
    QCOMPARE(MimeRegistration::desktopEntry("/usr/bin/orvessa-calendar"),
        QByteArray("[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=Orvessa Calendar\n"
                   "Comment=View and import calendar events\n"
                   "Exec=/usr/bin/orvessa-calendar --ics %f\n"
                   "Icon=orvessa-calendar\n"
                   "Terminal=false\n"
                   "MimeType=text/calendar;application/ics;\n"
                   "Categories=Office;Calendar;\n"));

    // The detached desktop-database tool indexes the new handler in that folder.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(applications + "/mimeinfo.cache")
                                 .contains("text/calendar=orvessa-calendar.desktop"),
        20000);
}

// Every start registers the handler: only a changed entry is written and indexed again.
void TestDesktopEntries::unchangedHandlerIsLeftAlone()
{
    const QString entry = m_home->filePath("data/applications/orvessa-calendar.desktop");
    const QString cache = m_home->filePath("data/applications/mimeinfo.cache");
    QVERIFY(MimeRegistration::registerHandler());
    // The first indexing must be over before the cache is removed; a late one would bring it back
    // and look like a second run.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cache), 20000);
    QVERIFY(QFile::remove(cache));
    const QDateTime written = QFileInfo(entry).lastModified();

    // Longer than a second, so that a rewrite would show even where file times have whole seconds.
    QTest::qWait(1100);
    QVERIFY(MimeRegistration::registerHandler());
    // Gives an indexer started by mistake time to write its cache before its absence is checked.
    QTest::qWait(1500);
    QVERIFY(!QFile::exists(cache));
    QCOMPARE(QFileInfo(entry).lastModified(), written);

    // An executable that moved changes the Exec line.
    QVERIFY(writeFile(entry, "[Desktop Entry]\nExec=/old/place/orvessa-calendar --ics %f\n"));
    QVERIFY(MimeRegistration::registerHandler());
    QCOMPARE(
        readFile(entry), MimeRegistration::desktopEntry(QCoreApplication::applicationFilePath()));
    // The cache was removed above, so its return shows that the changed entry was indexed again.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cache), 20000);
}

void TestDesktopEntries::registerHandlerFailsWithoutFolder()
{
    // A file where the applications folder belongs: the entry cannot be written.
    QVERIFY(QDir().mkpath(m_home->filePath("data")));
    QVERIFY(writeFile(m_home->filePath("data/applications"), "x"));
    QVERIFY(!MimeRegistration::registerHandler());
    QCOMPARE(readFile(m_home->filePath("data/applications")), QByteArray("x"));
}

// A disk that fills up during the write: the call says it failed and the
// entry already there stays whole.
void TestDesktopEntries::fullDiskKeepsTheEntry()
{
    const QString path = m_home->filePath("config/autostart/orvessa-calendar.desktop");
    QVERIFY(Autostart::setEnabled(true));
    const QByteArray before = readFile(path);
    // The size limit cannot be tried in the test process itself, as it would hold for every later
    // write. The child ignores SIGXFSZ because that signal would otherwise end it instead of
    // letting the write fail.
    const pid_t pid = fork();
    if (pid == 0) {
        // Writes beyond a few bytes fail, as on a full disk.
        const rlimit room { 16, 16 };
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &room);
        // The two lines come to 53 characters against a limit of 16 bytes, so the write must fail
        // and the child exits with 1. _exit() skips destructors and exit handlers, so the child
        // does not delete the temporary folder the parent still uses.
        _exit(DesktopEntry::write(path,
                  { QStringLiteral("[Desktop Entry]"),
                      QStringLiteral("Name=A name too long for the room left") })
                ? 0
                : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(pid, &status, 0), pid);
    // A child ended by a signal has no exit code and must not pass as a reported failure.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
    QCOMPARE(readFile(path), before);
    // Hidden files are listed too, so a half-written temporary file left beside the entry fails
    // the test.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QFileInfo(path).fileName() });
}

// Runs the tests under a QCoreApplication, which needs no display but provides
// applicationFilePath() and the event loop.
QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "tst_desktopentries.moc"
