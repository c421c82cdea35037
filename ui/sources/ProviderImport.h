#pragma once

#include "model/Account.h"

#include <QList>
#include <QString>

#include <optional>

class AppState;

namespace Google {
struct DiscoveredCalendar;
}
namespace Microsoft {
struct DiscoveredCalendar;
}

// The calendars of a Google or Microsoft account as its sign-in imports
// them: one local calendar per provider calendar, matched by the provider's
// id, which is the local calendar's url.
namespace ProviderImport {

// One provider calendar in the terms of the import.
struct ProviderCalendar
{
    QString id;
    QString name;
    QString description;
    bool hasDescription = false; // Google's; Microsoft's lists carry none
    QString color; // may be empty: new calendars then get "#4285F4"
    bool writable = false;
    bool defaultCandidate = false;
};

// Google: writable for the roles "owner" and "writer", the primary calendar
// the default candidate. Microsoft: "canEdit" and "isDefault".
QList<ProviderCalendar> from(const QList<Google::DiscoveredCalendar>& calendars);
QList<ProviderCalendar> from(const QList<Microsoft::DiscoveredCalendar>& calendars);

// The live account of `type` whose user name is `email`, letter case aside.
std::optional<Account> accountWithEmail(AppState* state, const QString& type, const QString& email);

// Updates the account's calendars that the provider still lists, adds the
// new ones and leaves the others; a new calendar becomes the default only
// when no calendar anywhere is one. Failed writes are logged by the store.
void upsertCalendars(
    AppState* state, const Account& account, const QList<ProviderCalendar>& calendars);

} // namespace ProviderImport
