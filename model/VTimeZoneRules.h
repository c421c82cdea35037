#pragma once

#include <QList>
#include <QStringView>

#include <limits>

// The offsets a VTIMEZONE component defines: its STANDARD and DAYLIGHT
// observances with their onsets (DTSTART, RDATE and a yearly RRULE of the
// forms zone definitions use). A zone that no platform zone matches is kept as
// its definition (an event's `timezone` then holds the VTIMEZONE block), and
// its times are read and expanded by these rules on any machine. Times are
// seconds since the epoch; a "wall" time is the wall-clock reading taken as if
// it were UTC.
class VTimeZoneRules
{
public:
    struct Change
    {
        qint64 at; // the instant from which `offset` holds
        int offset;
    };

    // Reads the logical lines of one VTIMEZONE block (CRLF or LF line ends).
    static VTimeZoneRules fromBlock(QStringView block);

    // At least one observance with readable offsets.
    bool isValid() const { return !m_observances.isEmpty(); }
    // Whether the offset ever changes.
    bool varies() const;

    int offsetAt(qint64 utc) const;
    // The instant of a wall-clock time: in a gap with the offset before it, in
    // an overlap its first occurrence.
    qint64 toUtc(qint64 wall) const;
    // The changes of offset at instants in (from, to], in order.
    QList<Change> changes(qint64 from, qint64 to) const;

private:
    struct Observance
    {
        qint64 startWall = 0;
        int offsetFrom = 0;
        int offsetTo = 0;
        QList<qint64> rdates; // instants
        // A yearly rule; months empty: none.
        QList<int> months;
        int weekday = 0; // 1 = Monday .. 7, 0: none
        int ordinal = 0; // of the weekday in the month, negative from its end
        QList<int> monthDays;
        int interval = 1;
        int count = 0; // 0: unbounded
        qint64 until = std::numeric_limits<qint64>::max(); // instant

        qint64 startUtc() const { return startWall - offsetFrom; }
    };

    static void readRule(Observance& o, QStringView rule);
    // The latest onset of `o` at or before `utc`, or min() when none.
    static qint64 latestOnset(const Observance& o, qint64 utc);
    // The onsets of `o`'s rule in `year`, in order.
    static QList<qint64> ruleOnsets(const Observance& o, int year);

    QList<Observance> m_observances;
};
