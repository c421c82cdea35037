#include "sync/google/SyncClient.h"

#include <QTimer>

namespace Google {

SyncClient::SyncClient(StateHub* state, QObject* parent) : QObject(parent), m_state(state)
{ }

void SyncClient::respondToEvent(const Calendar&, const Event&, const QString&, const QString&)
{
    const QString reason = tr("This version can't send answers to Google Calendar yet. Answer "
                              "the invitation in Google Calendar itself.");
    QTimer::singleShot(0, this, [this, reason] { Q_EMIT rsvpFailed(reason); });
}

} // namespace Google
