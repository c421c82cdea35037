/*
 * Renders a forecast day as a short text: the weather code picks an emoji, and formatSummary puts
 * the two rounded temperatures behind it.
 */
#include "services/weather/DayWeather.h"

#include <cmath>

namespace Weather {

QString DayWeather::emoji() const
{
    // Codes 80 to 82 share the emoji of 51 to 57, not that of 61 to 67. The trailing U+FE0F asks
    // for the coloured form of characters that may otherwise be drawn as plain text.
    switch (weatherCode) {
    case 0:
        return QStringLiteral("\u2600\uFE0F");
    case 1:
    case 2:
    case 3:
        return QStringLiteral("\u26C5");
    case 45:
    case 48:
        return QStringLiteral("\U0001F32B\uFE0F");
    case 51:
    case 53:
    case 55:
    case 56:
    case 57:
    case 80:
    case 81:
    case 82:
        return QStringLiteral("\U0001F326\uFE0F");
    case 61:
    case 63:
    case 65:
    case 66:
    case 67:
        return QStringLiteral("\U0001F327\uFE0F");
    case 71:
    case 73:
    case 75:
    case 77:
    case 85:
    case 86:
        return QStringLiteral("\U0001F328\uFE0F");
    case 95:
    case 96:
    case 99:
        return QStringLiteral("\u26C8\uFE0F");
    default:
        return QStringLiteral("\u2601\uFE0F");
    }
}

QString formatSummary(const DayWeather& day, const QString& unit)
{
    const bool fahrenheit = unit == QLatin1String("F");
    const auto shown = [fahrenheit](double celsius) {
        // Converted first and rounded after: 18.4 Celsius is 65.12 Fahrenheit and shows as "65".
        // The integer cast also drops the sign of a negative zero, so -0.4 shows as "0".
        return QString::number(qint64(std::round(fahrenheit ? 9.0 * celsius / 5.0 + 32 : celsius)));
    };
    return QStringLiteral("%1 %2\u00B0/%3\u00B0")
        .arg(day.emoji(), shown(day.tempMaxC), shown(day.tempMinC));
}

} // namespace Weather
