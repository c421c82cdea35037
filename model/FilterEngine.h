#pragma once

#include "model/Event.h"
#include "model/FilterRule.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// Evaluates the client-side filter rules over expanded events, and reads the
// two stored texts of a rule: its condition object (`conditions`, chosen by
// "runtimeType") and its calendar list (`calendar_ids`).
namespace FilterEngine {

// "pattern": the title equals, or the title, description or location contains,
// one of the listed texts.
struct PatternConditions
{
    QStringList titleContains;
    QStringList titleExact;
    QStringList descriptionContains;
    QStringList locationContains;
    bool caseSensitive = false;
};

// "time": the local start time and weekday; "HH:mm" texts, empty for no test.
struct TimeConditions
{
    QString timeExact;
    QString timeRangeStart;
    QString timeRangeEnd;
    QStringList daysOfWeek; // "mon" .. "sun", any case
    bool recurringOnly = false;
};

// "specific": the event the rule's event_uid and event_calendar_id name.
struct SpecificConditions
{
};

// "allDay": all-day events, optionally only recurring ones.
struct AllDayConditions
{
    bool recurringOnly = false;
};

using Conditions
    = std::variant<PatternConditions, TimeConditions, SpecificConditions, AllDayConditions>;

struct FilterResult
{
    QList<Event> events; // the input events no "hide" rule removed, in input order
    QSet<QString> dimmedIds; // ids of events whose deciding rule dims them
    int hiddenCount = 0; // events removed by "hide" rules, each occurrence counted
    QSet<QString> suppressedIds; // hidden events, and dimmed ones whose rule suppresses reminders
};

// A usable rule, read once for many events. The texts of a case-insensitive
// pattern are kept folded, and a time rule's day tokens as bits 1 (Monday) to 7.
struct CompiledRule
{
    FilterRule rule;
    Conditions conditions;
    QSet<QString> calendarIds;
    quint8 weekdays = 0;
};

// The enabled, live, readable rules by priority, with what they read of an
// event beyond its calendar, UID, all-day flag and rule: its start time, its
// title, description and location.
struct CompiledRules
{
    QList<CompiledRule> rules;
    bool readsStart = false;
    bool readsTexts = false;
};

// Empty when the text is not a JSON object with a known "runtimeType"; such a
// rule takes no part in filtering.
std::optional<Conditions> parseConditions(const QString& json);

// The calendar ids a rule is limited to; empty (every calendar) also for
// unreadable text.
QSet<QString> parseCalendarIds(const QString& json);

// The deciding rule of an event is the first enabled, live, readable rule in
// ascending priority that applies to it; its action alone counts. A list
// moved in gives its events to the result instead of copying them.
FilterResult apply(QList<Event> events, QList<FilterRule> rules);

// The deciding rule of `event`, whatever its action.
std::optional<FilterRule> firstMatchingRule(const Event& event, QList<FilterRule> rules);

CompiledRules compile(const QList<FilterRule>& rules);
// Whether the deciding rule of `event` hides it, as apply() decides, for an
// event that starts at the wall-clock time `localStart` (its date and time
// are read as they are: the start as local time shows it).
bool hides(const CompiledRules& rules, const Event& event, const QDateTime& localStart);

} // namespace FilterEngine
