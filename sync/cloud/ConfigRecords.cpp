/*
 * Translates configuration rows into JSON records and back, without touching storage or the
 * network. Writers turn local calendar ids into canonical keys through `CalendarRefs`, and readers
 * turn the keys into local ids again, so each call needs refs built from the current calendars.
 * The small helpers at the top hold the defaults: a value of the wrong JSON type is treated like a
 * missing one. Deletion is written by the writers but not read back, so a caller tests
 * `isTombstone` before it uses a reader's result.
 */
#include "sync/cloud/ConfigRecords.h"

#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "storage/JsonList.h"

#include <QJsonDocument>

#include <cmath>

namespace Orvessa::ConfigRecords {
namespace {

// A stored password is looked up under this prefix plus the account id, so another text here would
// leave the saved ones unreachable.
const QString kPasswordPrefix = QStringLiteral("caldav-password-");
const QString kDefaultColor = QStringLiteral("#4285F4");
// The last millisecond of the year 9999: anything beyond is no time.
constexpr double kLastMillis = 253402300799999.0;

// An invalid time becomes the current one in `toMillis`, so a row without a valid time is written
// with another value on each call.
QJsonValue timeValue(const QDateTime& time)
{
    return QJsonValue(toMillis(time));
}

// Keeps the key in the record with an explicit null, where leaving it out would look the same as a
// field the writer does not know.
QJsonValue textOrNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// A live row gets no "deleted_at" at all, which `isTombstone` reads as live.
void addDeletion(QJsonObject& data, const std::optional<QDateTime>& deletedAt)
{
    if (deletedAt)
        data.insert(QStringLiteral("deleted_at"), timeValue(*deletedAt));
}

// An empty text, not a null one: the columns take no NULL.
QString text(const QJsonObject& data, const char* key, const QString& fallback = QLatin1String(""))
{
    const QJsonValue value = data.value(QLatin1String(key));
    // Only a missing value or another type takes the fallback; an empty text is returned as it is.
    return value.isString() ? value.toString() : fallback;
}

bool flag(const QJsonObject& data, const char* key, bool fallback)
{
    const QJsonValue value = data.value(QLatin1String(key));
    // There is no conversion: 1 or "true" is not a boolean and gives the fallback.
    return value.isBool() ? value.toBool() : fallback;
}

int number(const QJsonObject& data, const char* key, int fallback)
{
    const QJsonValue value = data.value(QLatin1String(key));
    // A number with a fraction gives the fallback as well, since `toInt` accepts whole numbers
    // only: 2.5 with a fallback of 60 is 60.
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

// Tells "not said" apart from false, so that a record without the flag can leave the local value
// alone.
std::optional<bool> presentFlag(const QJsonObject& data, const char* key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

// A time the record carries; the current time when it has none.
QDateTime time(const QJsonObject& data, const char* key)
{
    // `fromMillis` may answer in local time or in the offset of an ISO text; the conversion gives
    // all record times one form.
    return fromMillis(data.value(QLatin1String(key))).toUTC();
}

// Overwrites `target` only when the record carries the key as a text.
void takeText(const QJsonObject& data, const char* key, QString& target)
{
    // An empty text counts as carried and clears the field; a null or a number leaves it.
    const QJsonValue value = data.value(QLatin1String(key));
    if (value.isString())
        target = value.toString();
}

QStringList textsOf(const QJsonValue& value)
{
    QStringList texts;
    // A value that is no array gives an empty list. An entry that is no text becomes an empty one,
    // which `entriesOf` drops later.
    for (const QJsonValue& entry : value.toArray())
        texts.append(entry.isString() ? entry.toString() : QString());
    return texts;
}

// The conditions as the engine reads them: an object as compact JSON, a text
// as it came, anything else as no condition.
QString conditionsText(const QJsonValue& value)
{
    // The compact form can differ in spacing and key order from the text another device stored, so
    // conditions have to be compared as JSON and not as text.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isString())
        return value.toString();
    return QStringLiteral("{}");
}

QJsonObject conditionsObject(const QString& text)
{
    // Text that does not parse, or parses to an array, travels as an empty object.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

} // namespace

QString tokenKeyFor(const QString& accountId)
{
    return kPasswordPrefix + accountId;
}

qint64 toMillis(const QDateTime& time)
{
    return (time.isValid() ? time : Clock::now()).toMSecsSinceEpoch();
}

QDateTime fromMillis(const QJsonValue& value)
{
    if (value.isDouble()) {
        // The fraction goes first, so 1500.9 is 1500. The range is tested before the cast because
        // converting a double that does not fit into qint64 is undefined; a number out of range
        // falls through to the current time.
        const double millis = std::trunc(value.toDouble());
        if (std::isfinite(millis) && std::abs(millis) <= kLastMillis)
            return QDateTime::fromMSecsSinceEpoch(qint64(millis)).toLocalTime();
    } else if (value.isString()) {
        // The text keeps the offset it names; callers that need UTC convert it themselves.
        const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed;
    }
    return Clock::now().toUTC();
}

QJsonArray toStringArray(const QStringList& values)
{
    QJsonArray array;
    for (const QString& value : values)
        array.append(value);
    return array;
}

bool isTombstone(const QJsonObject& data)
{
    const QJsonValue deleted = data.value(QStringLiteral("deleted_at"));
    // Booleans, arrays and objects reach the default branch, so even false marks a deletion. A
    // text is live only when empty: "0" counts as deleted while the number 0 does not.
    switch (deleted.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return false;
    case QJsonValue::String:
        return !deleted.toString().isEmpty();
    case QJsonValue::Double:
        return deleted.toDouble() != 0;
    default:
        return true;
    }
}

QJsonObject change(const char* type, const QJsonObject& data)
{
    return { { QStringLiteral("type"), QLatin1String(type) }, { QStringLiteral("data"), data } };
}

// A calendar without a canonical key cannot be named in a record and enters neither map. With ids
// a and b sharing key K, both lead to K but K leads only to b, so a rule on a comes back as a rule
// on b.
CalendarRefs::CalendarRefs(const QList<Calendar>& calendars)
{
    for (const Calendar& calendar : calendars) {
        if (calendar.canonical_key.isEmpty())
            continue;
        m_keyOfId.insert(calendar.id, calendar.canonical_key);
        // Several calendars with one key: the last one wins.
        m_idOfKey.insert(calendar.canonical_key, calendar.id);
    }
}

std::optional<QString> CalendarRefs::keyOf(const QString& entry) const
{
    // The id is tried first; an entry that is no known id may still be a key kept from an earlier
    // pull, and goes back out unchanged. The id of a calendar that is gone or has no key gives
    // nothing.
    const auto known = m_keyOfId.constFind(entry);
    if (known != m_keyOfId.constEnd())
        return *known;
    if (CalendarKey::isKeyForm(entry))
        return entry;
    return std::nullopt;
}

QStringList CalendarRefs::keysOf(const QStringList& entries) const
{
    QStringList keys;
    for (const QString& entry : entries) {
        // Duplicates stay: two calendars with the same key put that key into the list twice.
        if (const std::optional<QString> key = keyOf(entry))
            keys.append(*key);
    }
    return keys;
}

std::optional<QString> CalendarRefs::idOf(const QString& key) const
{
    const auto known = m_idOfKey.constFind(key);
    if (known == m_idOfKey.constEnd())
        return std::nullopt;
    return *known;
}

QString CalendarRefs::entryOf(const QString& key) const
{
    // An empty result means the text is neither the key of a calendar here nor in the form of a
    // key, so callers can test for emptiness alone.
    if (const std::optional<QString> id = idOf(key))
        return *id;
    return CalendarKey::isKeyForm(key) ? key : QString();
}

QStringList CalendarRefs::entriesOf(const QStringList& keys, int* resolved) const
{
    QStringList entries;
    for (const QString& key : keys) {
        const QString entry = entryOf(key);
        if (entry.isEmpty())
            continue;
        // `entryOf` returns the key itself when no calendar has it, so a different text means that
        // a local id was found.
        if (resolved && entry != key)
            ++*resolved;
        entries.append(entry);
    }
    return entries;
}

// ----------------------------------------------------------------- writers

QJsonObject writeFilterRule(const FilterRule& rule, const CalendarRefs& refs)
{
    QJsonObject data { { QStringLiteral("id"), rule.id }, { QStringLiteral("name"), rule.name },
        { QStringLiteral("type"), rule.type }, { QStringLiteral("action"), rule.action },
        { QStringLiteral("enabled"), rule.enabled }, { QStringLiteral("priority"), rule.priority },
        { QStringLiteral("conditions"), conditionsObject(rule.conditions) },
        { QStringLiteral("suppress_reminders"), rule.suppress_reminders },
        { QStringLiteral("created_at"), timeValue(rule.created_at) },
        { QStringLiteral("updated_at"), timeValue(rule.updated_at) } };
    // The ids are held as one text and parsed here. When none of them yields a key,
    // "calendar_keys" is left out altogether, whereas a View always carries the list, even an
    // empty one.
    const QStringList keys = refs.keysOf(JsonList::toStrings(rule.calendar_ids));
    if (!keys.isEmpty())
        data.insert(QStringLiteral("calendar_keys"), toStringArray(keys));
    if (!rule.event_uid.isEmpty())
        data.insert(QStringLiteral("event_uid"), rule.event_uid);
    // An event calendar that has no key is left out in silence; the reader then gives the rule an
    // empty calendar id.
    if (!rule.event_calendar_id.isEmpty()) {
        if (const std::optional<QString> key = refs.keyOf(rule.event_calendar_id))
            data.insert(QStringLiteral("event_calendar_key"), *key);
    }
    addDeletion(data, rule.deleted_at);
    return data;
}

QJsonObject writeView(const ViewDef& view, const CalendarRefs& refs)
{
    // The list is written even when empty, and ids that yield no key disappear from it without a
    // trace in the record.
    QJsonObject data { { QStringLiteral("id"), view.id }, { QStringLiteral("name"), view.name },
        { QStringLiteral("color"), view.color },
        { QStringLiteral("calendar_keys"),
            toStringArray(refs.keysOf(JsonList::toStrings(view.calendar_ids))) },
        { QStringLiteral("is_default"), view.is_default },
        { QStringLiteral("sort_order"), view.sort_order },
        { QStringLiteral("created_at"), timeValue(view.created_at) },
        { QStringLiteral("updated_at"), timeValue(view.updated_at) } };
    addDeletion(data, view.deleted_at);
    return data;
}

QJsonObject writeTemplate(const EventTemplate& tmpl, const CalendarRefs& refs)
{
    QJsonArray reminders;
    for (int minutes : tmpl.reminders)
        reminders.append(minutes);
    // A template without a calendar, or with one that has no key, carries "calendar_key" as null,
    // where a rule would omit its key. `readTemplate` reads both forms as no calendar.
    QJsonObject data { { QStringLiteral("id"), tmpl.id }, { QStringLiteral("name"), tmpl.name },
        { QStringLiteral("title"), tmpl.title },
        { QStringLiteral("description"), tmpl.description },
        { QStringLiteral("location"), tmpl.location }, { QStringLiteral("color"), tmpl.color },
        { QStringLiteral("is_all_day"), tmpl.is_all_day },
        { QStringLiteral("duration_minutes"), tmpl.duration_minutes },
        { QStringLiteral("recurrence_rule"), tmpl.recurrence_rule },
        { QStringLiteral("calendar_key"),
            textOrNull(tmpl.calendar_id.isEmpty() ? std::nullopt : refs.keyOf(tmpl.calendar_id)) },
        { QStringLiteral("reminders"), reminders },
        { QStringLiteral("sort_order"), tmpl.sort_order },
        { QStringLiteral("created_at"), timeValue(tmpl.created_at) },
        { QStringLiteral("updated_at"), timeValue(tmpl.updated_at) } };
    addDeletion(data, tmpl.deleted_at);
    return data;
}

QJsonObject writeCalDavAccount(const Account& account)
{
    // Local names and record names differ here: `type` travels as "account_type" and `name` as
    // "display_name". The certificate pins and the last sync error are not written, so they stay
    // with this device.
    QJsonObject data { { QStringLiteral("id"), account.id },
        { QStringLiteral("account_type"), account.type },
        { QStringLiteral("server_url"), account.server_url },
        { QStringLiteral("username"), account.username },
        { QStringLiteral("display_name"), account.name },
        { QStringLiteral("calendar_home_set"), account.calendar_home_set },
        { QStringLiteral("principal_url"), account.principal_url },
        { QStringLiteral("sync_interval_minutes"), account.sync_interval_minutes },
        { QStringLiteral("color"), account.color },
        { QStringLiteral("exclude_from_sync"), account.exclude_from_sync },
        { QStringLiteral("password"), QJsonValue::Null },
        { QStringLiteral("created_at"), timeValue(account.created_at) },
        { QStringLiteral("updated_at"), timeValue(account.updated_at) } };
    addDeletion(data, account.deleted_at);
    return data;
}

QJsonObject writeOAuthAccount(const Account& account)
{
    // The user name travels as "user_email" and the type as "provider". No token is part of the
    // record, so each device has to sign in for itself.
    QJsonObject data { { QStringLiteral("id"), account.id },
        { QStringLiteral("provider"), account.type },
        { QStringLiteral("user_email"), account.username },
        { QStringLiteral("display_name"), account.name },
        { QStringLiteral("color"), account.color },
        { QStringLiteral("exclude_from_sync"), account.exclude_from_sync },
        { QStringLiteral("created_at"), timeValue(account.created_at) },
        { QStringLiteral("updated_at"), timeValue(account.updated_at) } };
    addDeletion(data, account.deleted_at);
    return data;
}

QJsonObject writeFeed(const Calendar& calendar, const Account& subscriptions)
{
    // A feed calendar is dressed as an account record: the prefix keeps its id apart from real
    // account ids, and the row type tells the reader what it is. The interval comes from the
    // subscriptions account that holds the feeds.
    return { { QStringLiteral("id"), QLatin1String(kFeedIdPrefix) + calendar.id },
        { QStringLiteral("account_type"), QLatin1String(kFeedRowType) },
        { QStringLiteral("server_url"), calendar.url },
        { QStringLiteral("username"), QJsonValue::Null },
        { QStringLiteral("display_name"), calendar.name },
        { QStringLiteral("calendar_home_set"), QJsonValue::Null },
        { QStringLiteral("principal_url"), QJsonValue::Null },
        { QStringLiteral("sync_interval_minutes"), subscriptions.sync_interval_minutes },
        { QStringLiteral("color"), calendar.color }, { QStringLiteral("exclude_from_sync"), false },
        { QStringLiteral("password"), QJsonValue::Null },
        { QStringLiteral("created_at"), timeValue(calendar.created_at) },
        { QStringLiteral("updated_at"), timeValue(calendar.updated_at) } };
}

QJsonObject writeCalendarPreference(const Calendar& calendar, const Account* account)
{
    // Sync is reported as on only for a calendar of the cloud account. For others the record says
    // false whatever the row holds, and the receiving side acts on true alone.
    const bool cloud = account && account->type == QLatin1String(AccountType::Orvessa);
    // The two overrides are the calendar's present colour and name, whether or not the user ever
    // changed them.
    return { { QStringLiteral("canonical_key"), calendar.canonical_key },
        { QStringLiteral("is_visible"), calendar.is_visible },
        { QStringLiteral("color_override"), calendar.color },
        { QStringLiteral("display_name_override"), calendar.name },
        { QStringLiteral("sort_order"), calendar.sort_order },
        { QStringLiteral("sync_enabled"), cloud && calendar.sync_enabled },
        { QStringLiteral("account_id"), calendar.account_id },
        { QStringLiteral("calendar_url"), calendar.url },
        { QStringLiteral("provider"),
            textOrNull(account ? std::optional<QString>(account->type) : std::nullopt) },
        { QStringLiteral("created_at"), timeValue(calendar.created_at) },
        { QStringLiteral("updated_at"), timeValue(calendar.updated_at) } };
}

QJsonObject writeWeekStart(int day, const QDateTime& setAt)
{
    // The day travels as text, so 1 is sent as "1"; `readSetting` accepts nothing but a text.
    return { { QStringLiteral("key"), QLatin1String(kWeekStartKey) },
        { QStringLiteral("value"), QString::number(day) }, { QStringLiteral("type"), "int" },
        { QStringLiteral("updated_at"), timeValue(setAt) } };
}

// ----------------------------------------------------------------- readers

FilterRule readFilterRule(const QJsonObject& data, const CalendarRefs& refs, int* resolved)
{
    FilterRule rule;
    rule.id = text(data, "id");
    rule.name = text(data, "name");
    rule.type = text(data, "type");
    rule.action = text(data, "action");
    // A record that does not say whether the rule is on gives a rule that is off.
    rule.enabled = flag(data, "enabled", false);
    rule.priority = number(data, "priority", 0);
    rule.conditions = conditionsText(data.value(QStringLiteral("conditions")));
    // Keys without a calendar here stay in the list as keys, so a later push sends them back.
    rule.calendar_ids = JsonList::fromStrings(
        refs.entriesOf(textsOf(data.value(QStringLiteral("calendar_keys"))), resolved));
    rule.event_uid = text(data, "event_uid");
    rule.event_calendar_id = refs.entryOf(text(data, "event_calendar_key"));
    rule.suppress_reminders = flag(data, "suppress_reminders", false);
    rule.created_at = time(data, "created_at");
    rule.updated_at = time(data, "updated_at");
    return rule;
}

ViewDef readView(const QJsonObject& data, const CalendarRefs& refs)
{
    ViewDef view;
    view.id = text(data, "id");
    view.name = text(data, "name");
    view.color = text(data, "color");
    // Unlike for rules, nobody asks how many keys were resolved, so no counter is passed.
    view.calendar_ids = JsonList::fromStrings(
        refs.entriesOf(textsOf(data.value(QStringLiteral("calendar_keys")))));
    view.is_default = flag(data, "is_default", false);
    view.sort_order = number(data, "sort_order", 0);
    view.created_at = time(data, "created_at");
    view.updated_at = time(data, "updated_at");
    return view;
}

EventTemplate readTemplate(const QJsonObject& data, const CalendarRefs& refs)
{
    EventTemplate tmpl;
    tmpl.id = text(data, "id");
    tmpl.name = text(data, "name");
    tmpl.title = text(data, "title");
    tmpl.description = text(data, "description");
    tmpl.location = text(data, "location");
    tmpl.color = text(data, "color");
    tmpl.is_all_day = flag(data, "is_all_day", false);
    // An appointment length that is missing or not a whole number becomes one hour.
    tmpl.duration_minutes = number(data, "duration_minutes", 60);
    tmpl.recurrence_rule = text(data, "recurrence_rule");
    tmpl.calendar_id = refs.entryOf(text(data, "calendar_key"));
    // An entry that is not a whole number becomes 0 and is not skipped, so the list keeps its
    // length: [10, "x"] gives 10 and 0.
    for (const QJsonValue& minutes : data.value(QStringLiteral("reminders")).toArray())
        tmpl.reminders.append(minutes.isDouble() ? minutes.toInt(0) : 0);
    tmpl.sort_order = number(data, "sort_order", 0);
    tmpl.created_at = time(data, "created_at");
    tmpl.updated_at = time(data, "updated_at");
    return tmpl;
}

// Works on a copy, so the caller still holds the old row to compare with. The id, the type and the
// creation time are not read and stay the base's; a new account needs them set beforehand.
Account readCalDavAccount(const QJsonObject& data, Account base)
{
    takeText(data, "display_name", base.name);
    takeText(data, "server_url", base.server_url);
    takeText(data, "username", base.username);
    takeText(data, "calendar_home_set", base.calendar_home_set);
    takeText(data, "principal_url", base.principal_url);
    base.sync_interval_minutes = number(data, "sync_interval_minutes", base.sync_interval_minutes);
    takeText(data, "color", base.color);
    base.exclude_from_sync = flag(data, "exclude_from_sync", base.exclude_from_sync);
    // Without this test a missing time would be read as the current one, and the account would
    // look changed on each pull.
    if (data.contains(QStringLiteral("updated_at")))
        base.updated_at = time(data, "updated_at");
    return base;
}

Account readOAuthAccount(const QJsonObject& data, Account base)
{
    // Here an empty text does not clear the name, unlike in the CalDAV reader: the provider's name
    // set by the caller stays.
    if (const QString name = text(data, "display_name"); !name.isEmpty())
        base.name = name;
    takeText(data, "user_email", base.username);
    takeText(data, "color", base.color);
    base.exclude_from_sync = flag(data, "exclude_from_sync", base.exclude_from_sync);
    if (data.contains(QStringLiteral("updated_at")))
        base.updated_at = time(data, "updated_at");
    return base;
}

Feed readFeed(const QJsonObject& data)
{
    // The values fill `Feed` by position, so their order has to follow its fields. A colour that
    // is present but empty stays empty; only a missing one gets the default.
    return { text(data, "server_url"), text(data, "display_name", QStringLiteral("Subscription")),
        text(data, "color", kDefaultColor), time(data, "created_at"), time(data, "updated_at") };
}

CalendarPreference readCalendarPreference(const QJsonObject& data)
{
    CalendarPreference preference;
    preference.key = text(data, "canonical_key");
    preference.visible = presentFlag(data, "is_visible");
    preference.color = text(data, "color_override");
    preference.name = text(data, "display_name_override");
    // The same key is read twice with different defaults: an empty `name` means leave the
    // calendar's name, while a stub needs some name to show.
    preference.stubName = text(data, "display_name_override", QStringLiteral("Pending"));
    // A missing order stays unset and leaves the local one; a number with a fraction counts as
    // present and gives 0.
    if (const QJsonValue order = data.value(QStringLiteral("sort_order")); order.isDouble())
        preference.sortOrder = order.toInt();
    // Here a present value of another type counts as false, whereas `visible` would stay unset.
    if (data.contains(QStringLiteral("sync_enabled")))
        preference.syncEnabled = flag(data, "sync_enabled", false);
    preference.accountId = text(data, "account_id");
    preference.calendarUrl = text(data, "calendar_url");
    preference.createdAt = time(data, "created_at");
    preference.updatedAt = time(data, "updated_at");
    return preference;
}

Setting readSetting(const QJsonObject& data)
{
    // A value sent as a JSON number is read as empty, which makes the setting one to ignore.
    return { text(data, "key"), text(data, "value"), time(data, "updated_at") };
}

} // namespace Orvessa::ConfigRecords
