#include "sync/microsoft/SyncClient.h"

#include <QStringList>
#include <QTimer>

namespace Microsoft {

SyncClient::SyncClient(StateHub* state, QObject* parent) : QObject(parent), m_state(state)
{ }

void SyncClient::respondToEvent(const Calendar&, const Event&, const QString& response)
{
    static const QStringList kAnswers
        = { QStringLiteral("accepted"), QStringLiteral("declined"), QStringLiteral("tentative") };
    const QString reason = kAnswers.contains(response)
        ? tr("This version can't send answers to Microsoft 365 yet. Answer the invitation in "
             "your Microsoft 365 calendar itself.")
        : tr("Microsoft accounts can't take back a response. Accept, decline, or answer "
             "tentatively instead.");
    QTimer::singleShot(0, this, [this, reason] { Q_EMIT rsvpFailed(reason); });
}

} // namespace Microsoft
