#include "views/ViewPipeline.h"

#include "app/AppState.h"
#include "model/Calendar.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "model/OffThread.h"
#include "model/WallClock.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/ViewRepository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

QList<Calendar> allCalendars(AppState* state)
{
    return state && state->calendars() ? state->calendars()->getAll() : QList<Calendar>();
}

QList<QString> visibleCalendarIds(const QList<Calendar>& calendars)
{
    QList<QString> ids;
    for (const Calendar& calendar : calendars) {
        if (calendar.is_visible)
            ids.append(calendar.id);
    }
    return ids;
}

// The View's own list: empty for "[]", for text that is no JSON array and
// when no View has the active id (then `found` is false).
QList<QString> listedCalendarIds(AppState* state, bool& found)
{
    found = false;
    QList<QString> ids;
    if (!state || !state->views())
        return ids;
    const std::optional<ViewDef> view = state->views()->getById(state->activeViewId());
    if (!view)
        return ids;
    found = true;
    const QJsonDocument document = QJsonDocument::fromJson(view->calendar_ids.toUtf8());
    if (!document.isArray())
        return ids;
    const QJsonArray entries = document.array();
    for (const QJsonValue& entry : entries)
        ids.append(entry.toString());
    return ids;
}

} // namespace

namespace ViewPipeline {

namespace {

// The active View's calendar ids; `calendars` gives every visible calendar
// when the View lists none, and is read only then.
template<typename AllCalendars>
QList<QString> activeCalendarIds(AppState* state, AllCalendars calendars)
{
    bool found = false;
    QList<QString> ids = listedCalendarIds(state, found);
    if (!found)
        return {};
    return ids.isEmpty() ? visibleCalendarIds(calendars()) : ids;
}

Calendars calendarsOf(const QList<Calendar>& all)
{
    Calendars calendars;
    for (const Calendar& calendar : all) {
        calendars.colors.insert(calendar.id, calendar.color);
        if (calendar.is_read_only)
            calendars.readOnlyIds.insert(calendar.id);
    }
    return calendars;
}

} // namespace

QList<QString> resolveActiveCalendarIds(AppState* state)
{
    return activeCalendarIds(state, [state] { return allCalendars(state); });
}

QList<QString> resolveCalendarIdsOrVisible(AppState* state)
{
    if (!state)
        return {};
    bool found = false;
    QList<QString> ids = listedCalendarIds(state, found);
    return ids.isEmpty() ? visibleCalendarIds(allCalendars(state)) : ids;
}

Qt::DayOfWeek firstDayOfWeek(AppState* state)
{
    return state ? state->firstDayOfWeek() : QLocale::system().firstDayOfWeek();
}

QDate weekStart(QDate date, Qt::DayOfWeek firstDay)
{
    if (!date.isValid())
        return {};
    const int offset = (date.dayOfWeek() - int(firstDay) + 7) % 7;
    return date.addDays(-offset);
}

QDate weekStartFor(QDate date, AppState* state)
{
    return weekStart(date, firstDayOfWeek(state));
}

QDate firstDayOfMonthGrid(QDate date, Qt::DayOfWeek firstDay)
{
    if (!date.isValid())
        return {};
    return weekStart(QDate(date.year(), date.month(), 1), firstDay);
}

const QTimeZone& localZone()
{
    // A system zone that is UTC all along is taken as UTC: the same times, but
    // Qt's zone-file reader parses such a file's rule again on every conversion.
    static const QTimeZone zone = [] {
        const QTimeZone system = QTimeZone::systemTimeZone();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const bool utc = system.isValid() && system.offsetFromUtc(now) == 0
            && !system.previousTransition(now).atUtc.isValid()
            && !system.nextTransition(now).atUtc.isValid();
        return utc ? QTimeZone::utc() : system;
    }();
    return zone;
}

namespace {

bool inLocalZone(const QDateTime& time)
{
    return EventExpansion::isIn(time, localZone());
}

bool hasLocalTimes(const Event& event)
{
    return event.is_all_day
        || (inLocalZone(event.start_time) && (!event.end_time || inLocalZone(*event.end_time)));
}

} // namespace

QDateTime toLocal(const QDateTime& time)
{
    return EventExpansion::shownIn(time, localZone());
}

void toLocalTimes(Event& event)
{
    EventExpansion::showTimesIn(event, localZone());
}

QList<Event> withLocalTimes(QList<Event> events)
{
    // A list the views' read already turned local comes back as it is: the
    // loop's writes would copy every event of a list that others share.
    if (std::all_of(events.cbegin(), events.cend(), hasLocalTimes))
        return events;
    for (Event& event : events)
        toLocalTimes(event);
    return events;
}

namespace {

// The views' events of [from, to) from their stored rows: every occurrence,
// its times local. The read ahead's thread prepares a week the same way.
QList<Event> expandedLocal(const QList<Event>& rows, const QDateTime& from, const QDateTime& to)
{
    return EventExpansion::expand(rows, from, to, &localZone());
}

} // namespace

QDateTime localMidnight(QDate date)
{
    return QDateTime(date, QTime(0, 0), localZone());
}

Data loadEvents(
    AppState* state, const QList<QString>& calendarIds, const QDateTime& from, const QDateTime& to)
{
    Data data;
    if (!state)
        return data;
    QList<Event> events;
    if (!calendarIds.isEmpty() && state->events()) {
        // What the read ahead prepared is expanded and local already (prefetch()).
        std::optional<QList<Event>> prepared
            = state->events()->takePreparedForViews(from, to, calendarIds);
        if (prepared) {
            events = std::move(*prepared);
        } else {
            // The series are expanded on the pool while the other rows are read.
            events = state->events()->getExpandedForViews(from, to, calendarIds, &localZone());
        }
    }
    QList<FilterRule> rules;
    if (state->filterRules() && !events.isEmpty())
        rules = state->filterRules()->getEnabled();
    FilterEngine::FilterResult result = FilterEngine::apply(std::move(events), rules);
    data.events = std::move(result.events);
    data.dimmedIds = std::move(result.dimmedIds);
    data.hiddenCount = result.hiddenCount;
    return data;
}

Calendars loadCalendars(AppState* state)
{
    return calendarsOf(allCalendars(state));
}

Data load(AppState* state, QDate first, int days)
{
    // One read of the calendars for the ids and the colours.
    const QList<Calendar> calendars = allCalendars(state);
    const QDateTime from = localMidnight(first);
    Data data = loadEvents(state, activeCalendarIds(state, [&calendars] { return calendars; }),
        from, from.addDays(days));
    data.calendars = calendarsOf(calendars);
    return data;
}

void prefetch(AppState* state, QDate first, int days)
{
    const QList<QString> calendarIds = resolveActiveCalendarIds(state);
    if (state && state->events() && !calendarIds.isEmpty()) {
        const QDateTime from = localMidnight(first);
        const QDateTime to = from.addDays(days);
        // The thread expands the rows and turns their times local as well:
        // only the filter rules are left to the load.
        state->events()->prefetchForViews(from, to, calendarIds,
            [from, to](const QList<Event>& rows) { return expandedLocal(rows, from, to); });
    }
}

QHash<QDate, QString> loadDayColors(AppState* state, QDate first, QDate end)
{
    const QList<QString> calendarIds = resolveActiveCalendarIds(state);
    if (!state || !state->events() || calendarIds.isEmpty())
        return {};
    const FilterEngine::CompiledRules rules = FilterEngine::compile(
        state->filterRules() ? state->filterRules()->getEnabled() : QList<FilterRule>());
    const QDateTime from = localMidnight(first);
    const QDateTime to = localMidnight(end);
    const QHash<QDate, EventExpansion::DayStart> starts = EventExpansion::firstStarts(
        state->events()->getInRangeForDays(from, to, calendarIds, rules.readsTexts), from, to,
        rules);
    const Calendars calendars = loadCalendars(state);
    QHash<QDate, QString> colors;
    colors.reserve(starts.size());
    for (auto it = starts.cbegin(); it != starts.cend(); ++it)
        colors.insert(
            it.key(), it->color.isEmpty() ? calendars.colors.value(it->calendarId) : it->color);
    return colors;
}

QColor parsedColor(const QString& text)
{
    const QColor colour = QColor::fromString(text);
    return colour.isValid() ? colour : QColor::fromString(QLatin1String(kFallbackColor));
}

namespace {

// byStartDay(); with `allLocal`, also whether every event's times are local
// as toLocalTimes leaves them, read in the same pass.
QHash<QDate, QList<const Event*>> eventsByStartDay(const QList<Event>& events, bool* allLocal)
{
    // Sorted once by keys read once: comparing QDateTimes in the sort would
    // convert them at every comparison. Local times are read through one clock.
    struct Key
    {
        qint64 day;
        bool timed;
        qint64 startMs;
        qint64 endMs;
        qsizetype index;
        bool operator<(const Key& other) const
        {
            return std::tie(day, timed, startMs, endMs, index)
                < std::tie(other.day, other.timed, other.startMs, other.endMs, other.index);
        }
    };
    WallClock local(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    const auto instant = [&local](const QDateTime& time) {
        return time.timeSpec() == Qt::LocalTime ? local.toInstant(WallClock::wallOf(time))
                                                : time.toMSecsSinceEpoch();
    };
    std::vector<Key> keys;
    keys.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (allLocal && *allLocal)
            *allLocal = hasLocalTimes(event);
        const qint64 start = instant(event.start_time);
        keys.push_back({ event.start_time.date().toJulianDay(), !event.is_all_day, start,
            event.end_time ? instant(*event.end_time) : start, i });
    }
    std::sort(keys.begin(), keys.end());
    QHash<QDate, QList<const Event*>> days;
    QList<const Event*>* day = nullptr;
    qint64 dayNumber = 0;
    for (const Key& key : keys) {
        if (!day || key.day != dayNumber) {
            dayNumber = key.day;
            day = &days[QDate::fromJulianDay(key.day)];
        }
        day->append(&events[key.index]);
    }
    return days;
}

} // namespace

QHash<QDate, QList<const Event*>> byStartDay(const QList<Event>& events)
{
    return eventsByStartDay(events, nullptr);
}

QHash<QDate, QList<const Event*>> localByStartDay(QList<Event>& events)
{
    bool allLocal = true;
    QHash<QDate, QList<const Event*>> days = eventsByStartDay(events, &allLocal);
    if (allLocal)
        return days;
    events = withLocalTimes(std::move(events));
    return eventsByStartDay(events, nullptr);
}

void releaseElsewhere(QList<Event>&& events)
{
    QList<Event> held = std::move(events);
    // A shared list is freed by its last holder; an empty one has nothing to free.
    if (held.isEmpty() || !held.isDetached())
        return;
    OffThread::release(std::move(held));
}

Event withChildren(AppState* state, const Event& event)
{
    return state && state->events() ? state->events()->withChildren(event) : event;
}

QColor displayColor(const Event& event, const QHash<QString, QString>& calendarColors)
{
    return parsedColor(
        event.color.isEmpty() ? calendarColors.value(event.calendar_id) : event.color);
}

} // namespace ViewPipeline
