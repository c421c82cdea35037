#pragma once

#include "model/Attendee.h"
#include "model/Reminder.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace EventStatus {
inline constexpr const char* Confirmed = "confirmed";
inline constexpr const char* Tentative = "tentative";
inline constexpr const char* Cancelled = "cancelled";
} // namespace EventStatus

// One calendar entry: a row of `events` with its reminder and attendee rows.
// A row with both master_event_uid and recurrence_id is an override of one
// occurrence; a row with a recurrence_rule that is no override is a master.
struct Event
{
    QString id;
    QString calendar_id;
    QString uid;
    QString provider_event_id;
    QString etag;
    QString href;
    QString title;
    QString description;
    QString location;
    QString geo_location;
    QDateTime start_time;
    std::optional<QDateTime> end_time;
    bool is_all_day = false;
    // A zone id, a name that named no zone (its times read as local time), or
    // the VTIMEZONE of a zone known only by its definition
    // (TimeZones::isDefinition).
    QString timezone = QStringLiteral("UTC");
    QString recurrence_rule;
    QString recurrence_dates;
    QString exception_dates;
    QString recurrence_id;
    QString master_event_uid;
    QString status = QStringLiteral("confirmed");
    QString event_url;
    QString conference_url;
    QString organizer_email;
    QString organizer_name;
    int sequence = 0;
    QString raw_icalendar;
    QString color;
    QDateTime created;
    QDateTime last_modified;
    QString sync_status = QStringLiteral("synced");
    std::optional<QDateTime> deleted_at;
    QString related_to_uid;
    // Moved by every write of the row; markSynced compares it.
    qint64 change_count = 0;
    QList<Reminder> reminders;
    QList<Attendee> attendees;
    // False for a row read without its reminder and attendee rows (the
    // views' range read): both lists are then empty whatever the store
    // holds, and `remindersStored` tells whether it holds a reminder. A
    // write of such a row keeps the stored ones.
    bool childrenRead = true;
    bool remindersStored = false;

    // The first reminder's offset; the store loads them smallest first.
    std::optional<int> firstReminderMinutes() const
    {
        if (reminders.isEmpty())
            return std::nullopt;
        return reminders.first().minutes_before;
    }
    // Whether the event has a reminder, read or only known to be stored.
    bool hasReminders() const { return childrenRead ? !reminders.isEmpty() : remindersStored; }
};
