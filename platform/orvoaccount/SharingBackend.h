#pragma once

#include "platform/orvoaccount/GroupMember.h"
#include "platform/orvoaccount/ShareMember.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace OrvoAccount {

// What the sharing window asks of the program: who a calendar is shared
// with, and sharing it with one more person or one fewer. Every `done` runs
// exactly once, at once or later.
class SharingBackend : public QObject
{
    Q_OBJECT

public:
    explicit SharingBackend(QObject* parent = nullptr);

public Q_SLOTS:
    virtual void listMembers(
        const QString& calendarId, std::function<void(QList<OrvoAccount::ShareMember>)> done)
        = 0;
    // `done(false, why)` on failure, with a text for the user.
    virtual void shareWith(const QString& calendarId, const QString& userId, const QString& role,
        std::function<void(bool, QString)> done)
        = 0;
    virtual void removeShare(
        const QString& calendarId, const QString& userId, std::function<void(bool)> done)
        = 0;
    // The user id a group member is shared with: its user id, else the id
    // of its membership.
    virtual QString memberIdFor(const OrvoAccount::GroupMember& member) const;
};

} // namespace OrvoAccount
