#pragma once

#include <QString>

// Facts about this installation, read from the process environment on every call.
namespace Platform {

// The data folder: CALENDAR_DATA_DIR when set, else the XDG data home's
// "orvessa/calendar"; created when missing, every folder made for it 0700.
QString dataDir();
QString databasePath();
// CALENDAR_INSTANCE decoded as UTF-8; empty when unset. It names the socket,
// the secret-store id and the desktop entries of this instance.
QString instanceName();
// Application id of the secret store; every instance name keeps its own secrets.
QString tokenStoreAppId();
bool isDevInstance();

} // namespace Platform
