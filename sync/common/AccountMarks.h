#pragma once

#include <QtGlobal>

// The marks an account's last_sync_error carries when the user has to act,
// stored untranslated so that they are found in any language; the account
// rows and the status pill read them.
namespace AccountMarks {

// A Google or Microsoft account (or the cloud account) needs a new sign-in.
inline constexpr const char* kSignInRequired = "Sign in required";
// A CalDAV-family account has no stored password; shown translated in the
// context "SyncOrchestrator".
inline constexpr const char* kPasswordMissing
    = QT_TRANSLATE_NOOP("SyncOrchestrator", "Password missing");

} // namespace AccountMarks
