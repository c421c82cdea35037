#pragma once

#include <QString>

namespace Weather {

// One place that a search found.
struct GeocodingResult
{
    QString label; // "Name, Region, CC", as far as the reply has them
    double latitude = 0; // degrees north
    double longitude = 0; // degrees east
};

} // namespace Weather
