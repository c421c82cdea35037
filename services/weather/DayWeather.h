#pragma once

#include <QDate>
#include <QString>

namespace Weather {

// One forecast day.
struct DayWeather
{
    QDate date;
    double tempMaxC = 0;
    double tempMinC = 0;
    int weatherCode = 0; // WMO weather interpretation code

    // The emoji of the code's group; the plain cloud for unlisted codes.
    QString emoji() const;
};

// "☀️ 18°/10°": the emoji and the rounded maximum and minimum, in Fahrenheit
// when `unit` is exactly "F", else in Celsius.
QString formatSummary(const DayWeather& day, const QString& unit);

} // namespace Weather
