/*
 * Holds the one definition of the logging category its header declares.
 */
#include "sync/caldav/CalDavLog.h"

Q_LOGGING_CATEGORY(lcCalDav, "calendar.caldav", QtWarningMsg)
