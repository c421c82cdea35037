#include "app/FreedesktopNotifier.h"

#include "model/ShownText.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kAppName = QStringLiteral("Orvessa Calendar");
const QString kAppIcon = QStringLiteral("orvessa-calendar");
const QString kDesktopEntry = QStringLiteral("orvessa-calendar");
constexpr uchar kUrgencyNormal = 1;
// Long enough for the bus to start a service on demand.
constexpr int kCallTimeoutMs = 15000;

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The service is not asked whether it runs: a desktop may start it only
    // when the first notification is sent. The signals follow whoever owns its name.
    m_available = true;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
        SLOT(onActionInvoked(quint32, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
        SLOT(onNotificationClosed(quint32, quint32)));
}

void FreedesktopNotifier::notify(const QString& summary, const QString& body,
    const QString& eventId, QDate date, int timeoutMs, const std::function<void(bool shown)>& done)
{
    if (!m_available) {
        if (done)
            done(false);
        return;
    }
    // A daemon that reads the body as markup would show a link or an image
    // the text names, and take a bare "&" for broken markup: it is asked
    // before each burst of notifications, as another daemon may own the name
    // by now. What comes meanwhile waits for that answer, in order.
    m_waiting.append({ summary, body, eventId, date, timeoutMs, done });
    if (m_asking)
        return;
    m_asking = true;
    auto* capabilities = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(kService, kPath,
                                                    kInterface, QStringLiteral("GetCapabilities")),
            kCallTimeoutMs),
        this);
    connect(capabilities, &QDBusPendingCallWatcher::finished, this,
        [this](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<QStringList> reply = *finished;
            finished->deleteLater();
            m_asking = false;
            const bool markup
                = !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
            const QList<Waiting> waiting = std::exchange(m_waiting, {});
            for (const Waiting& item : waiting) {
                send(ShownText::cut(item.summary),
                    markup ? ShownText::html(item.body) : ShownText::cut(item.body), item.eventId,
                    item.date, item.timeoutMs, item.done);
            }
        });
}

void FreedesktopNotifier::send(const QString& summary, const QString& body, const QString& eventId,
    QDate date, int timeoutMs, const std::function<void(bool shown)>& done)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints {
        { QStringLiteral("desktop-entry"), kDesktopEntry },
        { QStringLiteral("urgency"), QVariant::fromValue(kUrgencyNormal) },
    };
    call << kAppName << quint32(0) << kAppIcon << summary << body
         << QStringList { QStringLiteral("default"), QStringLiteral("Open") } << hints
         << qint32(timeoutMs);

    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, eventId, date, done](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<quint32> reply = *finished;
            finished->deleteLater();
            const bool shown = !reply.isError();
            if (shown && !eventId.isEmpty())
                m_pending.insert(reply.value(), { eventId, date });
            if (done)
                done(shown);
        });
}

void FreedesktopNotifier::onActionInvoked(quint32 id, const QString& actionKey)
{
    Q_UNUSED(actionKey)
    const auto it = m_pending.constFind(id);
    if (it != m_pending.cend())
        Q_EMIT clicked(it->first, it->second);
}

void FreedesktopNotifier::onNotificationClosed(quint32 id, quint32 reason)
{
    Q_UNUSED(reason)
    m_pending.remove(id);
}
