#include "storage/RecurringEditsRules.h"

#include <QStringList>

#include <optional>

namespace {

const QString kUtcFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
constexpr const char* kWeekdayCodes[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };

// Rewrites a rule part by part: `change` gets each part's key (upper-cased),
// its value and the part, and returns the part to keep or an empty text to
// drop it. Parts without "=" stay; empty parts go.
template<typename Change> QStringList mapRuleParts(const QString& rule, Change change)
{
    QStringList kept;
    const QStringList parts = rule.split(u';', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        const QString result = equals < 0
            ? part
            : change(part.first(equals).toUpper(), part.sliced(equals + 1), part);
        if (!result.isEmpty())
            kept.append(result);
    }
    return kept;
}

int weekdayOf(QStringView code)
{
    for (int i = 0; i < 7; ++i) {
        if (code.compare(QLatin1String(kWeekdayCodes[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

int shiftedWeekday(int weekday, qint64 days)
{
    return int(((weekday - 1 + days) % 7 + 7) % 7) + 1;
}

// What BYDAY ordinals count in: the days of a month or of a year; nothing in
// daily and weekly rules.
enum class Period { None, Month, Year };

QDate periodStart(QDate date, Period period)
{
    return period == Period::Month ? QDate(date.year(), date.month(), 1) : QDate(date.year(), 1, 1);
}

QDate periodEnd(QDate date, Period period)
{
    return period == Period::Month ? QDate(date.year(), date.month(), date.daysInMonth())
                                   : QDate(date.year(), 12, 31);
}

qint64 periodIndex(QDate date, Period period)
{
    return period == Period::Month ? qint64(date.year()) * 12 + date.month() : date.year();
}

// A day that moved from `origin` to `target` is counted from the same end
// while it stays in the period, and from the end it entered by otherwise.
bool countsFromEnd(QDate origin, QDate target, Period period, bool fromEnd)
{
    const qint64 moved = periodIndex(target, period) - periodIndex(origin, period);
    return moved == 0 ? fromEnd : moved < 0;
}

QString movedMonthDays(const QString& value, QDate from, qint64 days)
{
    QStringList entries = value.split(u',', Qt::SkipEmptyParts);
    for (QString& entry : entries) {
        bool ok = false;
        const int day = entry.toInt(&ok);
        if (!ok || day == 0 || day < -31 || day > 31)
            continue;
        // The moved occurrence's month, or a month that has the day.
        const QDate month = qAbs(day) <= from.daysInMonth() ? periodStart(from, Period::Month)
                                                            : QDate(from.year(), 1, 1);
        const QDate origin = month.addDays((day > 0 ? day : month.daysInMonth() + day + 1) - 1);
        const QDate target = origin.addDays(days);
        entry = QString::number(countsFromEnd(origin, target, Period::Month, day < 0)
                ? target.day() - target.daysInMonth() - 1
                : target.day());
    }
    return entries.join(u',');
}

// The `ordinal`-th `weekday` of the period holding `date`, counted from its
// end when negative; none when the period has no such day.
std::optional<QDate> nthWeekday(QDate date, Period period, int ordinal, int weekday)
{
    const QDate start = periodStart(date, period);
    const QDate end = periodEnd(date, period);
    const QDate day = ordinal > 0
        ? start.addDays((weekday - start.dayOfWeek() + 7) % 7 + 7 * qint64(ordinal - 1))
        : end.addDays(-((end.dayOfWeek() - weekday + 7) % 7) - 7 * qint64(-ordinal - 1));
    if (day < start || day > end)
        return std::nullopt;
    return day;
}

// BYDAY entries: each weekday shifts by the days moved; with a `period`, an
// ordinal is counted again where its day lands.
QString movedWeekdays(const QString& value, QDate from, qint64 days, Period period)
{
    QStringList entries = value.split(u',', Qt::SkipEmptyParts);
    for (QString& entry : entries) {
        const int weekday = entry.size() >= 2 ? weekdayOf(QStringView(entry).last(2)) : 0;
        bool hasOrdinal = entry.size() > 2;
        bool ok = true;
        int ordinal = hasOrdinal ? entry.chopped(2).toInt(&ok) : 0;
        if (weekday == 0 || !ok || (hasOrdinal && (ordinal == 0 || qAbs(ordinal) > 53)))
            continue;
        if (hasOrdinal && period != Period::None) {
            if (const std::optional<QDate> origin = nthWeekday(from, period, ordinal, weekday)) {
                const QDate target = origin->addDays(days);
                const qint64 index = periodStart(target, period).daysTo(target);
                const qint64 length
                    = periodStart(target, period).daysTo(periodEnd(target, period)) + 1;
                ordinal = countsFromEnd(*origin, target, period, ordinal < 0)
                    ? -int((length - 1 - index) / 7 + 1)
                    : int(index / 7 + 1);
            }
        }
        entry = (hasOrdinal ? QString::number(ordinal) : QString())
            + QLatin1String(kWeekdayCodes[shiftedWeekday(weekday, days) - 1]);
    }
    return entries.join(u',');
}

QString movedMonths(const QString& value, qint64 months)
{
    QStringList entries = value.split(u',', Qt::SkipEmptyParts);
    for (QString& entry : entries) {
        bool ok = false;
        const int month = entry.toInt(&ok);
        if (ok && month >= 1 && month <= 12)
            entry = QString::number(int(((month - 1 + months) % 12 + 12) % 12) + 1);
    }
    return entries.join(u',');
}

} // namespace

namespace RecurringEditsRules {

QString value(const QString& rule, QLatin1String key)
{
    QString found;
    mapRuleParts(rule, [&](const QString& partKey, const QString& partValue, const QString& part) {
        if (partKey == key)
            found = partValue;
        return part;
    });
    return found;
}

QString replaced(
    const QString& rule, QLatin1String key, const std::function<QString(const QString&)>& change)
{
    return mapRuleParts(rule,
        [&](const QString& partKey, const QString& partValue, const QString& part) {
            if (partKey != key)
                return part;
            const QString changed = change(partValue);
            return changed.isEmpty() ? QString() : partKey + u'=' + changed;
        })
        .join(u';');
}

QString clipRruleWithUntil(const QString& rule, const QDateTime& until)
{
    const QString untilPart = QLatin1String("UNTIL=")
        + (until.timeSpec() == Qt::LocalTime ? until.toString(QStringLiteral("yyyyMMdd'T'HHmmss"))
                                             : until.toUTC().toString(kUtcFormat));
    bool hadUntil = false;
    QStringList parts
        = mapRuleParts(rule, [&](const QString& key, const QString&, const QString& part) {
              if (key == QLatin1String("COUNT"))
                  return QString();
              if (key == QLatin1String("UNTIL")) {
                  hadUntil = true;
                  return untilPart;
              }
              return part;
          });
    if (!hadUntil)
        parts.append(untilPart);
    return parts.join(u';');
}

QString withDaysMoved(const QString& rule, QDate from, QDate to)
{
    const qint64 days = from.daysTo(to);
    if (days == 0 || !from.isValid() || !to.isValid())
        return rule;
    const QString freq = value(rule, QLatin1String("FREQ")).toUpper();
    const bool byPeriod = freq == QLatin1String("MONTHLY") || freq == QLatin1String("YEARLY");
    if (!byPeriod && freq != QLatin1String("DAILY") && freq != QLatin1String("WEEKLY"))
        return rule;
    // A yearly rule's ordinals count in its months only when BYMONTH names them.
    const Period ordinals = !byPeriod ? Period::None
        : freq == QLatin1String("MONTHLY") || !value(rule, QLatin1String("BYMONTH")).isEmpty()
        ? Period::Month
        : Period::Year;
    const qint64 months = periodIndex(to, Period::Month) - periodIndex(from, Period::Month);
    return mapRuleParts(rule,
        [&](const QString& key, const QString& partValue, const QString& part) {
            if (key == QLatin1String("BYDAY"))
                return key + u'=' + movedWeekdays(partValue, from, days, ordinals);
            if (byPeriod && key == QLatin1String("BYMONTHDAY"))
                return key + u'=' + movedMonthDays(partValue, from, days);
            if (byPeriod && key == QLatin1String("BYMONTH"))
                return key + u'=' + movedMonths(partValue, months);
            return part;
        })
        .join(u';');
}

} // namespace RecurringEditsRules
