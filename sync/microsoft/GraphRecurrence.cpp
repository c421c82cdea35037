/*
 * Translates repeat rules between RRULE text and Graph's recurrence object, which has a pattern
 * (which days) and a range (how long). parseRecurrenceRule collects RRULE parts from the object
 * and gives empty text for a pattern type it does not know. buildRecurrence hands the text to a
 * Builder, which splits it, checks it against what one pattern can hold and returns either the
 * object or a refusal. The two directions are not mirror images: reading can produce a BYSETPOS,
 * which the Builder refuses.
 */
#include "sync/microsoft/GraphRecurrence.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace Microsoft::GraphRecurrence {
namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Microsoft::GraphRecurrence", text);
}

// Graph's weekday names to RRULE codes.
const QHash<QString, QString>& dayMap()
{
    // Keys are lower case, so names from Graph are lowered before they are looked up.
    static const QHash<QString, QString> map {
        { QStringLiteral("sunday"), QStringLiteral("SU") },
        { QStringLiteral("monday"), QStringLiteral("MO") },
        { QStringLiteral("tuesday"), QStringLiteral("TU") },
        { QStringLiteral("wednesday"), QStringLiteral("WE") },
        { QStringLiteral("thursday"), QStringLiteral("TH") },
        { QStringLiteral("friday"), QStringLiteral("FR") },
        { QStringLiteral("saturday"), QStringLiteral("SA") },
    };
    return map;
}

// RRULE codes to Graph's weekday names.
const QHash<QString, QString>& codeMap()
{
    // Derived from dayMap, so the two directions cannot drift apart.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> inverse;
        for (auto it = dayMap().constBegin(); it != dayMap().constEnd(); ++it)
            inverse.insert(it.value(), it.key());
        return inverse;
    }();
    return map;
}

// Graph's weekday positions and the RRULE ordinals they stand for.
const QList<std::pair<QString, int>>& positions()
{
    // Serves both directions. An ordinal outside it, such as 5 or -2, has no position in Graph,
    // and 0, which means no position, is not found either.
    static const QList<std::pair<QString, int>> table {
        { QStringLiteral("first"), 1 },
        { QStringLiteral("second"), 2 },
        { QStringLiteral("third"), 3 },
        { QStringLiteral("fourth"), 4 },
        { QStringLiteral("last"), -1 },
    };
    return table;
}

std::optional<int> ordinalOf(const QString& index)
{
    // Graph takes the first position when the member is left out.
    if (index.isEmpty())
        return 1;
    for (const auto& [name, ordinal] : positions()) {
        if (name == index)
            return ordinal;
    }
    // An unknown name is kept apart from a missing one: it gives no ordinal, and the weekday part
    // is then left out of the rule.
    return std::nullopt;
}

QString positionOf(int ordinal)
{
    for (const auto& [name, value] : positions()) {
        if (value == ordinal)
            return name;
    }
    return {};
}

QString weekdayCode(const QDate& date)
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the order and the minus one. The
    // date must be valid, as an invalid one gives 0.
    static const char* const kCodes[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    return QString::fromLatin1(kCodes[date.dayOfWeek() - 1]);
}

QStringList codesOf(const QJsonArray& names)
{
    QStringList codes;
    for (const QJsonValue& name : names) {
        // Names that are no weekday are skipped, so the list can come back shorter or empty.
        const QString code = dayMap().value(name.toString().toLower());
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

// "yyyy-MM-dd" as the eight digits of an RRULE date; empty when no date.
QString untilDate(const QString& isoDate)
{
    // Only the first ten characters count, so "2024-06-30" and the same date with a time after it
    // both give "20240630".
    const QDate date = QDate::fromString(isoDate.left(10), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

int integer(const QJsonValue& value, int fallback)
{
    // The fallback also covers numbers that are not whole, such as 1.5.
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

struct ByDay
{
    int ordinal = 0; // 0: no position
    QString code;
};

// "MO", "2TU", "-1FR"; nothing for anything else.
std::optional<ByDay> readByDay(const QString& entry)
{
    // The weekday is the last two characters and must be in upper case; what stands before it is
    // the ordinal, so "-1FR" splits into -1 and "FR".
    if (entry.size() < 2 || !codeMap().contains(entry.right(2)))
        return std::nullopt;
    const QString ordinal = entry.chopped(2);
    if (ordinal.isEmpty())
        return ByDay { 0, entry.right(2) };
    bool ok = false;
    const int value = ordinal.toInt(&ok);
    // An explicit 0 is rejected, since 0 is what ByDay uses for "no position".
    if (!ok || value == 0)
        return std::nullopt;
    return ByDay { value, entry.right(2) };
}

// Empty text gives an empty list, while a bad entry gives nothing at all; the caller needs the
// difference to tell an absent part from one it must refuse.
std::optional<QList<int>> readNumbers(const QString& list)
{
    QList<int> numbers;
    for (const QString& entry : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = entry.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        numbers.append(value);
    }
    return numbers;
}

// The last date on which an UNTIL still lets the series start; nothing when
// the value cannot be read (the expander then ignores it too).
std::optional<QDate> lastDate(QString until, const QDateTime& start, bool allDay)
{
    const QDate date = QDate::fromString(until.left(8), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return std::nullopt;
    // A plain date covers its whole day, and for an all-day series a time of day has no bearing.
    if (until.size() == 8 || allDay)
        return date;
    const bool utc = until.endsWith(u'Z');
    if (utc)
        until.chop(1);
    // With the "Z" cut off, a full value has 15 characters: eight digits, "T" and six digits.
    const QTime time = QTime::fromString(until.mid(9), QStringLiteral("HHmmss"));
    if (until.size() != 15 || until[8] != u'T' || !time.isValid())
        return std::nullopt;
    // Without a "Z" the time is on the clock of the series; with one it is first converted to that
    // clock, which can also change the date.
    QDateTime wall(date, time, start.timeZone());
    if (utc)
        wall = QDateTime(date, time, Qt::UTC).toTimeZone(start.timeZone());
    // Graph ends a series on a date, so a day whose start comes after the UNTIL must not count.
    // For a 09:30 series two hours ahead of UTC, 20240630T070000Z is 09:00 on its clock, so the
    // last date is 29 June; 20240630T073000Z is exactly 09:30 and keeps 30 June.
    return wall.time() < start.time() ? wall.date().addDays(-1) : wall.date();
}

// Good for one rule: the parts gathered by build stay in the object, so a second call would mix
// them with its own. The start supplies the days a rule leaves out and must be on the clock the
// event is sent on.
class Builder
{
public:
    Builder(const QDateTime& start, bool allDay) : m_start(start), m_allDay(allDay) { }

    Built build(const QString& rrule);

private:
    // Leaves the recurrence empty and names the offending part as written, for instance
    // "BYDAY=5MO".
    Built refuse(const QString& key, const QString& value) const
    {
        return { {},
            tr("Microsoft 365 can't store this repeat rule (%1).").arg(key + u'=' + value) };
    }
    // Gives the weekdays alone; a position goes separately into "index".
    QJsonArray dayNames(const QList<ByDay>& days) const
    {
        QJsonArray names;
        for (const ByDay& day : days)
            names.append(codeMap().value(day.code));
        return names;
    }

    QDateTime m_start;
    bool m_allDay;
    QHash<QString, QString> m_parts;
};

Built Builder::build(const QString& rrule)
{
    // A part outside this list, such as BYSETPOS or BYHOUR, is refused rather than dropped,
    // because without it the series would fall on other times.
    static const QStringList kKnown { QStringLiteral("FREQ"), QStringLiteral("INTERVAL"),
        QStringLiteral("COUNT"), QStringLiteral("UNTIL"), QStringLiteral("BYDAY"),
        QStringLiteral("BYMONTHDAY"), QStringLiteral("BYMONTH"), QStringLiteral("WKST") };
    for (const QString& part : rrule.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = part.left(equals).trimmed().toUpper();
        const QString value = part.mid(equals + 1).trimmed();
        if (!kKnown.contains(key))
            return refuse(key, value);
        // When a part occurs twice, the later value wins.
        m_parts.insert(key, value);
    }

    QList<ByDay> byDay;
    const QString byDayText = m_parts.value(QStringLiteral("BYDAY"));
    for (QString entry : byDayText.split(u',', Qt::SkipEmptyParts)) {
        // Inner spaces go too, so "2 TU" reads as "2TU".
        entry.remove(u' ');
        if (entry.isEmpty())
            continue;
        const std::optional<ByDay> day = readByDay(entry.toUpper());
        if (!day)
            return refuse(QStringLiteral("BYDAY"), byDayText);
        byDay.append(*day);
    }
    const bool anyOrdinal = std::any_of(
        byDay.constBegin(), byDay.constEnd(), [](const ByDay& day) { return day.ordinal; });
    const QString monthDayText = m_parts.value(QStringLiteral("BYMONTHDAY"));
    const QString monthText = m_parts.value(QStringLiteral("BYMONTH"));
    const std::optional<QList<int>> monthDays = readNumbers(monthDayText);
    const std::optional<QList<int>> months = readNumbers(monthText);
    // These lists are checked before the frequency is looked at, so an unreadable one is refused
    // for any rule.
    if (!monthDays)
        return refuse(QStringLiteral("BYMONTHDAY"), monthDayText);
    if (!months)
        return refuse(QStringLiteral("BYMONTH"), monthText);

    const QString freq = m_parts.value(QStringLiteral("FREQ")).toUpper();
    // A missing or unreadable interval converts to 0 and is raised to 1, as is a negative one.
    const int interval = std::max(1, m_parts.value(QStringLiteral("INTERVAL")).toInt());
    QJsonObject pattern { { QStringLiteral("interval"), interval } };
    // Monday is also the RRULE default, used here when WKST is missing or unknown.
    const QString weekStart = codeMap().value(
        m_parts.value(QStringLiteral("WKST")).toUpper(), QStringLiteral("monday"));
    const auto weekly = [&](const QList<ByDay>& days) {
        pattern.insert(QStringLiteral("type"), QStringLiteral("weekly"));
        pattern.insert(QStringLiteral("daysOfWeek"), dayNames(days));
        pattern.insert(QStringLiteral("firstDayOfWeek"), weekStart);
    };

    if (freq == QLatin1String("DAILY")) {
        if (!monthDays->isEmpty())
            return refuse(QStringLiteral("BYMONTHDAY"), monthDayText);
        if (!months->isEmpty())
            return refuse(QStringLiteral("BYMONTH"), monthText);
        // "FREQ=DAILY;BYDAY=MO,WE" goes as weekly on Monday and Wednesday. With INTERVAL=2 it
        // would mean every second day that happens to be one of these, which no weekly pattern
        // expresses.
        if (byDay.isEmpty()) {
            pattern.insert(QStringLiteral("type"), QStringLiteral("daily"));
        } else {
            // Some weekdays every day is those weekdays every week.
            if (anyOrdinal || interval > 1)
                return refuse(QStringLiteral("BYDAY"), byDayText);
            weekly(byDay);
        }
    } else if (freq == QLatin1String("WEEKLY")) {
        if (!monthDays->isEmpty())
            return refuse(QStringLiteral("BYMONTHDAY"), monthDayText);
        if (!months->isEmpty())
            return refuse(QStringLiteral("BYMONTH"), monthText);
        if (anyOrdinal)
            return refuse(QStringLiteral("BYDAY"), byDayText);
        // Graph needs the weekday spelled out where RRULE takes it from the start: a start on 5
        // March 2024 gives "tuesday".
        weekly(byDay.isEmpty() ? QList<ByDay> { { 0, weekdayCode(m_start.date()) } } : byDay);
    } else if (freq == QLatin1String("MONTHLY")) {
        if (!months->isEmpty())
            return refuse(QStringLiteral("BYMONTH"), monthText);
        if (!byDay.isEmpty()) {
            // Just one weekday with a known position fits: "2TU" becomes "second" and "tuesday".
            // Several weekdays, a bare "MO" (every Monday of the month) or "5MO" leave the
            // position empty and are refused.
            const QString position
                = byDay.size() == 1 ? positionOf(byDay.first().ordinal) : QString();
            if (position.isEmpty() || !monthDays->isEmpty())
                return refuse(QStringLiteral("BYDAY"), byDayText);
            pattern.insert(QStringLiteral("type"), QStringLiteral("relativeMonthly"));
            pattern.insert(QStringLiteral("daysOfWeek"), dayNames(byDay));
            pattern.insert(QStringLiteral("index"), position);
        } else {
            // One day from 1 to 31 can be held; counting from the end, as -1 does, cannot. With no
            // day given, the start's day is used.
            if (monthDays->size() > 1 || (monthDays->size() == 1 && monthDays->first() < 1)
                || (monthDays->size() == 1 && monthDays->first() > 31))
                return refuse(QStringLiteral("BYMONTHDAY"), monthDayText);
            pattern.insert(QStringLiteral("type"), QStringLiteral("absoluteMonthly"));
            pattern.insert(QStringLiteral("dayOfMonth"),
                monthDays->isEmpty() ? m_start.date().day() : monthDays->first());
        }
    } else if (freq == QLatin1String("YEARLY")) {
        // A yearly rule is sent only as a fixed month and day, so any weekday in it is refused.
        if (!byDay.isEmpty())
            return refuse(QStringLiteral("BYDAY"), byDayText);
        if (months->size() > 1
            || (months->size() == 1 && (months->first() < 1 || months->first() > 12)))
            return refuse(QStringLiteral("BYMONTH"), monthText);
        if (monthDays->size() > 1
            || (monthDays->size() == 1 && (monthDays->first() < 1 || monthDays->first() > 31)))
            return refuse(QStringLiteral("BYMONTHDAY"), monthDayText);
        pattern.insert(QStringLiteral("type"), QStringLiteral("absoluteYearly"));
        pattern.insert(
            QStringLiteral("month"), months->isEmpty() ? m_start.date().month() : months->first());
        // Month and day are filled in separately: BYMONTH=6 with a start on 5 March gives 5 June.
        pattern.insert(QStringLiteral("dayOfMonth"),
            monthDays->isEmpty() ? m_start.date().day() : monthDays->first());
    } else {
        return refuse(QStringLiteral("FREQ"), m_parts.value(QStringLiteral("FREQ")));
    }

    const QDate startDate = m_start.date();
    QJsonObject range { { QStringLiteral("startDate"), startDate.toString(Qt::ISODate) } };
    // An UNTIL that cannot be read counts as absent, so COUNT, or else no end, applies.
    const std::optional<QDate> until = m_parts.contains(QStringLiteral("UNTIL"))
        ? lastDate(m_parts.value(QStringLiteral("UNTIL")), m_start, m_allDay)
        : std::nullopt;
    const int count = m_parts.value(QStringLiteral("COUNT")).toInt();
    // The range has a single type, so UNTIL takes precedence when COUNT is there as well.
    if (until) {
        // The series would have no occurrence at all. This includes an UNTIL on the start's own
        // day but before its time: start 5 March 09:30, UNTIL=20240305T080000 gives a last date of
        // 4 March.
        if (*until < startDate)
            return refuse(QStringLiteral("UNTIL"), m_parts.value(QStringLiteral("UNTIL")));
        range.insert(QStringLiteral("type"), QStringLiteral("endDate"));
        range.insert(QStringLiteral("endDate"), until->toString(Qt::ISODate));
    } else if (count > 0) {
        range.insert(QStringLiteral("type"), QStringLiteral("numbered"));
        range.insert(QStringLiteral("numberOfOccurrences"), count);
    } else {
        range.insert(QStringLiteral("type"), QStringLiteral("noEnd"));
    }
    return { { { QStringLiteral("pattern"), pattern }, { QStringLiteral("range"), range } }, {} };
}

} // namespace

QString parseRecurrenceRule(const QJsonObject& recurrence)
{
    const QJsonObject pattern = recurrence.value(QStringLiteral("pattern")).toObject();
    const QJsonObject range = recurrence.value(QStringLiteral("range")).toObject();
    if (pattern.isEmpty())
        return {};
    const QString type = pattern.value(QStringLiteral("type")).toString();
    const int interval = integer(pattern.value(QStringLiteral("interval")), 1);
    const QStringList codes = codesOf(pattern.value(QStringLiteral("daysOfWeek")).toArray());
    // Worked out for every type but used only by the two relative ones, through `positioned`.
    const std::optional<int> ordinal = ordinalOf(pattern.value(QStringLiteral("index")).toString());

    QStringList parts;
    // A weekday position: "2TU" for one weekday, else the weekdays and
    // which of their days in the month counts.
    const auto positioned = [&] {
        if (codes.isEmpty() || !ordinal)
            return;
        if (codes.size() == 1) {
            parts.append(QStringLiteral("BYDAY=%1%2").arg(*ordinal).arg(codes.first()));
        } else {
            // Monday to Friday with "last" gives "BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", the last
            // working day. An ordinal on each weekday would instead pick five separate days.
            parts.append(QStringLiteral("BYDAY=") + codes.join(u','));
            parts.append(QStringLiteral("BYSETPOS=%1").arg(*ordinal));
        }
    };
    if (type == QLatin1String("daily")) {
        parts.append(QStringLiteral("FREQ=DAILY"));
    } else if (type == QLatin1String("weekly")) {
        parts.append(QStringLiteral("FREQ=WEEKLY"));
        if (!codes.isEmpty())
            parts.append(QStringLiteral("BYDAY=") + codes.join(u','));
    } else if (type == QLatin1String("absoluteMonthly")) {
        parts.append(QStringLiteral("FREQ=MONTHLY"));
        // Without a usable day the part is left out, and the day follows from the start.
        if (const int day = integer(pattern.value(QStringLiteral("dayOfMonth")), 0); day > 0)
            parts.append(QStringLiteral("BYMONTHDAY=%1").arg(day));
    } else if (type == QLatin1String("relativeMonthly")) {
        parts.append(QStringLiteral("FREQ=MONTHLY"));
        positioned();
    } else if (type == QLatin1String("absoluteYearly")) {
        // Month and day follow from the event's start.
        parts.append(QStringLiteral("FREQ=YEARLY"));
    } else if (type == QLatin1String("relativeYearly")) {
        parts.append(QStringLiteral("FREQ=YEARLY"));
        // The month matters here: without BYMONTH, a position in a yearly rule counts within the
        // whole year.
        if (const int month = integer(pattern.value(QStringLiteral("month")), 0);
            month >= 1 && month <= 12)
            parts.append(QStringLiteral("BYMONTH=%1").arg(month));
        positioned();
    } else {
        // Empty text reads as no repeat, so the event appears once.
        return {};
    }
    if (interval > 1)
        parts.append(QStringLiteral("INTERVAL=%1").arg(interval));
    const QString weekStart
        = dayMap().value(pattern.value(QStringLiteral("firstDayOfWeek")).toString().toLower());
    // The start of the week decides which weeks a weekly rule skips; Monday is the RRULE default
    // and need not be written.
    if (type == QLatin1String("weekly") && !weekStart.isEmpty() && weekStart != QLatin1String("MO"))
        parts.append(QStringLiteral("WKST=") + weekStart);

    const QString rangeType = range.value(QStringLiteral("type")).toString();
    // The end is written as a bare date, which lastDate reads back as the same day whatever the
    // series' time or zone.
    if (rangeType == QLatin1String("endDate")) {
        if (const QString until = untilDate(range.value(QStringLiteral("endDate")).toString());
            !until.isEmpty())
            parts.append(QStringLiteral("UNTIL=") + until);
    } else if (rangeType == QLatin1String("numbered")) {
        // A missing or zero count adds nothing and leaves the series without end, just as "noEnd"
        // does.
        if (const int count = integer(range.value(QStringLiteral("numberOfOccurrences")), 0);
            count > 0)
            parts.append(QStringLiteral("COUNT=%1").arg(count));
    }
    // Every second week on Tuesday and Thursday, with weeks from Sunday and ten occurrences, comes
    // out as "FREQ=WEEKLY;BYDAY=TU,TH;INTERVAL=2;WKST=SU;COUNT=10".
    return parts.join(u';');
}

Built buildRecurrence(const QString& rrule, const QDateTime& start, bool allDay)
{
    // A blank rule is no refusal: both members come back empty, so an empty recurrence alone does
    // not tell that a rule was turned down.
    if (rrule.trimmed().isEmpty())
        return {};
    return Builder(start, allDay).build(rrule);
}

} // namespace Microsoft::GraphRecurrence
