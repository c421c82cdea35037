#include "model/EventExpansion.h"

#include "model/RruleExpander.h"

#include <QHash>
#include <QSet>

Q_LOGGING_CATEGORY(lcEventExpansion, "calendar.expansion", QtWarningMsg)

namespace {

QString overrideKey(const QString& masterUid, const QString& recurrenceId)
{
    return masterUid + u'|' + recurrenceId;
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

} // namespace

namespace EventExpansion {

QList<Event> expand(
    const QList<Event>& events, const QDateTime& rangeStart, const QDateTime& rangeEnd)
{
    QHash<QString, qsizetype> overrides; // key -> index of the last row with it
    QSet<QString> overriddenMasters;
    QList<qsizetype> masters;
    qsizetype singles = 0;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (isOverride(event)) {
            overrides.insert(overrideKey(event.master_event_uid, event.recurrence_id), i);
            overriddenMasters.insert(event.master_event_uid);
        } else if (!event.recurrence_rule.isEmpty()) {
            masters.append(i);
        } else {
            ++singles;
        }
    }
    if (masters.isEmpty() && overrides.isEmpty())
        return events;

    // Expand first, so that the result is allocated once at its final size.
    QList<QList<Event>> expanded;
    expanded.reserve(masters.size());
    qsizetype total = singles + overrides.size();
    for (qsizetype index : masters) {
        const Event& master = events[index];
        expanded.append(RruleExpander::expand(master, rangeStart, rangeEnd));
        total += expanded.last().size();
        if (expanded.last().isEmpty()) {
            qCDebug(lcEventExpansion).noquote()
                << "master uid=" << master.uid << "title=" << master.title
                << "rrule=" << master.recurrence_rule
                << "dtstart=" << master.start_time.toString(Qt::ISODate)
                << "→ 0 occurrences in range" << rangeStart.toString(Qt::ISODate) << "..."
                << rangeEnd.toString(Qt::ISODate);
        }
    }

    QList<Event> result;
    result.reserve(total);
    for (const Event& event : events) {
        if (!isOverride(event) && event.recurrence_rule.isEmpty())
            result.append(event);
    }

    QSet<qsizetype> used;
    for (qsizetype m = 0; m < masters.size(); ++m) {
        const QString& uid = events[masters[m]].uid;
        QList<Event>& occurrences = expanded[m];
        if (!overriddenMasters.contains(uid)) {
            result.append(std::move(occurrences));
            continue;
        }
        for (Event& occurrence : occurrences) {
            const auto found = overrides.constFind(overrideKey(uid, occurrence.recurrence_id));
            if (found == overrides.cend()) {
                result.append(std::move(occurrence));
            } else {
                result.append(events[*found]);
                used.insert(*found);
            }
        }
    }

    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (!isOverride(event) || used.contains(i)
            || overrides.value(overrideKey(event.master_event_uid, event.recurrence_id)) != i
            || event.status == QLatin1String(EventStatus::Cancelled))
            continue;
        result.append(event);
    }
    return result;
}

} // namespace EventExpansion
