#pragma once

#include <QLoggingCategory>

// The CalDAV code's log lines ("[CalDav]" for sync, "[CalDAV discovery]"):
// warnings and above unless the user's logging rules enable more.
Q_DECLARE_LOGGING_CATEGORY(lcCalDav)
