/*
 * Checks how environment variables and build settings decide where the data lives, which
 * permissions new folders get, which id the token store uses and which sign-in providers are
 * offered. The cases share one temporary root, and init() makes it the current folder so that
 * relative paths land inside it. cleanup() clears the variables after each case, so a case starts
 * from the defaults and sets what it needs.
 */
#include "app/Environment.h"
#include "app/Platform.h"
#include "app/ProviderConfigs.h"
#include "sync/google/AuthService.h"
#include "sync/microsoft/AuthService.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. A
// path that cannot be read gives 0, so a missing folder does not pass for a private one.
mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so folders made by one case are still there for the next;
    // cases that check creation use names of their own.
    QTemporaryDir m_root;
    QString m_startFolder;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_startFolder = QDir::currentPath();
        // Clears variables inherited from the shell before the first case. The start folder must
        // be stored by now, because cleanup() returns to it.
        cleanup();
        // Moves the default data folder under the temporary root, so the rows without a variable
        // stay away from the user's real data.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("xdg"))));
    }

    void init() { QVERIFY(QDir::setCurrent(m_root.path())); }

    void cleanup()
    {
        qunsetenv("CALENDAR_DATA_DIR");
        qunsetenv("CALENDAR_INSTANCE");
        QDir::setCurrent(m_startFolder);
    }

    // createdAt is the place on disk to look for the folder. It differs from dataDir where the
    // returned path is relative or has extra slashes.
    void dataDir_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("createdAt");

        const QString defaultDir = m_root.filePath(QStringLiteral("xdg/orvessa/calendar"));
        QTest::newRow("unset") << QByteArray() << defaultDir << defaultDir;
        QTest::newRow("empty") << QByteArray("") << defaultDir << defaultDir;
        QTest::newRow("relative") << QByteArray("nested/data") << QStringLiteral("nested/data")
                                  << m_root.filePath(QStringLiteral("nested/data"));
        // The text is passed through untouched, so the database path for this row ends in
        // "abs//here//calendar.db".
        QTest::newRow("absolute, kept as written")
            << QFile::encodeName(m_root.filePath(QStringLiteral("abs//here/")))
            << m_root.filePath(QStringLiteral("abs//here/"))
            << m_root.filePath(QStringLiteral("abs/here"));
        QTest::newRow("UTF-8 name")
            << QByteArray("Kalender-\xc3\xbc") << QStringLiteral("Kalender-ü")
            << m_root.filePath(QStringLiteral("Kalender-ü"));
    }

    void dataDir()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, dataDir);
        QFETCH(QString, createdAt);
        // A null array leaves the variable unset, while an empty one is exported as an empty
        // value; isEmpty() would merge the two rows.
        if (!variable.isNull())
            qputenv("CALENDAR_DATA_DIR", variable);

        // This call also creates the folder, so it has to come before the check on disk.
        QCOMPARE(Platform::dataDir(), dataDir);
        QVERIFY(QFileInfo(createdAt).isDir());
        QCOMPARE(Platform::databasePath(), dataDir + QStringLiteral("/calendar.db"));
    }

    // Every folder made for the data is the user's alone, whatever the umask;
    // a folder that exists keeps its mode.
    void createdFoldersArePrivate()
    {
        // With a umask of 0 nothing is masked off, so the private mode must come from the code
        // that creates the folders. The umask belongs to the whole process, hence the guard.
        const mode_t previous = ::umask(0);
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        qputenv("CALENDAR_DATA_DIR", QFile::encodeName(m_root.filePath("fresh/parent/data")));
        Platform::dataDir();
        for (const char* folder : { "fresh", "fresh/parent", "fresh/parent/data" })
            QCOMPARE(modeOf(m_root.filePath(QLatin1String(folder))), mode_t(0700));

        QVERIFY(QDir().mkpath(m_root.filePath("shared/data")));
        // Sets the mode explicitly, as the one mkpath() leaves depends on the umask.
        QVERIFY(::chmod(QFile::encodeName(m_root.filePath("shared/data")).constData(), 0755) == 0);
        qputenv("CALENDAR_DATA_DIR", QFile::encodeName(m_root.filePath("shared/data")));
        Platform::dataDir();
        QCOMPARE(modeOf(m_root.filePath("shared/data")), mode_t(0755));

        // Goes back to the default location, whose base folder does not exist yet either and must
        // also be created as private.
        qunsetenv("CALENDAR_DATA_DIR");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath("home/.local/share")));
        const auto xdg = qScopeGuard([this] {
            qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("xdg"))));
        });
        Platform::dataDir();
        for (const char* folder : { "home", "home/.local/share", "home/.local/share/orvessa",
                 "home/.local/share/orvessa/calendar" })
            QCOMPARE(modeOf(m_root.filePath(QLatin1String(folder))), mode_t(0700));
    }

    // The suffix is a dot and the name as given, with case and spaces kept. Only the exact name
    // "dev" makes a development instance.
    void instance_data()
    {
        QTest::addColumn<QByteArray>("instance");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("dev");

        QTest::newRow("unset") << QByteArray() << QString() << false;
        QTest::newRow("empty") << QByteArray("") << QString() << false;
        QTest::newRow("work") << QByteArray("work") << QStringLiteral(".work") << false;
        QTest::newRow("dev") << QByteArray("dev") << QStringLiteral(".dev") << true;
        QTest::newRow("Dev is not dev") << QByteArray("Dev") << QStringLiteral(".Dev") << false;
        QTest::newRow("dev with a space") << QByteArray("dev ") << QStringLiteral(".dev ") << false;
        QTest::newRow("UTF-8") << QByteArray("b\xc3\xbcro") << QStringLiteral(".büro") << false;
    }

    void instance()
    {
        QFETCH(QByteArray, instance);
        QFETCH(QString, suffix);
        QFETCH(bool, dev);
        // Read while the variable is still unset, to serve as the base for the comparison below.
        // The second call must see the new value, so the id cannot be cached.
        const QString baseId = Platform::tokenStoreAppId();
        QVERIFY2(QRegularExpression(QStringLiteral("^[a-z0-9-]+\\.[a-z0-9-]+\\.calendar$"))
                     .match(baseId)
                     .hasMatch(),
            qPrintable(baseId));
        const QString baseDataDir = Platform::dataDir();

        if (!instance.isNull())
            qputenv("CALENDAR_INSTANCE", instance);
        QCOMPARE(Platform::tokenStoreAppId(), baseId + suffix);
        QCOMPARE(Platform::isDevInstance(), dev);
        // Instances share the data folder unless CALENDAR_DATA_DIR differs too.
        QCOMPARE(Platform::dataDir(), baseDataDir);
    }

    // The build's values reach the program as given; an empty one turns its provider off,
    // and a default build, which has none, offers neither.
    void oauthClientsFollowTheBuild()
    {
        QCOMPARE(!Environment::googleDesktopClientId().isEmpty(), bool(GOOGLE_ID_SET));
        QCOMPARE(!Environment::googleDesktopClientSecret().isEmpty(), bool(GOOGLE_SECRET_SET));
        QCOMPARE(!Environment::microsoftClientId().isEmpty(), bool(MICROSOFT_ID_SET));
        // The providers learn their values here, so it must run before isConfigured() is asked.
        // Google needs both an id and a secret, Microsoft an id alone.
        ProviderConfigs::install();
        QCOMPARE(Google::AuthService::isConfigured(), GOOGLE_ID_SET && GOOGLE_SECRET_SET);
        QCOMPARE(Microsoft::AuthService::isConfigured(), bool(MICROSOFT_ID_SET));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
