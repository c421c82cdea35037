#include "model/Reminder.h"

namespace {
constexpr int kHour = 60;
constexpr int kDay = 1440;
} // namespace

QString Reminder::displayText() const
{
    const int m = minutes_before;
    if (m == 0)
        return tr("At time of event");
    if (m < kHour)
        return tr("%n minute(s) before", nullptr, m);
    if (m < kDay) {
        if (m % kHour == 0)
            return tr("%n hour(s) before", nullptr, m / kHour);
        return tr("%1 minutes before").arg(m);
    }
    if (m % kDay == 0)
        return tr("%n day(s) before", nullptr, m / kDay);
    return tr("%1 minutes before").arg(m);
}
