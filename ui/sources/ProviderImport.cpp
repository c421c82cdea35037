/*
 * Turns the calendar lists of two providers into one common form and writes them into the local
 * store. Both from() overloads produce the entries upsertCalendars() takes, which pairs an entry
 * with a stored calendar of the same account through the provider's id, kept in the url field. A
 * known calendar is updated in place, an unknown one is inserted under a fresh local id.
 * accountWithEmail() tells a caller whether a signed-in address already has an account.
 */
#include "ui/sources/ProviderImport.h"

#include "app/AppState.h"
#include "model/Calendar.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "sync/google/CalendarClient.h"
#include "sync/microsoft/CalendarClient.h"

#include <QHash>
#include <QUuid>

#include <algorithm>

namespace {

const QString kDefaultColor = QStringLiteral("#4285F4");

} // namespace

namespace ProviderImport {

QList<ProviderCalendar> from(const QList<Google::DiscoveredCalendar>& calendars)
{
    QList<ProviderCalendar> imported;
    for (const Google::DiscoveredCalendar& calendar : calendars) {
        ProviderCalendar entry;
        entry.id = calendar.id;
        entry.name = calendar.summary;
        entry.description = calendar.description;
        entry.hasDescription = true;
        entry.color = calendar.backgroundColor;
        // Any other role, such as Google's "reader", makes the calendar read-only here.
        entry.writable = calendar.accessRole == QLatin1String("owner")
            || calendar.accessRole == QLatin1String("writer");
        entry.defaultCandidate = calendar.primary;
        imported.append(entry);
    }
    return imported;
}

QList<ProviderCalendar> from(const QList<Microsoft::DiscoveredCalendar>& calendars)
{
    QList<ProviderCalendar> imported;
    for (const Microsoft::DiscoveredCalendar& calendar : calendars) {
        // hasDescription stays false, so an update keeps the description already stored instead of
        // blanking it.
        ProviderCalendar entry;
        entry.id = calendar.id;
        entry.name = calendar.name;
        entry.color = calendar.color;
        entry.writable = calendar.canEdit;
        entry.defaultCandidate = calendar.isDefault;
        imported.append(entry);
    }
    return imported;
}

std::optional<Account> accountWithEmail(AppState* state, const QString& type, const QString& email)
{
    // Without this, an empty address would match an account whose user name is empty.
    if (email.isEmpty())
        return std::nullopt;
    for (const Account& account : state->accounts()->getAll()) {
        if (account.type == type && account.username.compare(email, Qt::CaseInsensitive) == 0)
            return account;
    }
    return std::nullopt;
}

void upsertCalendars(
    AppState* state, const Account& account, const QList<ProviderCalendar>& calendars)
{
    CalendarRepository* repository = state->calendars();
    const QList<Calendar> all = repository->getAll();
    // Looked up across every account, since one default serves them all; checking this account
    // alone could create a second one.
    bool hasDefault = std::any_of(
        all.cbegin(), all.cend(), [](const Calendar& calendar) { return calendar.is_default; });
    QHash<QString, Calendar> existing;
    for (const Calendar& calendar : repository->getByAccount(account.id))
        existing.insert(calendar.url, calendar);

    for (const ProviderCalendar& entry : calendars) {
        const auto known = existing.constFind(entry.id);
        if (known != existing.constEnd()) {
            // Starts from the stored calendar, so its local id, visibility, time zone and default
            // flag carry over; only the fields assigned below change.
            Calendar calendar = *known;
            calendar.name = entry.name;
            if (entry.hasDescription)
                calendar.description = entry.description;
            // An empty colour means the provider gave none, so the stored one stays.
            if (!entry.color.isEmpty())
                calendar.color = entry.color;
            calendar.is_read_only = !entry.writable;
            calendar.sync_enabled = true;
            calendar.updated_at = Clock::now();
            repository->update(calendar);
            continue;
        }
        Calendar calendar;
        calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        calendar.account_id = account.id;
        calendar.url = entry.id;
        calendar.name = entry.name;
        if (entry.hasDescription)
            calendar.description = entry.description;
        calendar.color = entry.color.isEmpty() ? kDefaultColor : entry.color;
        calendar.timezone = QStringLiteral("UTC");
        calendar.is_visible = true;
        calendar.is_read_only = !entry.writable;
        // One default at most, even should a provider mark two.
        calendar.is_default = !hasDefault && entry.defaultCandidate;
        // With no default stored and two candidates A and B, A is inserted as the default and this
        // turns true, so B is not.
        hasDefault = hasDefault || calendar.is_default;
        calendar.sync_enabled = true;
        calendar.canonical_key
            = Orvessa::CalendarKey::compute(account.type, entry.id).value_or(QString());
        calendar.created_at = calendar.updated_at = Clock::now();
        repository->insert(calendar);
    }
}

} // namespace ProviderImport
