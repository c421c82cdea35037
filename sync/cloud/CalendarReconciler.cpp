#include "sync/cloud/CalendarReconciler.h"

#include <QDebug>

namespace Orvessa {

CalendarReconciler::CalendarReconciler(
    StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
    : QObject(parent), m_state(state), m_api(api)
{ }

void CalendarReconciler::reconcile()
{
    // Duplicate calendars are not looked for in this build yet: the pass
    // ends at once without touching a calendar.
    qWarning() << "[Reconcile] duplicate calendars cannot be merged yet; none was removed";
    Q_EMIT finished(0);
}

} // namespace Orvessa
