/*
 * Matches the calendars a discovery reported against the account's stored rows, first by url and
 * then by canonical key, and skips, revives or inserts accordingly. The two lookup maps are filled
 * from the store before the loop and updated as rows are revived or inserted, so a collection
 * named twice in one discovery gets one row. Only inserts count in the result, not revivals.
 */
#include "sync/caldav/CalDavRediscover.h"

#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/JsonList.h"

#include <QHash>
#include <QUuid>

namespace {

constexpr const char* kFallbackColor = "#4285F4";
// The name of a stub whose other device named no calendar.
constexpr const char* kPendingName = "Pending";

// A calendar that merely has its sync off fails this test and is left off. Revival clears both
// flags, so a revived row no longer passes.
bool waitsForDiscovery(const Calendar& calendar)
{
    return !calendar.sync_enabled && calendar.is_read_only && !calendar.canonical_key.isEmpty();
}

} // namespace

namespace CalDavRediscover {

int upsertDiscoveredCalendars(StateHub* appState, const QString& accountId,
    const QList<CalDavParse::DiscoveredCalendar>& calendars)
{
    if (!appState || accountId.isEmpty())
        return 0;
    CalendarRepository* repository = appState->calendars();
    QHash<QString, Calendar> byUrl;
    // A collection found under another spelling of its address is still the
    // stub's calendar: its key says so.
    QHash<QString, QString> urlOfKey;
    for (const Calendar& calendar : repository->getByAccount(accountId)) {
        byUrl.insert(calendar.url, calendar);
        if (!calendar.canonical_key.isEmpty())
            urlOfKey.insert(calendar.canonical_key, calendar.url);
    }
    const std::optional<Account> account = appState->accounts()->getById(accountId);
    int inserted = 0;
    for (const CalDavParse::DiscoveredCalendar& discovered : calendars) {
        const QString components = JsonList::fromStrings(discovered.components);
        // Without the account row, or when no key can be computed, the key stays empty and
        // matching goes by url alone.
        const QString key = account
            ? Orvessa::CalendarKey::compute(account->type, discovered.url).value_or(QString())
            : QString();
        auto known = byUrl.constFind(discovered.url);
        if (known == byUrl.constEnd() && !key.isEmpty() && urlOfKey.contains(key))
            known = byUrl.constFind(urlOfKey.value(key));
        if (known != byUrl.constEnd()) {
            if (!waitsForDiscovery(*known))
                continue;
            Calendar revived = *known;
            // A stub keeps the name and colour another device gave it; only
            // one still "Pending" takes the server's.
            const bool named = revived.name != QLatin1String(kPendingName);
            if (!named) {
                revived.name = discovered.name;
                if (!discovered.color.isEmpty())
                    revived.color = discovered.color;
            }
            // The stub takes the address as the server spells it now, but keeps its id and
            // canonical key.
            revived.url = discovered.url;
            revived.description = discovered.description;
            revived.supported_components = components;
            revived.is_read_only = false;
            revived.sync_enabled = true;
            // A stub that already had a name is written with its change time kept; one that took
            // the server's name here counts as changed now.
            repository->update(revived, named ? UpdatedAt::Kept : UpdatedAt::Now);
            byUrl.insert(revived.url, revived);
            continue;
        }
        Calendar calendar;
        calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        calendar.account_id = accountId;
        calendar.url = discovered.url;
        calendar.name = discovered.name;
        calendar.description = discovered.description;
        calendar.color
            = discovered.color.isEmpty() ? QString::fromLatin1(kFallbackColor) : discovered.color;
        calendar.timezone = QStringLiteral("UTC");
        calendar.is_visible = true;
        calendar.is_read_only = false;
        // Asked afresh for each insert and across all accounts: when three calendars arrive in an
        // empty store, only the first one stored becomes the default.
        calendar.is_default = repository->getAll().isEmpty();
        calendar.supported_components = components;
        calendar.sync_enabled = true;
        calendar.canonical_key = key;
        calendar.created_at = Clock::now();
        calendar.updated_at = calendar.created_at;
        // A failed insert is neither counted nor entered in the maps.
        if (repository->insert(calendar)) {
            ++inserted;
            byUrl.insert(calendar.url, calendar);
            if (!key.isEmpty())
                urlOfKey.insert(key, calendar.url);
        }
    }
    return inserted;
}

} // namespace CalDavRediscover
