#pragma once

#include "model/Calendar.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The canonical key of a calendar names "the same calendar" across devices and
// across re-added accounts: SHA-256 over the account-type family and the
// normalised calendar URL or provider calendar id, as 64 lower-case hex digits.
// Also the server calendar id that names a cloud calendar in API paths.
namespace Orvessa::CalendarKey {

struct ResolveResult
{
    QList<QString> resolved; // local ids of the keys that matched, in key order
    QList<QString> unresolved; // keys without a local calendar, in the order given
};

// Whether the text has the form of a computed key (64 lower-case hex digits).
bool isKeyForm(const QString& text);

// No value when the account type (exact, lower-case) has no family.
std::optional<QString> compute(const QString& accountType, const QString& url);

// The URL without its "orvessa://" or "local://" scheme, "calendar/" prefix
// and trailing slashes, case kept; `fallback` when nothing is left.
QString serverIdFor(const QString& url, const QString& fallback);

// The id of the first calendar whose canonical_key equals `key`.
std::optional<QString> resolve(const QString& key, const QList<Calendar>& calendars);

// The non-empty keys of the given local calendar ids, in id order.
QList<QString> idsToKeys(const QList<QString>& ids, const QList<Calendar>& calendars);

// When several calendars share a key, the last one in `calendars` wins.
ResolveResult keysToIds(const QList<QString>& keys, const QList<Calendar>& calendars);

// Server ids normalised like serverIdFor, so they compare with calendar URLs.
QSet<QString> collapseServerIds(const QSet<QString>& serverIds);

// Whether a set built by collapseServerIds holds the server id of `url`.
bool serverListContains(
    const QSet<QString>& serverIds, const QString& url, const QString& fallback);

} // namespace Orvessa::CalendarKey
