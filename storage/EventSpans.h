#pragma once

#include "model/Event.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

class Database;

// The event spans (migration event_spans): for every live event where it may
// show, so that a range read visits only the events that can overlap the
// range. The triggers give a single event its start and end and queue every
// written series, which range reads then take whatever the range, without a
// span of its own; the event store then derives each queued series here: the
// end of its last occurrence, and for a yearly or monthly series the days on
// which it may occur within a window of years around now (series_days),
// which keeps years of birthdays and monthly dates out of a week's read.
// Everything derived is a superset: an occurrence is never left out.
namespace EventSpans {

// Seconds that stand for "no bound" on either side.
inline constexpr double kUnbounded = 1e18;

// The days (Julian day numbers) [firstDay, lastDay) within which yearly and
// monthly series are indexed by day: from the start of last year to the end
// of the next.
struct Window
{
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    bool operator==(const Window&) const = default;
};
Window windowAround(const QDateTime& now);

// What a series derives: the end of its last occurrence in seconds since the
// epoch, with room to spare for zones and clock changes (nothing: it has no
// end, or its end cannot be told), and the days it may occur on within the
// window, when it is a yearly or monthly series of known shape.
struct Derived
{
    std::optional<qint64> end;
    std::optional<QList<qint64>> days;
};
Derived derive(const Event& event, const Window& window);

// Queues every series again when the window moved on or the derivation
// changed since the spans were derived; false when that failed.
bool checkState(Database* db, const Window& window);
// Replaces what the queued series of `rowid` derived; false when that failed.
bool store(Database* db, qint64 rowid, const Event& event, const Derived& derived);

// The condition on events.rowid that selects the events whose spans meet
// [from, to) (a day wider on each side) and every queued series, the query of
// those rowids alone (a rowid can come twice, and tombstones come too), and
// the values either binds, in order.
struct Condition
{
    QString sql;
    QString rowids;
    QVariantList values;
};
Condition rowsMeeting(const QDateTime& from, const QDateTime& to, const Window& window);

} // namespace EventSpans
