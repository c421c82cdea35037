#include "sync/cloud/SyncClient.h"

#include <QDebug>
#include <QTimer>

namespace Orvessa {

SyncClient::SyncClient(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
    : QObject(parent), m_state(state), m_api(api)
{ }

void SyncClient::pullCalendarList()
{
    // The cloud calendar list is not read in this build yet: the pull ends
    // as a failed one, with nothing inserted.
    QTimer::singleShot(0, this, [this] {
        qWarning() << "[Orvessa] the cloud calendar list cannot be pulled yet;"
                      " no calendar was changed";
        Q_EMIT calendarListPulled(0);
    });
}

} // namespace Orvessa
