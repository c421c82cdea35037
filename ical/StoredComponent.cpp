/*
 * Reads a stored text once, in the constructor, into the property lines and alarms of one
 * component, and then hands those alarms out one by one. Reading stops at the component's first
 * END line. takeAlarm marks what it gives out in m_taken, so its answers depend on the calls made
 * before.
 */
#include "ical/StoredComponent.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "model/LogicalLines.h"

StoredComponent::StoredComponent(const QString& text, QLatin1String kind)
{
    // The structure as the reader sees it: exact BEGIN and END lines of the
    // component and of its alarms; every other line is a property.
    const QString begin = QLatin1String("BEGIN:") + kind;
    const QString end = QLatin1String("END:") + kind;
    LogicalLines lines(text);
    QStringView line;
    bool inside = false;
    bool inAlarm = false;
    Alarm alarm;
    while (lines.next(line)) {
        // A second BEGIN before any END starts over, and what the first one collected is dropped.
        if (line == begin) {
            inside = true;
            inAlarm = false;
            m_properties.clear();
            m_alarms.clear();
            continue;
        }
        if (!inside || ICalLines::isNoContentLine(line))
            continue;
        if (line == end) {
            m_valid = true;
            break;
        }
        if (inAlarm) {
            alarm.text += line;
            alarm.text += ICalLines::kCrlf;
            if (line == ICalLines::kEndAlarm) {
                m_alarms.append(alarm);
                inAlarm = false;
                continue;
            }
            const ICalLines::Property p = ICalLines::splitProperty(line);
            if (p.is(QLatin1String("ACTION"))) {
                alarm.action = ICalLines::lowerCode(p.value.trimmed());
            } else if (p.is(QLatin1String("TRIGGER"))) {
                const ICalTime::Duration d = ICalTime::readDuration(p.value);
                alarm.relative
                    = d.valid && !p.paramIs(QLatin1String("VALUE"), QLatin1String("DATE-TIME"));
                alarm.toEnd = p.paramIs(QLatin1String("RELATED"), QLatin1String("END"));
                alarm.seconds = d.totalSeconds();
            }
            continue;
        }
        if (line == ICalLines::kBeginAlarm) {
            alarm = Alarm();
            alarm.action = QStringLiteral("display");
            alarm.text = line.toString() + ICalLines::kCrlf;
            inAlarm = true;
            continue;
        }
        m_properties.append(
            { ICalLines::splitProperty(line).name.toString().toUpper(), line.toString() });
    }
    // Without its END line the component may be cut short, so nothing of it is kept for a writer
    // to carry over.
    if (!m_valid) {
        m_properties.clear();
        m_alarms.clear();
    }
    m_taken = QList<bool>(m_alarms.size(), false);
}

// Times are summed relative to the reference: a trigger of -900 seconds on a start at 0 gives 900
// / 60 = 15 minutes before. The division drops odd seconds, so -930 matches 15 as well. Equal
// alarms go out in text order, one per call, and the pointer refers into m_alarms.
const StoredComponent::Alarm* StoredComponent::takeAlarm(
    int minutesBefore, const QString& action, qint64 startFromReference, qint64 endFromReference)
{
    for (qsizetype i = 0; i < m_alarms.size(); ++i) {
        const Alarm& a = m_alarms[i];
        if (m_taken[i] || !a.relative || a.action != action)
            continue;
        const qint64 at = (a.toEnd ? endFromReference : startFromReference) + a.seconds;
        if (-at / 60 == minutesBefore) {
            m_taken[i] = true;
            return &a;
        }
    }
    return nullptr;
}
