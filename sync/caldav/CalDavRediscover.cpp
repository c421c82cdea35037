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
    for (const Calendar& calendar : repository->getByAccount(accountId))
        byUrl.insert(calendar.url, calendar);
    const std::optional<Account> account = appState->accounts()->getById(accountId);

    int inserted = 0;
    for (const CalDavParse::DiscoveredCalendar& discovered : calendars) {
        const QString components = JsonList::fromStrings(discovered.components);
        const auto known = byUrl.constFind(discovered.url);
        if (known != byUrl.constEnd()) {
            if (!waitsForDiscovery(*known))
                continue;
            Calendar revived = *known;
            revived.name = discovered.name;
            revived.description = discovered.description;
            if (!discovered.color.isEmpty())
                revived.color = discovered.color;
            revived.supported_components = components;
            revived.is_read_only = false;
            revived.sync_enabled = true;
            revived.updated_at = Clock::now();
            repository->update(revived);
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
        calendar.is_default = repository->getAll().isEmpty();
        calendar.supported_components = components;
        calendar.sync_enabled = true;
        if (account)
            calendar.canonical_key
                = Orvessa::CalendarKey::compute(account->type, calendar.url).value_or(QString());
        calendar.created_at = Clock::now();
        calendar.updated_at = calendar.created_at;
        if (repository->insert(calendar)) {
            ++inserted;
            byUrl.insert(calendar.url, calendar);
        }
    }
    return inserted;
}

} // namespace CalDavRediscover
