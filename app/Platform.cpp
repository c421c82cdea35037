#include "app/Platform.h"

#include "app/BuildConfig.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

namespace Platform {

namespace {

constexpr char kDataDirVariable[] = "CALENDAR_DATA_DIR";
constexpr char kInstanceVariable[] = "CALENDAR_INSTANCE";
constexpr char kDevInstance[] = "dev";

} // namespace

QString instanceName()
{
    return QString::fromUtf8(qgetenv(kInstanceVariable));
}

QString dataDir()
{
    const QString configured = QString::fromUtf8(qgetenv(kDataDirVariable));
    if (!configured.isEmpty()) {
        QDir(configured).mkpath(QStringLiteral("."));
        return configured;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1String("/orvessa/calendar");
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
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
