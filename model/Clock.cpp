/*
 * Answers time queries from one shared optional instant, falling back to the system clock.
 */
#include "model/Clock.h"

namespace {
std::optional<QDateTime>& fixedNow()
{
    static std::optional<QDateTime> instant;
    return instant;
}
} // namespace

namespace Clock {

QDateTime now()
{
    if (fixedNow())
        return fixedNow()->toUTC();
    return QDateTime::currentDateTimeUtc();
}

QDate today()
{
    // Without the local conversion, the UTC date could be a day off near midnight.
    return now().toLocalTime().date();
}

void setFixedNow(std::optional<QDateTime> instant)
{
    fixedNow() = std::move(instant);
}

} // namespace Clock
