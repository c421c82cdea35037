/*
 * Turns an alarm's signed minute offset into translated text, with zero and negative offsets
 * handled before the units for time ahead of the start are chosen.
 */
#include "model/Reminder.h"

namespace {
constexpr int kHour = 60;
constexpr int kDay = 1440;
} // namespace

// An alarm that fires once the event has begun.
QString Reminder::afterStartText(qint64 minutes)
{
    // Days are tested before hours because a multiple of 1440 also divides by 60: 2880 would
    // otherwise read as 48 hours.
    if (minutes % kDay == 0)
        return minutes == kDay ? tr("1 day after the start")
                               : tr("%1 days after the start").arg(minutes / kDay);
    if (minutes % kHour == 0)
        return minutes == kHour ? tr("1 hour after the start")
                                : tr("%1 hours after the start").arg(minutes / kHour);
    return minutes == 1 ? tr("1 minute after the start")
                        : tr("%1 minutes after the start").arg(minutes);
}

QString Reminder::displayText() const
{
    const int m = minutes_before;
    if (m == 0)
        return tr("At time of event");
    // Widened before negating, since the lowest int has no positive int counterpart.
    if (m < 0)
        return afterStartText(-qint64(m));
    if (m < kHour)
        return tr("%n minute(s) before", nullptr, m);
    if (m < kDay) {
        if (m % kHour == 0)
            return tr("%n hour(s) before", nullptr, m / kHour);
        return tr("%1 minutes before").arg(m);
    }
    if (m % kDay == 0)
        return tr("%n day(s) before", nullptr, m / kDay);
    // From one day up, only whole days get a larger unit: 1500 stays in minutes although it is 25
    // hours.
    return tr("%1 minutes before").arg(m);
}
