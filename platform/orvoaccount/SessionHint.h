#pragma once

#include <QString>

namespace OrvoAccount {

// Whether a sign-in of one application id may be waiting in the secret store,
// noted in a plain settings file of the account library. It holds no secret.
// A start that knows nothing is saved leaves the secret store alone: no D-Bus
// round trip, no unlock prompt. The note errs towards "maybe": it is set before
// a sign-in is written, and cleared only after the store itself answered that
// none is kept. With no note yet (a first start, or one after an earlier
// version signed in) the store is asked.
class SessionHint
{
public:
    explicit SessionHint(const QString& appId);

    bool maybeSaved() const;
    void setMaybeSaved(bool saved);

private:
    QString m_key;
};

} // namespace OrvoAccount
