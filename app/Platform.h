#pragma once

#include <QString>

// Facts about this installation, read from the process environment on every call.
namespace Platform {

// The data folder: CALENDAR_DATA_DIR when set, else the XDG data home's
// "orvessa/calendar"; created when missing.
QString dataDir();
QString databasePath();
// Application id of the secret store; every instance name keeps its own secrets.
QString tokenStoreAppId();
bool isDevInstance();

} // namespace Platform
