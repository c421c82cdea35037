#include "app/UpcomingEvents.h"

#include "app/AppState.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "model/ViewDef.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/ViewRepository.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// The calendars the active View lists, taken whether visible or not; every
// visible calendar when the View lists none, is gone or its list is unreadable.
QList<QString> resolveActiveCalendarIds(AppState* appState)
{
    QList<QString> ids;
    if (appState->views()) {
        const std::optional<ViewDef> view = appState->views()->getById(appState->activeViewId());
        if (view && !view->deleted_at) {
            const QJsonDocument doc = QJsonDocument::fromJson(view->calendar_ids.toUtf8());
            // A non-string element reads as the empty id, which matches no calendar.
            for (const QJsonValue& element : doc.array())
                ids.append(element.toString());
        }
    }
    if (ids.isEmpty() && appState->calendars()) {
        for (const Calendar& calendar : appState->calendars()->getAll()) {
            if (calendar.is_visible)
                ids.append(calendar.id);
        }
    }
    return ids;
}

} // namespace

namespace UpcomingEvents {

QList<Event> nextDayAndTomorrow(AppState* appState)
{
    if (!appState || !appState->events())
        return {};
    const QList<QString> calendarIds = resolveActiveCalendarIds(appState);
    if (calendarIds.isEmpty())
        return {};

    const QDateTime now = Clock::now();
    const QDate today = Clock::today();
    const QDate tomorrow = today.addDays(1);
    const QDateTime from(today, QTime(0, 0), Qt::LocalTime);
    const QDateTime to(tomorrow, QTime(23, 59, 59), Qt::LocalTime);

    // The tray shows titles and times: the views' read, without stored texts.
    QList<Event> expanded = EventExpansion::expand(
        appState->events()->getInRangeForViews(from, to, calendarIds), from, to);
    const QList<FilterRule> rules
        = appState->filterRules() ? appState->filterRules()->getEnabled() : QList<FilterRule>();
    const FilterEngine::FilterResult filtered = FilterEngine::apply(std::move(expanded), rules);

    QList<Event> upcoming;
    for (const Event& event : filtered.events) {
        if (event.is_all_day) {
            // A calendar date: its own date, never shifted through another zone.
            const QDate day = event.start_time.date();
            if (day == today || day == tomorrow)
                upcoming.append(event);
        } else if (event.end_time.value_or(event.start_time) > now) {
            upcoming.append(event);
        }
    }
    std::stable_sort(upcoming.begin(), upcoming.end(),
        [](const Event& a, const Event& b) { return a.start_time < b.start_time; });
    return upcoming;
}

std::optional<Event> next(AppState* appState)
{
    const QList<Event> upcoming = nextDayAndTomorrow(appState);
    if (upcoming.isEmpty())
        return std::nullopt;
    return upcoming.first();
}

} // namespace UpcomingEvents
