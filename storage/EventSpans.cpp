#include "storage/EventSpans.h"

#include "model/RruleExpander.h"
#include "storage/SqliteStatement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringView>

#include <algorithm>

namespace {

using Reuse = SqliteStatement::Reuse;

// Bumped whenever derive() changes, so that spans derived by an earlier
// build are derived again.
constexpr qint64 kDerivation = 1;

constexpr qint64 kSecondsPerDay = 86400;
// A range read widens its window by this much on each side: the triggers read
// times without offset as UTC, and every offset is less than a day.
constexpr qint64 kWindowMarginSeconds = kSecondsPerDay;
// A series without end lasts an hour per occurrence (as expansion has it).
constexpr qint64 kDefaultDurationSeconds = 3600;
// UNTIL and recurrence dates are read as UTC dates: a time of day, a zone and
// a clock change move the instant they name by less than this.
constexpr qint64 kDateMarginDays = 3;
// A counted series' last start is exact; its zone's clock changes are not in
// the duration.
constexpr qint64 kCountMarginSeconds = 2 * kSecondsPerDay;
// A day of series_days names the occurrence's wall-clock date in its zone; a
// read looks this many days beyond its UTC dates (zone, time of day, a
// duration of up to a day, a day moved by a month too short for it).
constexpr qint64 kDayMargin = 4;
// Days are listed this far beyond the window, so a read within the window
// finds all it looks for.
constexpr qint64 kWindowSlackDays = kDayMargin + 1;
// Occurrences longer than this are not indexed by day.
constexpr qint64 kMaxDayIndexedSeconds = kSecondsPerDay;
constexpr int kMonthsPerYear = 12;
constexpr int kDaysPerWeek = 7;
constexpr int kMaxWeekOrdinal = 5;

const QString kStateWindow = QStringLiteral("window_first_day");
const QString kStateDerivation = QStringLiteral("derivation");

bool digitsAt(QStringView text, qsizetype pos, qsizetype count)
{
    if (pos + count > text.size())
        return false;
    return std::all_of(text.begin() + pos, text.begin() + pos + count,
        [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The date of "yyyyMMdd", "yyyyMMddTHHmmss" or "yyyyMMddTHHmmssZ", the only
// forms read here (expansion reads no others): an invalid date for anything else.
QDate stampDate(QStringView text)
{
    const bool dateOnly = text.size() == 8;
    const bool dateTime = (text.size() == 15 || (text.size() == 16 && text.back() == u'Z'))
        && text[8] == u'T' && digitsAt(text, 9, 6);
    if (!digitsAt(text, 0, 8) || (!dateOnly && !dateTime))
        return {};
    const QDate date(text.first(4).toInt(), text.sliced(4, 2).toInt(), text.sliced(6, 2).toInt());
    if (dateTime
        && !QTime::isValid(
            text.sliced(9, 2).toInt(), text.sliced(11, 2).toInt(), text.sliced(13, 2).toInt()))
        return {};
    return date;
}

qint64 dateBound(QDate date, qint64 durationSeconds)
{
    return QDateTime(date.addDays(kDateMarginDays), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()
        + durationSeconds;
}

bool hasRecurrenceDates(const Event& event)
{
    const QString dates = event.recurrence_dates.trimmed();
    return !dates.isEmpty() && dates != QLatin1String("[]");
}

// The dates of the RDATE list (a JSON array of stamps, a period's end after a
// "/"); nothing when a value cannot be read.
std::optional<QList<QDate>> recurrenceDates(const Event& event)
{
    const QJsonDocument document = QJsonDocument::fromJson(event.recurrence_dates.toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QList<QDate> dates;
    for (const QJsonValue& entry : document.array()) {
        const QString value = entry.toString();
        const qsizetype slash = value.indexOf(u'/');
        const QDate date
            = stampDate(slash < 0 ? QStringView(value) : QStringView(value).first(slash));
        // A period given by its duration may end days later.
        if (!date.isValid() || (slash >= 0 && value.mid(slash + 1).startsWith(u'P')))
            return std::nullopt;
        dates.append(date);
    }
    return dates;
}

// The parts of an RRULE, keys upper-cased, the last of a repeated key kept.
QHash<QString, QStringView> ruleParts(const QString& rule)
{
    QHash<QString, QStringView> parts;
    for (QStringView part : QStringView(rule).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals > 0)
            parts.insert(part.first(equals).toString().toUpper(), part.sliced(equals + 1));
    }
    return parts;
}

// The bound of the RRULE: from UNTIL, else from the last of COUNT starts.
std::optional<qint64> ruleEnd(const Event& event, qint64 durationSeconds)
{
    const QHash<QString, QStringView> parts = ruleParts(event.recurrence_rule);
    if (parts.contains(QStringLiteral("UNTIL"))) {
        const QDate date = stampDate(parts.value(QStringLiteral("UNTIL")));
        return date.isValid() ? std::optional<qint64>(dateBound(date, durationSeconds))
                              : std::nullopt;
    }
    bool ok = false;
    const int starts = parts.value(QStringLiteral("COUNT")).toInt(&ok);
    if (!ok || starts <= 0)
        return std::nullopt;
    // The rule alone, so that exclusions and added dates do not hide whether
    // expansion stopped at its cap before reaching COUNT.
    Event rule;
    rule.start_time = event.start_time;
    rule.end_time = event.end_time;
    rule.timezone = event.timezone;
    rule.is_all_day = event.is_all_day;
    rule.recurrence_rule = event.recurrence_rule;
    const QList<Event> occurrences = RruleExpander::expand(
        rule, event.start_time.addDays(-1), QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC));
    if (occurrences.size() != starts)
        return std::nullopt;
    return occurrences.last().start_time.toSecsSinceEpoch() + durationSeconds + kCountMarginSeconds;
}

qint64 durationOf(const Event& event)
{
    if (!event.end_time || !event.end_time->isValid())
        return kDefaultDurationSeconds;
    return std::max<qint64>(0, event.start_time.secsTo(*event.end_time));
}

// The end of the last occurrence in seconds; nothing when there is none.
std::optional<qint64> lastEnd(const Event& event)
{
    const qint64 duration = durationOf(event);
    qint64 bound = event.start_time.toSecsSinceEpoch() + duration;
    if (!event.recurrence_rule.isEmpty()) {
        const std::optional<qint64> rule = ruleEnd(event, duration);
        if (!rule)
            return std::nullopt;
        bound = std::max(bound, *rule);
    }
    if (hasRecurrenceDates(event)) {
        const std::optional<QList<QDate>> dates = recurrenceDates(event);
        if (!dates)
            return std::nullopt;
        for (QDate date : *dates)
            bound = std::max(bound, dateBound(date, duration));
    }
    return bound;
}

// The shape of a yearly or monthly rule that day indexing understands: the
// months it may fall in and, within each, the days of month or the n-th
// weekdays. Any other rule part makes it unknown.
struct DayRule
{
    bool yearly = false;
    int interval = 1;
    QList<int> months;
    QList<int> monthDays;
    QList<std::pair<int, int>> weekdays; // ordinal (+-1..5), Monday 1 .. Sunday 7
};

const QSet<QString> kDayRuleParts { QStringLiteral("FREQ"), QStringLiteral("INTERVAL"),
    QStringLiteral("COUNT"), QStringLiteral("UNTIL"), QStringLiteral("BYMONTH"),
    QStringLiteral("BYMONTHDAY"), QStringLiteral("BYDAY"), QStringLiteral("WKST") };

const QStringView kWeekdayCodes[] = { u"MO", u"TU", u"WE", u"TH", u"FR", u"SA", u"SU" };

std::optional<QList<int>> numbers(QStringView list, int lowest, int highest)
{
    QList<int> values;
    for (QStringView entry : list.split(u',')) {
        bool ok = false;
        const int value = entry.toInt(&ok);
        if (!ok || value < lowest || value > highest || value == 0)
            return std::nullopt;
        values.append(value);
    }
    return values;
}

std::optional<std::pair<int, int>> nthWeekday(QStringView entry)
{
    if (entry.size() < 3)
        return std::nullopt;
    const QStringView code = entry.last(2);
    const auto day = std::find(std::begin(kWeekdayCodes), std::end(kWeekdayCodes), code);
    bool ok = false;
    const int ordinal = entry.chopped(2).toInt(&ok);
    // A weekday without ordinal falls in every week: nothing to gain.
    if (day == std::end(kWeekdayCodes) || !ok || ordinal == 0
        || std::abs(ordinal) > kMaxWeekOrdinal)
        return std::nullopt;
    return std::pair<int, int>(ordinal, int(day - std::begin(kWeekdayCodes)) + 1);
}

std::optional<DayRule> dayRule(const Event& event)
{
    const QHash<QString, QStringView> parts = ruleParts(event.recurrence_rule);
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        if (!kDayRuleParts.contains(it.key()))
            return std::nullopt;
    }
    DayRule rule;
    const QString freq = parts.value(QStringLiteral("FREQ")).toString().toUpper();
    if (freq != QLatin1String("YEARLY") && freq != QLatin1String("MONTHLY"))
        return std::nullopt;
    rule.yearly = freq == QLatin1String("YEARLY");
    if (parts.contains(QStringLiteral("INTERVAL"))) {
        bool ok = false;
        rule.interval = parts.value(QStringLiteral("INTERVAL")).toInt(&ok);
        if (!ok || rule.interval < 1)
            return std::nullopt;
    }
    if (parts.contains(QStringLiteral("BYMONTH"))) {
        const auto months = numbers(parts.value(QStringLiteral("BYMONTH")), 1, kMonthsPerYear);
        if (!months)
            return std::nullopt;
        rule.months = *months;
    }
    if (parts.contains(QStringLiteral("BYMONTHDAY"))) {
        const auto days = numbers(parts.value(QStringLiteral("BYMONTHDAY")), -31, 31);
        if (!days)
            return std::nullopt;
        rule.monthDays = *days;
    }
    if (parts.contains(QStringLiteral("BYDAY"))) {
        // Yearly ordinals count the weeks of the year unless months are given.
        if (rule.yearly && rule.months.isEmpty())
            return std::nullopt;
        for (QStringView entry : parts.value(QStringLiteral("BYDAY")).split(u',')) {
            const auto weekday = nthWeekday(entry.trimmed().toString().toUpper());
            if (!weekday)
                return std::nullopt;
            rule.weekdays.append(*weekday);
        }
    }
    const QDate start = event.start_time.date();
    if (rule.months.isEmpty()) {
        // A yearly rule with days of month falls in every month.
        if (rule.yearly && rule.monthDays.isEmpty() && rule.weekdays.isEmpty())
            rule.months = { start.month() };
        else if (rule.yearly)
            rule.months = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    }
    return rule;
}

// The days of one month the rule may fall on. With both days of month and
// weekdays the rule takes their intersection: the days of month hold it.
QList<QDate> daysInMonth(const DayRule& rule, int year, int month, QDate start)
{
    const int length = QDate(year, month, 1).daysInMonth();
    QList<QDate> days;
    if (!rule.monthDays.isEmpty()) {
        for (int day : rule.monthDays)
            days.append(QDate(
                year, month, day > 0 ? std::min(day, length) : std::max(1, length + day + 1)));
    } else if (!rule.weekdays.isEmpty()) {
        const int firstWeekday = QDate(year, month, 1).dayOfWeek();
        for (const auto& [ordinal, weekday] : rule.weekdays) {
            const int first = 1 + (weekday - firstWeekday + kDaysPerWeek) % kDaysPerWeek;
            const int last = first + kDaysPerWeek * ((length - first) / kDaysPerWeek);
            const int day = ordinal > 0 ? first + kDaysPerWeek * (ordinal - 1)
                                        : last + kDaysPerWeek * (ordinal + 1);
            if (day >= 1 && day <= length)
                days.append(QDate(year, month, day));
        }
    } else {
        days.append(QDate(year, month, std::min(start.day(), length)));
    }
    return days;
}

// The days within [first, last] on which the series may occur: its start, the
// days its rule gives and its recurrence dates.
std::optional<QList<qint64>> seriesDays(const Event& event, qint64 first, qint64 last)
{
    if (event.recurrence_rule.isEmpty() || durationOf(event) > kMaxDayIndexedSeconds)
        return std::nullopt;
    const std::optional<DayRule> rule = dayRule(event);
    std::optional<QList<QDate>> added = QList<QDate>();
    if (hasRecurrenceDates(event))
        added = recurrenceDates(event);
    if (!rule || !added)
        return std::nullopt;
    const QDate start = event.start_time.date();
    first = std::max(first, start.toJulianDay() - 1);
    QSet<qint64> days;
    const auto keep = [&days, first, last](QDate date) {
        if (date.toJulianDay() >= first && date.toJulianDay() <= last)
            days.insert(date.toJulianDay());
    };
    keep(start);
    for (QDate date : *added)
        keep(date);
    const QDate from = QDate::fromJulianDay(first);
    const QDate to = QDate::fromJulianDay(last);
    const int startMonth = start.year() * kMonthsPerYear + start.month() - 1;
    for (int index = from.year() * kMonthsPerYear + from.month() - 1;
         index <= to.year() * kMonthsPerYear + to.month() - 1; ++index) {
        const int year = index / kMonthsPerYear;
        const int month = index % kMonthsPerYear + 1;
        const bool inPhase = rule->yearly ? (year - start.year()) % rule->interval == 0
                                          : (index - startMonth) % rule->interval == 0;
        if (index < startMonth || !inPhase
            || (!rule->months.isEmpty() && !rule->months.contains(month)))
            continue;
        for (QDate date : daysInMonth(*rule, year, month, start))
            keep(date);
    }
    QList<qint64> sorted(days.cbegin(), days.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

qint64 utcDay(const QDateTime& time)
{
    return time.toUTC().date().toJulianDay();
}

bool run(Database* db, const QString& sql, const QVariantList& values = {})
{
    SqliteStatement statement(db, sql, Reuse::Cached);
    for (const QVariant& value : values)
        statement.bind(value);
    return statement.exec();
}

std::optional<qint64> stateValue(Database* db, const QString& key)
{
    SqliteStatement statement(
        db, QStringLiteral("SELECT value FROM event_span_state WHERE key = ?"), Reuse::Cached);
    statement.bind(key);
    if (!statement.next())
        return std::nullopt;
    return statement.integer64(0);
}

} // namespace

namespace EventSpans {

Window windowAround(const QDateTime& now)
{
    const int year = now.toUTC().date().year();
    return { QDate(year - 1, 1, 1).toJulianDay(), QDate(year + 2, 1, 1).toJulianDay() };
}

Derived derive(const Event& event, const Window& window)
{
    if (!event.start_time.isValid())
        return {};
    Derived derived;
    derived.end = lastEnd(event);
    qint64 last = window.lastDay + kWindowSlackDays;
    if (derived.end)
        last = std::min(last, utcDay(QDateTime::fromSecsSinceEpoch(*derived.end, Qt::UTC)) + 1);
    derived.days = seriesDays(event, window.firstDay - kWindowSlackDays, last);
    return derived;
}

bool checkState(Database* db, const Window& window)
{
    const bool sameDerivation = stateValue(db, kStateDerivation) == kDerivation;
    if (sameDerivation && stateValue(db, kStateWindow) == window.firstDay)
        return true;
    // Another derivation derives every series again; another window only the
    // series indexed by day.
    const QString requeue = sameDerivation
        ? QStringLiteral("INSERT OR IGNORE INTO event_span_queue SELECT span_id FROM series_spans")
        : QStringLiteral("INSERT OR IGNORE INTO event_span_queue "
                         "SELECT event_rowid FROM event_span_rows WHERE is_series");
    const QString set
        = QStringLiteral("INSERT OR REPLACE INTO event_span_state (key, value) VALUES (?, ?)");
    return run(db, requeue) && run(db, set, { kStateDerivation, kDerivation })
        && run(db, set, { kStateWindow, window.firstDay });
}

bool store(Database* db, qint64 rowid, const Event& event, const Derived& derived)
{
    // A start that cannot be read spans everything.
    const bool known = event.start_time.isValid();
    const double start = known ? double(event.start_time.toSecsSinceEpoch()) : -kUnbounded;
    const double end = known && derived.end ? double(*derived.end) : kUnbounded;
    if (!run(db, QStringLiteral("DELETE FROM event_spans WHERE span_id = ?"), { rowid })
        || !run(db, QStringLiteral("DELETE FROM series_spans WHERE span_id = ?"), { rowid })
        || !run(db, QStringLiteral("DELETE FROM series_days WHERE event_rowid = ?"), { rowid }))
        return false;
    const QString table
        = derived.days ? QStringLiteral("series_spans") : QStringLiteral("event_spans");
    if (!run(db,
            QStringLiteral("INSERT INTO %1 (span_id, span_start, span_end) VALUES (?, ?, ?)")
                .arg(table),
            { rowid, start, std::max(start, end) }))
        return false;
    for (qint64 day : derived.days.value_or(QList<qint64>())) {
        if (!run(db, QStringLiteral("INSERT INTO series_days (day, event_rowid) VALUES (?, ?)"),
                { day, rowid }))
            return false;
    }
    return true;
}

Condition rowsMeeting(const QDateTime& from, const QDateTime& to, const Window& window)
{
    Condition condition;
    condition.values = { double(to.toSecsSinceEpoch() + kWindowMarginSeconds),
        from.isValid() ? double(from.toSecsSinceEpoch() - kWindowMarginSeconds) : -kUnbounded };
    const QString spans
        = QStringLiteral("SELECT span_id FROM %1 WHERE span_start < ?1 AND span_end > ?2");
    const bool inWindow
        = from.isValid() && utcDay(from) >= window.firstDay && utcDay(to) <= window.lastDay;
    QString series = spans.arg(QStringLiteral("series_spans"));
    if (inWindow) {
        series = QStringLiteral("SELECT event_rowid FROM series_days WHERE day BETWEEN ?3 AND ?4");
        condition.values << utcDay(from) - kDayMargin << utcDay(to) + kDayMargin;
    }
    // A queued series may meet any range until its span is derived.
    condition.rowids = spans.arg(QStringLiteral("event_spans")) + QStringLiteral(" UNION ALL ")
        + series + QStringLiteral(" UNION ALL SELECT event_rowid FROM event_span_queue");
    condition.sql = QStringLiteral("rowid IN (") + condition.rowids + u')';
    return condition;
}

} // namespace EventSpans
