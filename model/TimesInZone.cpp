#include "model/TimesInZone.h"

#include "model/EventExpansion.h"

QDateTime TimesInZone::converted(const QDateTime& time)
{
    // A local time's instant asks the C library: nothing to save there.
    if (!time.isValid() || time.timeSpec() == Qt::LocalTime || EventExpansion::isIn(time, m_zone))
        return time.toTimeZone(m_zone);
    const qint64 ms = time.toMSecsSinceEpoch();
    const auto known = m_byInstant.constFind(ms);
    if (known != m_byInstant.cend())
        return *known;
    QDateTime made = time.toTimeZone(m_zone);
    m_byInstant.insert(ms, made);
    return made;
}

QDateTime TimesInZone::shown(const QDateTime& time)
{
    // Every other time shownIn converts as toTimeZone does.
    if (time.timeSpec() == Qt::LocalTime)
        return EventExpansion::shownIn(time, m_zone);
    return converted(time);
}
