/*
 * Works out where this process keeps its data and under which id it keeps its secrets. The
 * database path is built on the data folder, so asking for either one may create folders on disk.
 * The instance name feeds the secret-store id and the dev check but not the data folder: two
 * instances use the same database path unless CALENDAR_DATA_DIR differs as well.
 */
#include "app/Platform.h"

#include "app/BuildConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <sys/stat.h>

namespace Platform {

namespace {

constexpr char kDataDirVariable[] = "CALENDAR_DATA_DIR";
constexpr char kInstanceVariable[] = "CALENDAR_INSTANCE";
constexpr char kDevInstance[] = "dev";

// Creates the folder with every missing parent. Each folder made here is
// closed to everybody but the user (0700, whatever the umask): the data is
// private. Folders that exist keep their mode.
void makePrivateFolder(const QString& path)
{
    QStringList missing;
    // Climbs until a folder exists, putting each parent in front, so the list runs outermost
    // first: with only /a present, /a/b/c gives /a/b, then /a/b/c.
    for (QString folder = QDir(path).absolutePath(); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString& folder : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(folder);
        // A deeper folder cannot be made without this one, so the first failure ends the work. The
        // caller is not told: dataDir() returns the path either way.
        if (::mkdir(name.constData(), S_IRWXU) != 0)
            return;
        ::chmod(name.constData(), S_IRWXU);
    }
}

} // namespace

QString instanceName()
{
    return QString::fromUtf8(qgetenv(kInstanceVariable));
}

QString dataDir()
{
    const QString configured = QString::fromUtf8(qgetenv(kDataDirVariable));
    const QString folder = !configured.isEmpty()
        ? configured
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QLatin1String("/orvessa/calendar");
    makePrivateFolder(folder);
    return folder;
}

QString databasePath()
{
    return dataDir() + QLatin1String("/calendar.db");
}

QString tokenStoreAppId()
{
    QStringList labels = QString::fromLatin1(BuildConfig::kOrganizationDomain).split(u'.');
    std::reverse(labels.begin(), labels.end());
    labels.append(QStringLiteral("calendar"));
    // A domain of b.a gives a.b.calendar, and with the instance dev a.b.calendar.dev.
    QString id = labels.join(u'.');
    const QString instance = instanceName();
    if (!instance.isEmpty())
        id += u'.' + instance;
    return id;
}

bool isDevInstance()
{
    return instanceName() == QLatin1String(kDevInstance);
}

} // namespace Platform
