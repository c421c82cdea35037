/*
 * Declares the record of a stored filter rule and the text values that its type and action columns
 * take.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace FilterType {
inline constexpr const char* Pattern = "pattern";
inline constexpr const char* Time = "time";
inline constexpr const char* Specific = "specific";
// Spelled with an underscore here, while the "runtimeType" in a condition object reads "allDay".
inline constexpr const char* AllDay = "all_day";
} // namespace FilterType

namespace FilterAction {
inline constexpr const char* Hide = "hide";
inline constexpr const char* Dim = "dim";
} // namespace FilterAction

// One client-side rule that hides or dims events (row of `filter_rules`).
struct FilterRule
{
    QString id;
    QString name;
    QString type;
    bool enabled = true;
    // A JSON list of calendar ids; the empty list leaves the rule open to every calendar.
    QString calendar_ids = QStringLiteral("[]");
    QString conditions;
    QString action = QStringLiteral("hide");
    // Lower numbers are tried first.
    int priority = 100;
    QString event_uid;
    QString event_calendar_id;
    bool suppress_reminders = false;
    QString sync_status = QStringLiteral("pending");
    QDateTime created_at;
    QDateTime updated_at;
    std::optional<QDateTime> deleted_at;
};
