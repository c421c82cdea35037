#include "services/invitations/Service.h"

#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/EventRepository.h"

namespace Invitations {

Service::Service(StateHub* state, QObject* parent) : QObject(parent), m_state(state)
{
    connect(m_state->events(), &EventRepository::eventsChanged, this, &Service::invitationsChanged);
    connect(m_state->accounts(), &AccountRepository::accountsChanged, this,
        &Service::invitationsChanged);
}

} // namespace Invitations
