#include "theme/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The portal's values: 0 no preference, 1 prefer dark, 2 prefer light.
constexpr uint kPreferDark = 1;
// A running portal answers at once; this only bounds a portal that hangs.
constexpr int kReadTimeoutMs = 1000;

// Read returns the value wrapped in one variant more than ReadOne does.
QVariant unwrap(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    // A running portal is asked directly, so the first look already has the desktop's scheme.
    // One that still has to be started answers later without holding up the start.
    QDBusConnectionInterface* names = bus.interface();
    if (names && names->isServiceRegistered(kService)) {
        const QDBusMessage reply = bus.call(read, QDBus::Block, kReadTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_scheme = unwrap(reply.arguments().constFirst()).toUInt();
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopColorScheme::onReadFinished);
}

bool DesktopColorScheme::prefersDark() const
{
    return m_scheme == kPreferDark;
}

void DesktopColorScheme::onSettingChanged(
    const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    if (nameSpace == kNamespace && key == kKey)
        setScheme(value.variant());
}

void DesktopColorScheme::onReadFinished(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    if (!reply.isError())
        setScheme(reply.value().variant());
}

void DesktopColorScheme::setScheme(const QVariant& value)
{
    const bool wasDark = prefersDark();
    m_scheme = unwrap(value).toUInt();
    if (prefersDark() != wasDark)
        Q_EMIT changed();
}
