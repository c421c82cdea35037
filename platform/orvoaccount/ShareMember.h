#pragma once

#include <QString>

namespace OrvoAccount {

// One person a calendar is shared with, as the cloud lists them.
struct ShareMember
{
    QString id;
    QString userId;
    QString email;
    QString displayName;
    QString role;
    QString joinedAt;
};

} // namespace OrvoAccount
