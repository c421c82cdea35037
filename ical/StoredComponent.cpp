#include "ical/StoredComponent.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/LogicalLines.h"

StoredComponent::StoredComponent(const QString& text, QLatin1String kind)
{
    LogicalLines lines(text);
    QStringView line;
    enum class Where { Before, Inside, InAlarm, InOther };
    Where where = Where::Before;
    int depth = 0;
    Alarm alarm;
    while (lines.next(line)) {
        if (ICalLines::isNoContentLine(line))
            continue;
        const ICalLines::Property p = ICalLines::splitProperty(line);
        const bool begin = p.is(QLatin1String("BEGIN"));
        const bool end = p.is(QLatin1String("END"));
        if (where == Where::Before) {
            if (begin && p.value.compare(kind, Qt::CaseInsensitive) == 0)
                where = Where::Inside;
            continue;
        }
        if (where == Where::InOther) {
            depth += begin ? 1 : end ? -1 : 0;
            if (depth == 0)
                where = Where::Inside;
            continue;
        }
        if (where == Where::InAlarm) {
            alarm.text += line;
            alarm.text += ICalLines::kCrlf;
            if (end && p.value.compare(QLatin1String("VALARM"), Qt::CaseInsensitive) == 0) {
                m_alarms.append(alarm);
                where = Where::Inside;
            } else if (p.is(QLatin1String("ACTION"))) {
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
        if (end && p.value.compare(kind, Qt::CaseInsensitive) == 0) {
            m_valid = true;
            break;
        }
        if (begin) {
            if (p.value.compare(QLatin1String("VALARM"), Qt::CaseInsensitive) == 0) {
                alarm = Alarm();
                alarm.action = QStringLiteral("display");
                alarm.text = line.toString() + ICalLines::kCrlf;
                where = Where::InAlarm;
            } else {
                depth = 1;
                where = Where::InOther;
            }
            continue;
        }
        m_properties.append({ p.name.toString().toUpper(), line.toString() });
    }
    if (!m_valid) {
        m_properties.clear();
        m_alarms.clear();
    }
    m_taken = QList<bool>(m_alarms.size(), false);
}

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
