#pragma once

namespace OrvoAccount {

// Sign-in state of the account client. Callers tell SignedIn (3) from all
// others; a token refresh keeps the state at SignedIn.
enum class AuthState : int {
    Unknown = 0, // before Client::initialize()
    SignedOut = 1,
    SigningIn = 2,
    SignedIn = 3,
};

} // namespace OrvoAccount
