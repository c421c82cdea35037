/*
 * Copies each alarm's lines into the component's text while reading ACTION and TRIGGER, and
 * decides at the alarm's end whether that text stays. begin() notes where the alarm starts, and
 * end() or abandon() cuts back to that point, so all of them need the same block. Kept relative
 * triggers become reminders later, once the distances to start and end are given.
 */
#include "ical/AlarmReader.h"

#include "ical/ICalTime.h"

#include <limits>

namespace {

constexpr int kMaxAlarms = 100;

} // namespace

void AlarmReader::reset()
{
    m_open = false;
    m_kept.clear();
    m_relative.clear();
}

void AlarmReader::begin(QStringView line, QString& block)
{
    m_open = true;
    m_start = block.size();
    block.append(line);
    block.append(ICalLines::kCrlf);
    m_current = Key();
}

void AlarmReader::read(QStringView line, QString& block)
{
    block.append(line);
    block.append(ICalLines::kCrlf);
    const ICalLines::Property p = ICalLines::splitProperty(line);
    if (p.is(QLatin1String("ACTION"))) {
        m_current.action = ICalLines::lowerCode(p.value.trimmed());
    } else if (p.is(QLatin1String("TRIGGER"))) {
        const ICalTime::Duration duration = ICalTime::readDuration(p.value);
        // -PT15M gives a relative trigger of -900 seconds. Any other trigger is compared by its
        // written value.
        m_current.relative
            = duration.valid && !p.paramIs(QLatin1String("VALUE"), QLatin1String("DATE-TIME"));
        m_current.toEnd
            = m_current.relative && p.paramIs(QLatin1String("RELATED"), QLatin1String("END"));
        m_current.seconds = m_current.relative ? duration.totalSeconds() : 0;
        m_current.trigger = m_current.relative ? QString() : p.value.trimmed().toString();
    }
}

void AlarmReader::end(QStringView line, QString& block)
{
    m_open = false;
    // Filled in before the comparison, so a missing ACTION counts as display.
    if (m_current.action.isEmpty())
        m_current.action = QStringLiteral("display");
    if (m_kept.size() >= kMaxAlarms || m_kept.contains(m_current)) {
        block.truncate(m_start);
        return;
    }
    block.append(line);
    block.append(ICalLines::kCrlf);
    m_kept.append(m_current);
    if (m_current.relative)
        m_relative.append({ m_current.action, m_current.toEnd, m_current.seconds });
}

void AlarmReader::abandon(QString& block)
{
    m_open = false;
    block.truncate(m_start);
}

QList<Reminder> AlarmReader::reminders(qint64 toStartSeconds, qint64 toEndSeconds) const
{
    QList<Reminder> out;
    out.reserve(m_relative.size());
    for (const Relative& alarm : m_relative) {
        // Seconds from the reference to the alarm; before it is negative.
        const qint64 at = (alarm.toEnd ? toEndSeconds : toStartSeconds) + alarm.seconds;
        Reminder r;
        // For an END alarm at -600 and a length of 3600, at is 3000 and the result -50, so 50
        // minutes after the start. Part minutes are dropped: 90 seconds before gives 1.
        r.minutes_before = int(std::clamp<qint64>(
            -at / 60, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()));
        r.action = alarm.action;
        out.append(r);
    }
    return out;
}
