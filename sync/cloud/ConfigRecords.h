#pragma once

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/EventTemplate.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The records that carry the configuration between devices: one writer and
// one reader per type, and the value forms they share. A reader applies the
// defaults of the record for a key that is missing or of another JSON type.
namespace Orvessa::ConfigRecords {

inline constexpr const char* kFilterRules = "filter_rules";
inline constexpr const char* kViews = "calendar_views";
inline constexpr const char* kTemplates = "event_templates";
inline constexpr const char* kCalDavAccounts = "caldav_accounts";
inline constexpr const char* kOAuthAccounts = "oauth_accounts";
inline constexpr const char* kCalendarPreferences = "calendar_preferences";
inline constexpr const char* kInitialSettings = "initial_settings";
// The account type of a feed row among the CalDAV account records.
inline constexpr const char* kFeedRowType = "webcal_calendar";
inline constexpr const char* kFeedIdPrefix = "webcal-calendar-";
inline constexpr const char* kWeekStartKey = "ui/weekStartDay";

// The secret-store key of a CalDAV password.
QString tokenKeyFor(const QString& accountId);
// Milliseconds since the epoch; an invalid time gives the current time.
qint64 toMillis(const QDateTime& time);
// A number of milliseconds (fraction dropped) as local time, or an ISO 8601
// text; anything else gives the current UTC time.
QDateTime fromMillis(const QJsonValue& value);
QJsonArray toStringArray(const QStringList& values);
// Only "deleted_at" counts: absent, null, "" and 0 are live, anything else deleted.
bool isTombstone(const QJsonObject& data);

// A change record {"type", "data"}.
QJsonObject change(const char* type, const QJsonObject& data);

// Calendars as the records name them: by canonical key. A key that names no
// calendar here stays where a local id would be (in a rule's or View's list,
// as a template's calendar), so that it goes back to the cloud unchanged and
// resolves once that calendar arrives; it matches no calendar meanwhile.
class CalendarRefs
{
public:
    explicit CalendarRefs(const QList<Calendar>& calendars);

    // Local ids and kept keys to keys, in order; anything else is dropped.
    QStringList keysOf(const QStringList& entries) const;
    std::optional<QString> keyOf(const QString& entry) const;
    // Keys to local ids, a key without a calendar kept as it is; entries that
    // are no key at all are dropped. `resolved` counts the keys found here.
    QStringList entriesOf(const QStringList& keys, int* resolved = nullptr) const;
    // The local id of a key, else the key itself when it is one, else empty.
    QString entryOf(const QString& key) const;
    // The calendar's id when a live calendar has the key.
    std::optional<QString> idOf(const QString& key) const;

private:
    QHash<QString, QString> m_keyOfId;
    QHash<QString, QString> m_idOfKey;
};

QJsonObject writeFilterRule(const FilterRule& rule, const CalendarRefs& refs);
QJsonObject writeView(const ViewDef& view, const CalendarRefs& refs);
QJsonObject writeTemplate(const EventTemplate& tmpl, const CalendarRefs& refs);
// No password ever travels: "password" is always null.
QJsonObject writeCalDavAccount(const Account& account);
QJsonObject writeOAuthAccount(const Account& account);
QJsonObject writeFeed(const Calendar& calendar, const Account& subscriptions);
// `account` may be null (a calendar whose account row is gone).
QJsonObject writeCalendarPreference(const Calendar& calendar, const Account* account);
QJsonObject writeWeekStart(int day, const QDateTime& setAt);

// Complete records, every missing field at its default; `resolved` counts the
// calendar keys found here.
FilterRule readFilterRule(const QJsonObject& data, const CalendarRefs& refs, int* resolved);
ViewDef readView(const QJsonObject& data, const CalendarRefs& refs);
EventTemplate readTemplate(const QJsonObject& data, const CalendarRefs& refs);

// The fields an account record carries, written over `base`: the local row,
// or a fresh account for a new one. A key that is missing (or of another
// type) keeps the base's value.
Account readCalDavAccount(const QJsonObject& data, Account base);
Account readOAuthAccount(const QJsonObject& data, Account base);

struct Feed
{
    QString url;
    QString name;
    QString color;
    QDateTime createdAt;
    QDateTime updatedAt;
};
Feed readFeed(const QJsonObject& data);

struct CalendarPreference
{
    QString key;
    std::optional<bool> visible;
    // Empty when missing, not a text, or empty.
    QString color;
    QString name;
    // The stub's name: "Pending" when missing or not a text (an empty text stays).
    QString stubName;
    std::optional<int> sortOrder;
    std::optional<bool> syncEnabled;
    QString accountId;
    QString calendarUrl;
    QDateTime createdAt;
    QDateTime updatedAt;
};
CalendarPreference readCalendarPreference(const QJsonObject& data);

struct Setting
{
    QString key;
    QString value; // empty when not a text
    QDateTime updatedAt;
};
Setting readSetting(const QJsonObject& data);

} // namespace Orvessa::ConfigRecords
