#pragma once

#include "model/Event.h"
#include "model/TimesInZone.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// EventRepository::showInOwnZone for the rows of one read, each zone's
// instants converted once (TimesInZone).
class OwnZoneTimes
{
public:
    // Whether showInOwnZone moves the event's times: a timed event of a zone
    // other than UTC.
    static bool moves(const Event& event);

    void show(Event& event);

private:
    // Null for a name that is no zone.
    TimesInZone* find(const QString& name);

    // A read's rows have a handful of zones.
    std::vector<std::pair<QString, std::unique_ptr<TimesInZone>>> m_zones;
};
