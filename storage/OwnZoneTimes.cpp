/*
 * Converts an event's start and end in place into its own zone, keeping one converter per zone
 * name for the life of the object.
 */
#include "storage/OwnZoneTimes.h"

#include "model/TimeZones.h"

bool OwnZoneTimes::moves(const Event& event)
{
    return !event.is_all_day && !event.timezone.isEmpty() && event.timezone != QLatin1String("UTC")
        && event.start_time.isValid();
}

void OwnZoneTimes::show(Event& event)
{
    if (!moves(event))
        return;
    TimesInZone* zone = find(event.timezone);
    // An unknown zone name leaves the event's times as they were.
    if (!zone)
        return;
    event.start_time = zone->converted(event.start_time);
    if (event.end_time)
        event.end_time = zone->converted(*event.end_time);
}

TimesInZone* OwnZoneTimes::find(const QString& name)
{
    for (auto& [known, zone] : m_zones) {
        if (known == name)
            return zone.get();
    }
    const QTimeZone zone = TimeZones::fromName(name);
    // A null entry is stored as well, so a bad name is resolved only once.
    m_zones.emplace_back(name, zone.isValid() ? std::make_unique<TimesInZone>(zone) : nullptr);
    return m_zones.back().second.get();
}
