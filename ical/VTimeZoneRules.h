#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>

#include <limits>

// The offsets a VTIMEZONE component defines: its STANDARD and DAYLIGHT
// observances with their onsets (DTSTART, RDATE and a yearly RRULE of the
// forms zone definitions use). Times are seconds since the epoch; a "wall"
// time is the wall-clock reading taken as if it were UTC.
class VTimeZoneRules
{
public:
    // Reads the logical lines of one VTIMEZONE block (CRLF or LF line ends).
    static VTimeZoneRules fromBlock(QStringView block);

    // At least one observance with readable offsets.
    bool isValid() const { return !m_observances.isEmpty(); }
    const QString& tzid() const { return m_tzid; }

    int offsetAt(qint64 utc) const;
    // The instant of a wall-clock time: in a gap with the offset before it, in
    // an overlap its first occurrence.
    qint64 toUtc(qint64 wall) const;

    // A zone of the platform's database with the same offsets and changes in
    // `years`, trying the names `hints` first; invalid when none has them.
    QTimeZone equivalentZone(const QList<int>& years, const QStringList& hints) const;

    // Names a zone definition may stand for: its X-LIC-LOCATION, and the
    // TZID written with other separators ("Europe_Berlin", "US-Eastern",
    // "IndianReunion", "/vendor/2005_1/Europe/Berlin").
    QStringList nameHints() const;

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
    };

    static void readRule(Observance& o, QStringView rule);
    // The latest onset of `o` at or before `utc`, or min() when none.
    static qint64 latestOnset(const Observance& o, qint64 utc);
    // The onsets of `o`'s rule in `year`, in order.
    static QList<qint64> ruleOnsets(const Observance& o, int year);
    struct Probe
    {
        qint64 at;
        int offset;
    };
    // Instants where a zone with our offsets must agree with us.
    QList<Probe> probes(const QList<int>& years) const;
    bool matches(const QTimeZone& zone, const QList<Probe>& probes, const QList<int>& years) const;

    QString m_tzid;
    QString m_location;
    QList<Observance> m_observances;
};
