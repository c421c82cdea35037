#include "theme/DesktopColorScheme.h"

#include <QDBusConnection>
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

// How the bus answers a message for a name nobody owns that may not start it.
const QString kNoOwner = QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner");

QDBusMessage readMessage()
{
    QDBusMessage read
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    return read;
}

// Read returns the value wrapped in one variant more than ReadOne does.
QVariant unwrap(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject* parent)
    : QObject(parent), m_firstRead(QDBusPendingCall::fromCompletedCall(QDBusMessage()))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    // Only a running portal is asked first: starting one can take long, and
    // the first look must not wait for that.
    QDBusMessage read = readMessage();
    read.setAutoStartService(false);
    m_firstRead = bus.asyncCall(read, kReadTimeoutMs);
    m_firstReadTaken = false;
    auto* watcher = new QDBusPendingCallWatcher(m_firstRead, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        takeFirstRead(true);
    });
}

bool DesktopColorScheme::prefersDark()
{
    takeFirstRead(false);
    return m_scheme == kPreferDark;
}

void DesktopColorScheme::takeFirstRead(bool announce)
{
    if (m_firstReadTaken)
        return;
    m_firstReadTaken = true;
    m_firstRead.waitForFinished();
    const QDBusMessage reply = m_firstRead.reply();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        const QVariant value = reply.arguments().constFirst();
        if (announce)
            setScheme(value);
        else
            m_scheme = unwrap(value).toUInt();
    } else if (reply.errorName() == kNoOwner) {
        readStartingThePortal();
    }
}

// A portal that still has to be started answers later, through the change
// this answer makes.
void DesktopColorScheme::readStartingThePortal()
{
    auto* watcher
        = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(readMessage()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopColorScheme::onReadFinished);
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
