/*
 * Supplies the default id rule, which a backend may override; the requests themselves are left to
 * subclasses.
 */
#include "platform/orvoaccount/SharingBackend.h"

namespace OrvoAccount {

SharingBackend::SharingBackend(QObject* parent) : QObject(parent)
{ }

QString SharingBackend::memberIdFor(const GroupMember& member) const
{
    return member.userId.isEmpty() ? member.id : member.userId;
}

} // namespace OrvoAccount
