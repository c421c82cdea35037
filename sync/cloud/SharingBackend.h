#pragma once

#include "platform/orvoaccount/SharingBackend.h"

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

// The sharing window's backend over the cloud API: the members of a cloud
// calendar, and sharing it with a person of the group or no longer. The
// calendar id is the server calendar id; it and a user id go into the path
// as one segment each, and "", "." and ".." are never sent.
class SharingBackend : public OrvoAccount::SharingBackend
{
    Q_OBJECT

public:
    // `api` may be null: nothing can reach the cloud then.
    SharingBackend(OrvoAccount::ApiClient* api, QObject* parent);

    // An empty list on any failure.
    void listMembers(const QString& calendarId,
        std::function<void(QList<OrvoAccount::ShareMember>)> done) override;
    // An empty role shares as "member". On failure, the cloud's "error" text
    // when it sent one, else "Sharing failed (HTTP %1)".
    void shareWith(const QString& calendarId, const QString& userId, const QString& role,
        std::function<void(bool, QString)> done) override;
    void removeShare(
        const QString& calendarId, const QString& userId, std::function<void(bool)> done) override;

private:
    OrvoAccount::ApiClient* m_api;
};

} // namespace Orvessa
