// Compares RruleExpander with libical's recurrence iterator on generated rules.
//
// The generator stays inside the rule subset the expander understands and out
// of the corners where it deliberately reads rules differently:
// - UNTIL is always written in UTC with "Z" (a bare UNTIL is read as UTC here,
//   as floating or zone time elsewhere);
// - YEARLY rules get no BYDAY or BYMONTHDAY (ignored here, expanded elsewhere);
// - BYMONTHDAY and ordinal BYDAY entries appear only in MONTHLY rules, and no
//   rule gets parts the expander ignores (BYMONTH, BYSETPOS, WKST, ...);
// - every start is one of the rule's own occurrences, since a start outside its
//   rule gives an undefined set.
// Some series start decades before their ranges, which reach past 2038: the
// expander jumps there, and libical is set to start there too when the rule
// has no COUNT.
// Exception dates are applied to the reference list here, since the iterator
// knows none: a date-time entry removes that instant, a date entry every
// occurrence on that date in the start's own time representation.
//
// At clock changes libical departs from RFC 5545 (3.3.5): it reads a repeated
// wall time as its second occurrence, and moves the occurrence of the day after
// a skipped hour by that hour. In this subset every occurrence lies at the
// start's wall-clock time, so the reference takes libical's dates and reads
// them at that time by the RFC's rule (a repeated time is its first
// occurrence, a skipped one takes the offset before the change).

#include "model/RruleExpander.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

namespace {

constexpr int kRules = 3000;
constexpr qint64 kDay = 86400;
const char* const kCodes[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };

enum class Representation { Utc, Berlin, Local };

struct Occurrence
{
    qint64 instant; // seconds since the epoch
    QDate wallDate; // in the start's own representation
};

struct Case
{
    QString rule;
    QDateTime start;
    Representation representation;
    bool longRunning = false;
};

class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed) { }

    int between(int low, int high) { return int(m_random.bounded(low, high + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    Case next();

private:
    QDate startDate(bool longRunning);
    QString weekdayList(int mustHave, bool daily);
    QString monthlyParts(QDate start);

    QRandomGenerator m_random;
};

QTimeZone zoneOf(Representation representation)
{
    switch (representation) {
    case Representation::Utc:
        return QTimeZone::utc();
    case Representation::Berlin:
        return QTimeZone("Europe/Berlin");
    case Representation::Local:
        return QTimeZone::systemTimeZone();
    }
    return {};
}

QDateTime makeStart(QDate date, QTime time, Representation representation)
{
    switch (representation) {
    case Representation::Utc:
        return QDateTime(date, time, Qt::UTC);
    case Representation::Berlin:
        return QDateTime(date, time, zoneOf(representation));
    case Representation::Local:
        return QDateTime(date, time, Qt::LocalTime);
    }
    return {};
}

// Valid, and hours away from any clock change of its zone.
bool clearOfClockChanges(const QDateTime& time)
{
    const QTimeZone zone
        = time.timeSpec() == Qt::TimeZone ? time.timeZone() : QTimeZone::systemTimeZone();
    return time.isValid()
        && zone.offsetFromUtc(time.addSecs(-4 * 3600))
        == zone.offsetFromUtc(time.addSecs(4 * 3600));
}

QDate lastSunday(int year, int month)
{
    QDate date = QDate(year, month, 1).addMonths(1).addDays(-1);
    return date.addDays(-(date.dayOfWeek() % 7));
}

QDate Generator::startDate(bool longRunning)
{
    const int year = longRunning ? between(1950, 2010) : between(2019, 2026);
    // Often just before a European clock change, so occurrences cross it.
    if (chance(30))
        return lastSunday(year, chance(50) ? 3 : 10).addDays(between(-12, 0));
    return QDate(year, 1, 1).addDays(between(0, 364));
}

QString Generator::weekdayList(int mustHave, bool daily)
{
    QStringList codes;
    for (int day = 1; day <= 7; ++day) {
        if (day == mustHave || chance(daily ? 40 : 25))
            codes.append(QLatin1String(kCodes[day - 1]));
    }
    return codes.join(u',');
}

QString Generator::monthlyParts(QDate start)
{
    const int length = start.daysInMonth();
    const int weekday = start.dayOfWeek();
    QStringList parts;
    const int kind = between(0, 3);
    if (kind == 0 || kind == 2) {
        QStringList entries;
        // The start's own weekday, by ordinal from either end or as every such day.
        const int fromStart = (start.day() - 1) / 7 + 1;
        const int fromEnd = -((length - start.day()) / 7 + 1);
        const int which = between(0, 2);
        const QString code = QLatin1String(kCodes[weekday - 1]);
        entries.append(which == 0 ? QString::number(fromStart) + code
                : which == 1      ? QString::number(fromEnd) + code
                                  : code);
        for (int extra = between(0, 2); extra > 0; --extra) {
            const int ordinal = chance(30) ? 0 : (chance(70) ? between(1, 5) : -between(1, 2));
            entries.append((ordinal == 0 ? QString() : QString::number(ordinal))
                + QLatin1String(kCodes[between(0, 6)]));
        }
        parts.append(QStringLiteral("BYDAY=") + entries.join(u','));
    }
    if (kind == 1 || kind == 2) {
        QStringList days;
        days.append(QString::number(chance(70) ? start.day() : start.day() - length - 1));
        for (int extra = between(0, 3); extra > 0; --extra)
            days.append(QString::number(chance(80) ? between(1, 31) : -between(1, 31)));
        parts.append(QStringLiteral("BYMONTHDAY=") + days.join(u','));
    }
    return parts.join(u';');
}

Case Generator::next()
{
    Case generated;
    generated.representation = Representation(between(0, 2));
    generated.longRunning = chance(15);
    QDate date = startDate(generated.longRunning);
    const QTime time(chance(30) ? between(1, 3) : between(0, 23), between(0, 3) * 15);
    // A start in or next to a clock change is read differently by the two
    // sides; move it a day back so that its next occurrence meets the change.
    while (!clearOfClockChanges(makeStart(date, time, generated.representation)))
        date = date.addDays(-1);
    generated.start = makeStart(date, time, generated.representation);

    QStringList parts;
    const int frequency = between(0, 3);
    if (frequency == 0) {
        parts.append(QStringLiteral("FREQ=DAILY"));
        if (chance(30))
            parts.append(QStringLiteral("BYDAY=") + weekdayList(date.dayOfWeek(), true));
    } else if (frequency == 1) {
        parts.append(QStringLiteral("FREQ=WEEKLY"));
        if (chance(60))
            parts.append(QStringLiteral("BYDAY=") + weekdayList(date.dayOfWeek(), false));
    } else if (frequency == 2) {
        parts.append(QStringLiteral("FREQ=MONTHLY"));
        const QString byParts = monthlyParts(date);
        if (!byParts.isEmpty())
            parts.append(byParts);
    } else {
        parts.append(QStringLiteral("FREQ=YEARLY"));
    }
    if (chance(50))
        parts.append(QStringLiteral("INTERVAL=%1").arg(between(1, 4)));
    const int end = generated.longRunning ? 9 : between(0, 9);
    if (end < 4) {
        parts.append(QStringLiteral("COUNT=%1").arg(between(1, 80)));
    } else if (end < 7) {
        const QDateTime until
            = generated.start.addDays(between(0, 1500)).addSecs(between(-2, 2) * 3600);
        parts.append(QStringLiteral("UNTIL=")
            + until.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    }
    // Parts in a shuffled order: the reader must not care.
    for (qsizetype i = parts.size() - 1; i > 0; --i)
        parts.swapItemsAt(i, between(0, int(i)));
    generated.rule = parts.join(u';');
    return generated;
}

qint64 rfcInstant(const QTimeZone& zone, QDate date, QTime time)
{
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const auto offsetAt = [&zone](qint64 instant) {
        return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC));
    };
    const int before = offsetAt(wall - kDay);
    const int after = offsetAt(wall + kDay);
    // The larger offset gives the earlier reading.
    for (int offset : { std::max(before, after), std::min(before, after) }) {
        if (offsetAt(wall - offset) == offset)
            return wall - offset;
    }
    return wall - before;
}

icaltimetype icalWallTime(QDate date, QTime time, icaltimezone* zone)
{
    icaltimetype wall = icaltime_null_time();
    wall.year = date.year();
    wall.month = date.month();
    wall.day = date.day();
    wall.hour = time.hour();
    wall.minute = time.minute();
    wall.second = time.second();
    return icaltime_set_timezone(&wall, zone);
}

// The reference occurrences from libical in [from, until): a rule without
// COUNT starts iterating at `from`.
QList<Occurrence> reference(const Case& generated, qint64 from, qint64 until)
{
    const QTimeZone zone = zoneOf(generated.representation);
    icaltimezone* icalZone = generated.representation == Representation::Utc
        ? icaltimezone_get_utc_timezone()
        : icaltimezone_get_builtin_timezone(zone.id().constData());
    Q_ASSERT(icalZone);

    const QTime time = generated.start.time();
    const icaltimetype dtstart = icalWallTime(generated.start.date(), time, icalZone);
    const icalrecurrencetype recurrence
        = icalrecurrencetype_from_string(generated.rule.toLatin1().constData());
    icalrecur_iterator* iterator = icalrecur_iterator_new(recurrence, dtstart);
    QList<Occurrence> occurrences;
    if (!iterator)
        return occurrences;
    if (recurrence.count == 0 && from > generated.start.toSecsSinceEpoch()) {
        const QDateTime jump = QDateTime::fromSecsSinceEpoch(from, zone);
        icalrecur_iterator_set_start(iterator, icalWallTime(jump.date(), jump.time(), icalZone));
    }
    for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(iterator)) {
        const QDate day(next.year, next.month, next.day);
        const qint64 instant = rfcInstant(zone, day, time);
        if (instant >= until)
            break;
        if (instant >= from)
            occurrences.append({ instant, day });
    }
    icalrecur_iterator_free(iterator);
    return occurrences;
}

// The neighbourhood of the first difference of two lists.
QString difference(const QList<qint64>& actual, const QList<qint64>& expected)
{
    qsizetype first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first])
        ++first;
    const auto around = [first](const QList<qint64>& instants) {
        QStringList texts;
        for (qsizetype i = std::max<qsizetype>(first - 1, 0);
             i < std::min(instants.size(), first + 3); ++i)
            texts.append(QDateTime::fromSecsSinceEpoch(instants[i], Qt::UTC).toString(Qt::ISODate));
        return QStringLiteral("%1 of %2: ").arg(first).arg(instants.size()) + texts.join(u' ');
    };
    return QStringLiteral("\n  ours:    ") + around(actual) + QStringLiteral("\n  libical: ")
        + around(expected);
}

} // namespace

class TestRruleExpanderLibical : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesLibical();
};

void TestRruleExpanderLibical::matchesLibical()
{
    for (Representation representation : { Representation::Berlin, Representation::Local }) {
        const QByteArray zone = zoneOf(representation).id();
        QVERIFY2(icaltimezone_get_builtin_timezone(zone.constData()), zone.constData());
    }
    Generator generator(20250305);
    int compared = 0;
    int nonEmpty = 0;
    QStringList failures;
    for (int i = 0; i < kRules; ++i) {
        const Case generated = generator.next();
        const qint64 start = generated.start.toSecsSinceEpoch();
        const qint64 durations[] = { 0, 1800, 3600, kDay, 3 * kDay };
        qint64 duration = durations[generator.between(0, 4)];
        // Whole days are days of the wall clock: each occurrence ends at its
        // start's time of day, across clock changes too. An end in a clock
        // change would be read differently by the two sides.
        qint64 days = duration % kDay == 0 ? duration / kDay : 0;
        const QDateTime dayEnd = makeStart(
            generated.start.date().addDays(days), generated.start.time(), generated.representation);
        if (days > 0 && !clearOfClockChanges(dayEnd)) {
            days = 0;
            duration = 3600;
        }

        // Ranges from before the start to some years into the series; a
        // long-running one's from 2025 to 2040.
        QList<std::pair<qint64, qint64>> ranges;
        const qint64 rangesFrom = generated.longRunning
            ? QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()
            : start;
        if (!generated.longRunning)
            ranges.append({ start - 5 * kDay, start + 35 * kDay });
        for (int r = 0; r < 3; ++r) {
            const qint64 from = rangesFrom
                + generator.between(1, generated.longRunning ? 15 * 365 : 4 * 365) * kDay
                + generator.between(0, 23) * 3600;
            ranges.append({ from, from + generator.between(1, 400) * kDay });
        }
        qint64 first = ranges.first().first;
        qint64 last = 0;
        for (const auto& range : ranges) {
            first = std::min(first, range.first);
            last = std::max(last, range.second);
        }
        // Longer than any occurrence, so every one reaching into a range is there.
        const qint64 margin = 4 * kDay;
        const QList<Occurrence> all = reference(generated, first - margin, last + margin);

        // Exceptions: a few exact instants, sometimes one whole date.
        QStringList exceptions;
        QSet<qint64> excludedInstants;
        QSet<QDate> excludedDates;
        for (int e = generator.between(0, 3); e > 0 && !all.isEmpty(); --e) {
            const Occurrence& picked
                = all[generator.between(0, int(std::min<qsizetype>(all.size(), 300)) - 1)];
            excludedInstants.insert(picked.instant);
            exceptions.append(QDateTime::fromSecsSinceEpoch(picked.instant, Qt::UTC)
                                  .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
        }
        if (!all.isEmpty() && generator.chance(30)) {
            const QDate picked
                = all[generator.between(0, int(std::min<qsizetype>(all.size(), 300)) - 1)].wallDate;
            excludedDates.insert(picked);
            exceptions.append(picked.toString(QStringLiteral("yyyyMMdd")));
        }

        Event event;
        event.id = event.uid = QStringLiteral("generated");
        event.recurrence_rule = generated.rule;
        event.start_time = generated.start;
        event.end_time = days > 0 ? dayEnd : generated.start.addSecs(duration);
        if (!exceptions.isEmpty())
            event.exception_dates = QStringLiteral("[\"") + exceptions.join(QStringLiteral("\",\""))
                + QStringLiteral("\"]");

        for (const auto& [from, to] : ranges) {
            QList<qint64> expected;
            for (const Occurrence& occurrence : all) {
                const qint64 end = days > 0 ? rfcInstant(zoneOf(generated.representation),
                                       occurrence.wallDate.addDays(days), generated.start.time())
                                            : occurrence.instant + duration;
                const bool overlaps = end > from || (duration == 0 && occurrence.instant == from);
                if (occurrence.instant < to && overlaps
                    && !excludedInstants.contains(occurrence.instant)
                    && !excludedDates.contains(occurrence.wallDate))
                    expected.append(occurrence.instant);
            }
            QList<qint64> actual;
            const QList<Event> occurrences
                = RruleExpander::expand(event, QDateTime::fromSecsSinceEpoch(from, Qt::UTC),
                    QDateTime::fromSecsSinceEpoch(to, Qt::UTC));
            for (const Event& occurrence : occurrences)
                actual.append(occurrence.start_time.toSecsSinceEpoch());
            ++compared;
            nonEmpty += expected.isEmpty() ? 0 : 1;
            if (actual != expected && failures.size() < 10) {
                failures.append(
                    QStringLiteral("%1 from %2 (%3) exceptions %4 range %5..%6%7")
                        .arg(generated.rule, generated.start.toString(Qt::ISODate),
                            zoneOf(generated.representation).id(), event.exception_dates,
                            QDateTime::fromSecsSinceEpoch(from, Qt::UTC).toString(Qt::ISODate),
                            QDateTime::fromSecsSinceEpoch(to, Qt::UTC).toString(Qt::ISODate),
                            difference(actual, expected)));
            }
        }
    }
    for (const QString& failure : std::as_const(failures))
        qWarning().noquote() << failure;
    QVERIFY(failures.isEmpty());
    // The generated cases must reach occurrences, or the comparison proves nothing.
    QVERIFY2(nonEmpty > compared / 2,
        qPrintable(QStringLiteral("%1 of %2").arg(nonEmpty).arg(compared)));
}

QTEST_GUILESS_MAIN(TestRruleExpanderLibical)
#include "tst_rruleexpander_libical.moc"
