#pragma once

#include <QString>

class CalDavClient;
class QObject;
struct Account;

// The CalDAV client of one account's server requests outside a sync run.
namespace AccountClient {

// Sends the account's user name and `password` to the origin of its server
// address (as discovery reads it) and trusts the account's pinned
// certificate, if any.
CalDavClient* create(const Account& account, const QString& password, QObject* parent);

} // namespace AccountClient
