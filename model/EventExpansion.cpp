#include "model/EventExpansion.h"

#include "model/RruleExpander.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>

Q_LOGGING_CATEGORY(lcEventExpansion, "calendar.expansion", QtWarningMsg)

namespace {

const QString kDateFormat = QStringLiteral("yyyyMMdd");

QString overrideKey(const QString& masterUid, const QString& recurrenceId)
{
    return masterUid + u'|' + recurrenceId;
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

// The rows of an all-day series' overrides by the day they replace: a row
// whose recurrence id is an occurrence's own goes to that occurrence's day,
// any other to the day its id names. Of rows for one day the later in the
// input wins; the others are `superseded`.
QHash<QDate, qsizetype> overridesByDay(const QList<Event>& events,
    const QList<qsizetype>& overrides, const QList<Event>& occurrences, QSet<qsizetype>& superseded)
{
    QHash<QString, QDate> occurrenceDays;
    for (const Event& occurrence : occurrences)
        occurrenceDays.insert(occurrence.recurrence_id, occurrence.start_time.date());
    QHash<QDate, qsizetype> byDay;
    for (qsizetype index : overrides) {
        const Event& row = events[index];
        const auto own = occurrenceDays.constFind(row.recurrence_id);
        const std::optional<QDate> day = own != occurrenceDays.cend()
            ? std::optional<QDate>(*own)
            : EventExpansion::overriddenDay(row);
        if (!day)
            continue;
        const auto earlier = byDay.constFind(*day);
        if (earlier != byDay.cend())
            superseded.insert(*earlier);
        byDay.insert(*day, index);
    }
    return byDay;
}

// Whether a row's own times meet [fromMs, toMs): an override shows where it
// lies now, not where the occurrence it replaces would have been. A row
// without end, or of no length, meets the range its start lies in.
bool meets(const Event& row, qint64 fromMs, qint64 toMs)
{
    if (!row.start_time.isValid())
        return false;
    const qint64 start = row.start_time.toMSecsSinceEpoch();
    const qint64 end = row.end_time && row.end_time->isValid()
        ? std::max(start, row.end_time->toMSecsSinceEpoch())
        : start;
    return start < toMs && (end > fromMs || start >= fromMs);
}

} // namespace

namespace EventExpansion {

std::optional<QDate> overriddenDay(const Event& row)
{
    const QString& id = row.recurrence_id;
    if (id.size() < 8)
        return std::nullopt;
    const QDate date = QDate::fromString(id.first(8), kDateFormat);
    if (!date.isValid())
        return std::nullopt;
    if (id.size() != 16 || !id.endsWith(u'Z'))
        return date;
    const QTime time = QTime::fromString(id.sliced(9, 6), QStringLiteral("HHmmss"));
    if (!time.isValid() || id[8] != u'T')
        return std::nullopt;
    return RruleExpander::midnightDate(QDateTime(date, time, Qt::UTC), row.start_time.date());
}

QString instanceKey(const Event& row)
{
    if (row.recurrence_id.isEmpty() || (!row.is_all_day && row.recurrence_id.size() != 8))
        return row.recurrence_id;
    const std::optional<QDate> day = overriddenDay(row);
    return day ? day->toString(kDateFormat) : row.recurrence_id;
}

QList<Event> expand(
    const QList<Event>& events, const QDateTime& rangeStart, const QDateTime& rangeEnd)
{
    QHash<QString, qsizetype> overrides; // key -> index of the last row with it
    QHash<QString, QList<qsizetype>> overridesOfMaster;
    QList<qsizetype> masters;
    QList<bool> single(events.size(), false);
    qsizetype singles = 0;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (isOverride(event)) {
            overrides.insert(overrideKey(event.master_event_uid, event.recurrence_id), i);
            overridesOfMaster[event.master_event_uid].append(i);
        } else if (RruleExpander::isRecurring(event)) {
            masters.append(i);
        } else {
            single[i] = true;
            ++singles;
        }
    }
    if (masters.isEmpty() && overrides.isEmpty())
        return events;

    // Expand first, so that the result is allocated once at its final size.
    const RruleExpander::Range range = RruleExpander::rangeOf(rangeStart, rangeEnd);
    QList<QList<Event>> expanded;
    expanded.reserve(masters.size());
    qsizetype total = singles + overrides.size();
    for (qsizetype index : masters) {
        const Event& master = events[index];
        expanded.append(RruleExpander::expand(master, range));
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
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (single[i])
            result.append(events[i]);
    }

    const qint64 fromMs = rangeStart.isValid() ? rangeStart.toMSecsSinceEpoch()
                                               : std::numeric_limits<qint64>::min();
    const qint64 toMs
        = rangeEnd.isValid() ? rangeEnd.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    QSet<qsizetype> used;
    QSet<qsizetype> superseded;
    for (qsizetype m = 0; m < masters.size(); ++m) {
        const Event& master = events[masters[m]];
        QList<Event>& occurrences = expanded[m];
        const auto ofMaster = overridesOfMaster.constFind(master.uid);
        if (ofMaster == overridesOfMaster.cend()) {
            result.append(std::move(occurrences));
            continue;
        }
        // An all-day occurrence is a calendar date: its override matches by
        // date, whatever form and zone its recurrence id was written in.
        const QHash<QDate, qsizetype> byDay = master.is_all_day
            ? overridesByDay(events, *ofMaster, occurrences, superseded)
            : QHash<QDate, qsizetype>();
        for (Event& occurrence : occurrences) {
            const qsizetype found = master.is_all_day
                ? byDay.value(occurrence.start_time.date(), -1)
                : overrides.value(overrideKey(master.uid, occurrence.recurrence_id), -1);
            if (found < 0) {
                result.append(std::move(occurrence));
            } else {
                // Moved out of the range: it shows in the range it lies in.
                if (meets(events[found], fromMs, toMs))
                    result.append(events[found]);
                used.insert(found);
            }
        }
    }

    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (!isOverride(event) || used.contains(i) || superseded.contains(i)
            || overrides.value(overrideKey(event.master_event_uid, event.recurrence_id)) != i
            || event.status == QLatin1String(EventStatus::Cancelled) || !meets(event, fromMs, toMs))
            continue;
        result.append(event);
    }
    return result;
}

} // namespace EventExpansion
