#pragma once

#include <QObject>

class StateHub;

namespace Invitations {

// Meeting invitations of the user's accounts. Tells its watchers to re-read
// them whenever events or accounts change.
class Service : public QObject
{
    Q_OBJECT

public:
    // The hub's event and account repositories must exist already.
    Service(StateHub* state, QObject* parent);

Q_SIGNALS:
    void invitationsChanged();

private:
    StateHub* m_state;
};

} // namespace Invitations
