#pragma once

#include "app/AppState.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"

#include <QDateTime>
#include <QString>

// Small writers of the rows the editor and manager tests start from, through
// the stores as the program writes them.
namespace SeedRows {

// Removes the calendars the state hub seeds, so a test starts from its own.
inline bool clearCalendars(AppState* state)
{
    for (const Calendar& calendar : state->calendars()->getAll()) {
        if (!state->calendars()->removeDeep(calendar.id))
            return false;
    }
    return true;
}

inline bool addAccount(AppState* state, const QString& id, const QString& name)
{
    Account account;
    account.id = id;
    account.name = name;
    account.type = QString::fromLatin1(AccountType::CalDAV);
    account.created_at = account.updated_at = Clock::now();
    return state->accounts()->insert(account);
}

inline bool addCalendar(AppState* state, const QString& id, const QString& name,
    const QString& accountId, bool visible = true,
    const QString& colour = QStringLiteral("#34a853"))
{
    Calendar calendar;
    calendar.id = id;
    calendar.account_id = accountId;
    calendar.url = QStringLiteral("local://calendar/") + id;
    calendar.name = name;
    calendar.color = colour;
    calendar.is_visible = visible;
    calendar.created_at = calendar.updated_at = Clock::now();
    return state->calendars()->insert(calendar);
}

// A one-hour event (all-day: one day) at `start`; `rrule` makes it a series.
inline bool addEvent(AppState* state, const QString& id, const QString& calendarId,
    const QString& title, const QDateTime& start, const QString& rrule = QString(),
    bool allDay = false)
{
    Event event;
    event.id = event.uid = id;
    event.calendar_id = calendarId;
    event.title = title;
    event.start_time = start;
    event.end_time = allDay ? start.addDays(1) : start.addSecs(3600);
    event.is_all_day = allDay;
    event.recurrence_rule = rrule;
    event.raw_icalendar = QStringLiteral("");
    return state->events()->insert(event);
}

} // namespace SeedRows
