/*
 * Derives a stable key for a calendar from its account type and URL, and translates between such
 * keys and the ids of calendar records. compute() maps the type to a family, normalises the
 * lower-cased URL by that family's rules and hashes both; the lookups then compare the result with
 * the canonical_key of each record. Separately, serverIdFor() reduces a URL to a bare server id,
 * and the two functions on id sets go through it so that both names of the personal calendar count
 * as one.
 */
#include "model/CalendarKey.h"

#include <QCryptographicHash>
#include <QHash>
#include <QUrl>

#include <algorithm>

namespace {

// These constants must stay lower case: normalisedCloudText() compares them case-sensitively with
// text that compute() has already lowered.
const QString kCloudScheme = QStringLiteral("orvessa://");
const QString kLocalScheme = QStringLiteral("local://");
const QString kCalendarPrefix = QStringLiteral("calendar/");
const QString kPersonalAlias = QStringLiteral("personal");
const QString kPersonalServerId = QStringLiteral("orvessa-personal-default");

// The three CalDAV-based types share one family, so one collection reached as
// a generic CalDAV, iCloud or Zoho account has one key.
QString familyOf(const QString& accountType)
{
    static const QHash<QString, QString> kFamilies = {
        { QStringLiteral("caldav"), QStringLiteral("caldav") },
        { QStringLiteral("icloud"), QStringLiteral("caldav") },
        { QStringLiteral("zoho"), QStringLiteral("caldav") },
        { QStringLiteral("google"), QStringLiteral("google") },
        { QStringLiteral("microsoft"), QStringLiteral("microsoft") },
        { QStringLiteral("orvessa"), QStringLiteral("orvessa") },
        { QStringLiteral("webcal"), QStringLiteral("webcal") },
    };
    // An unknown type gives an empty string, which compute() reports as nullopt. The lookup is
    // case-sensitive.
    return kFamilies.value(accountType);
}

// Host, port and scheme drop out, so partition hosts of one provider agree.
QString normalisedCalDavText(const QString& text)
{
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return text;
    // Decoding makes escaped and plain spellings agree: "/cal/a%40b" and "/cal/a@b" both give
    // "/cal/a@b". The query is kept, as it may tell calendars apart; a fragment is dropped.
    QString result = url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        result += u'?' + url.query();
    return result;
}

QString normalisedCloudText(QString text)
{
    if (text.startsWith(kCloudScheme))
        text.remove(0, kCloudScheme.size());
    else if (text.startsWith(kLocalScheme))
        text.remove(0, kLocalScheme.size());
    if (text.startsWith(kCalendarPrefix))
        text.remove(0, kCalendarPrefix.size());
    if (text == kPersonalAlias || text == kPersonalServerId)
        return kPersonalServerId;
    return text;
}

void chopTrailingSlashes(QString& text)
{
    while (text.endsWith(u'/'))
        text.chop(1);
}

} // namespace

namespace Orvessa::CalendarKey {

bool isKeyForm(const QString& text)
{
    constexpr qsizetype kKeyLength = 64;
    if (text.size() != kKeyLength)
        return false;
    // Upper-case digits are refused because compute() writes its 32 hash bytes as 64 lower-case
    // ones.
    return std::all_of(text.cbegin(), text.cend(),
        [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

std::optional<QString> compute(const QString& accountType, const QString& url)
{
    const QString family = familyOf(accountType);
    if (family.isEmpty())
        return std::nullopt;

    // Lowering comes first, as the prefix tests that follow depend on it; URLs that differ only in
    // case share a key.
    QString text = url.toLower();
    if (family == QLatin1String("caldav"))
        text = normalisedCalDavText(text);
    else if (family == QLatin1String("orvessa"))
        text = normalisedCloudText(text);
    chopTrailingSlashes(text);

    // The family is part of the hashed text, so one URL under two families has two keys. Any
    // change to the steps above changes the keys, and stored ones no longer match.
    const QByteArray hashed = (family + u':' + text).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(hashed, QCryptographicHash::Sha256).toHex());
}

QString serverIdFor(const QString& url, const QString& fallback)
{
    QString text = url.trimmed();
    if (text.startsWith(kCloudScheme, Qt::CaseInsensitive))
        text.remove(0, kCloudScheme.size());
    else if (text.startsWith(kLocalScheme, Qt::CaseInsensitive))
        text.remove(0, kLocalScheme.size());
    if (text.startsWith(kCalendarPrefix, Qt::CaseInsensitive))
        text.remove(0, kCalendarPrefix.size());
    chopTrailingSlashes(text);

    if (text.isEmpty())
        return fallback;
    if (text.compare(kPersonalAlias, Qt::CaseInsensitive) == 0
        || text.compare(kPersonalServerId, Qt::CaseInsensitive) == 0)
        return kPersonalServerId;
    return text;
}

std::optional<QString> resolve(const QString& key, const QList<Calendar>& calendars)
{
    for (const Calendar& calendar : calendars) {
        if (calendar.canonical_key == key)
            return calendar.id;
    }
    return std::nullopt;
}

QList<QString> idsToKeys(const QList<QString>& ids, const QList<Calendar>& calendars)
{
    QHash<QString, QString> keyById;
    for (const Calendar& calendar : calendars) {
        if (!calendar.canonical_key.isEmpty())
            keyById.insert(calendar.id, calendar.canonical_key);
    }
    QList<QString> keys;
    for (const QString& id : ids) {
        const QString key = keyById.value(id);
        // Ids that are unknown or whose calendar has no key are skipped, so the result can be
        // shorter than the input; order and duplicates are kept.
        if (!key.isEmpty())
            keys.append(key);
    }
    return keys;
}

ResolveResult keysToIds(const QList<QString>& keys, const QList<Calendar>& calendars)
{
    QHash<QString, QString> idByKey;
    for (const Calendar& calendar : calendars) {
        // A later insert replaces an earlier one: of calendars sharing a key the last in the list
        // wins here, while resolve() returns the first.
        if (!calendar.canonical_key.isEmpty())
            idByKey.insert(calendar.canonical_key, calendar.id);
    }
    ResolveResult result;
    for (const QString& key : keys) {
        const auto found = idByKey.constFind(key);
        if (found != idByKey.constEnd())
            result.resolved.append(found.value());
        else
            result.unresolved.append(key);
    }
    return result;
}

QSet<QString> collapseServerIds(const QSet<QString>& serverIds)
{
    QSet<QString> collapsed;
    for (const QString& id : serverIds)
        collapsed.insert(serverIdFor(kCloudScheme + id, id));
    return collapsed;
}

bool serverListContains(const QSet<QString>& serverIds, const QString& url, const QString& fallback)
{
    // The set must hold ids as collapseServerIds() returns them: a bare "personal" in it is not
    // found, because the URL's side has become the default id.
    return serverIds.contains(serverIdFor(url, fallback));
}

} // namespace Orvessa::CalendarKey
