#pragma once

#include <QString>

namespace OrvoAccount {

// One person of the signed-in user's group, as the account service lists
// them: the people a calendar may be shared with.
struct GroupMember
{
    QString id; // the membership's own id
    QString userId;
    QString email;
    QString displayName;
};

} // namespace OrvoAccount
