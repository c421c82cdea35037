#include "model/FilterEngine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace {

using namespace FilterEngine;

// A usable rule, read once per call.
struct Compiled
{
    FilterRule rule;
    Conditions conditions;
    QSet<QString> calendarIds;
};

// The local start of one event, converted once however many time rules ask.
class LocalStart
{
public:
    explicit LocalStart(const QDateTime& start) : m_start(start) { }

    bool isValid() { return local().isValid(); }
    int weekday() { return local().date().dayOfWeek(); }
    const QString& hhmm();

private:
    const QDateTime& local();

    const QDateTime& m_start;
    std::optional<QDateTime> m_local;
    QString m_hhmm;
};

const QDateTime& LocalStart::local()
{
    if (!m_local)
        m_local = m_start.toLocalTime();
    return *m_local;
}

QString hhmm(const QTime& time)
{
    const auto twoDigits = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

const QString& LocalStart::hhmm()
{
    if (m_hhmm.isEmpty())
        m_hhmm = ::hhmm(local().time());
    return m_hhmm;
}

QStringList readStringArray(const QJsonValue& value)
{
    QStringList texts;
    if (!value.isArray())
        return texts;
    const QJsonArray array = value.toArray();
    texts.reserve(array.size());
    for (const QJsonValue& element : array)
        texts.append(element.toString());
    return texts;
}

bool readFlag(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

bool stringContains(const QString& text, const QString& part, Qt::CaseSensitivity cs)
{
    return part.isEmpty() || text.contains(part, cs);
}

bool stringEquals(const QString& text, const QString& other, Qt::CaseSensitivity cs)
{
    return text.compare(other, cs) == 0;
}

bool containsAny(const QString& text, const QStringList& parts, Qt::CaseSensitivity cs)
{
    return std::any_of(parts.cbegin(), parts.cend(),
        [&](const QString& part) { return stringContains(text, part, cs); });
}

bool matchesPattern(const PatternConditions& conditions, const Event& event)
{
    const Qt::CaseSensitivity cs
        = conditions.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool exact = std::any_of(conditions.titleExact.cbegin(), conditions.titleExact.cend(),
        [&](const QString& title) { return stringEquals(event.title, title, cs); });
    return exact || containsAny(event.title, conditions.titleContains, cs)
        || (!event.description.isEmpty()
            && containsAny(event.description, conditions.descriptionContains, cs))
        || (!event.location.isEmpty()
            && containsAny(event.location, conditions.locationContains, cs));
}

int weekdayForToken(const QString& token)
{
    static const QString kTokens[] = {
        QStringLiteral("mon"),
        QStringLiteral("tue"),
        QStringLiteral("wed"),
        QStringLiteral("thu"),
        QStringLiteral("fri"),
        QStringLiteral("sat"),
        QStringLiteral("sun"),
    };
    const QString lower = token.toLower();
    for (int i = 0; i < 7; ++i) {
        if (lower == kTokens[i])
            return i + 1;
    }
    return 0;
}

bool matchesTime(const TimeConditions& conditions, const Event& event, LocalStart& start)
{
    if (conditions.recurringOnly && event.recurrence_rule.isEmpty())
        return false;
    if (conditions.timeExact.isEmpty() && conditions.timeRangeStart.isEmpty()
        && conditions.timeRangeEnd.isEmpty() && conditions.daysOfWeek.isEmpty())
        return false;
    if (!start.isValid())
        return false;
    if (!conditions.daysOfWeek.isEmpty()) {
        const int day = start.weekday();
        if (std::none_of(conditions.daysOfWeek.cbegin(), conditions.daysOfWeek.cend(),
                [day](const QString& token) { return weekdayForToken(token) == day; }))
            return false;
    }
    const QString& time = start.hhmm();
    if (!conditions.timeExact.isEmpty() && conditions.timeExact != time)
        return false;
    if (!conditions.timeRangeStart.isEmpty() && time < conditions.timeRangeStart)
        return false;
    if (!conditions.timeRangeEnd.isEmpty() && time > conditions.timeRangeEnd)
        return false;
    return true;
}

bool matchesAllDay(const AllDayConditions& conditions, const Event& event)
{
    return event.is_all_day && (!conditions.recurringOnly || !event.recurrence_rule.isEmpty());
}

bool matchesSpecific(const FilterRule& rule, const Event& event)
{
    return event.calendar_id == rule.event_calendar_id
        && (event.uid == rule.event_uid
            || (!event.provider_event_id.isEmpty() && event.provider_event_id == rule.event_uid));
}

template<typename... Matchers> struct Overloaded : Matchers...
{
    using Matchers::operator()...;
};
template<typename... Matchers> Overloaded(Matchers...) -> Overloaded<Matchers...>;

bool matchesRule(const Compiled& compiled, const Event& event, LocalStart& start)
{
    return std::visit(
        Overloaded {
            [&](const PatternConditions& c) { return matchesPattern(c, event); },
            [&](const TimeConditions& c) { return matchesTime(c, event, start); },
            [&](const SpecificConditions&) { return matchesSpecific(compiled.rule, event); },
            [&](const AllDayConditions& c) { return matchesAllDay(c, event); },
        },
        compiled.conditions);
}

QList<Compiled> prepare(const QList<FilterRule>& rules)
{
    QList<Compiled> compiled;
    compiled.reserve(rules.size());
    for (const FilterRule& rule : rules) {
        if (!rule.enabled || rule.deleted_at)
            continue;
        std::optional<Conditions> conditions = parseConditions(rule.conditions);
        if (!conditions)
            continue;
        compiled.append({ rule, std::move(*conditions), parseCalendarIds(rule.calendar_ids) });
    }
    std::stable_sort(compiled.begin(), compiled.end(),
        [](const Compiled& a, const Compiled& b) { return a.rule.priority < b.rule.priority; });
    return compiled;
}

const Compiled* decidingRule(const QList<Compiled>& rules, const Event& event)
{
    LocalStart start(event.start_time);
    for (const Compiled& compiled : rules) {
        if (!compiled.calendarIds.isEmpty() && !compiled.calendarIds.contains(event.calendar_id))
            continue;
        if (matchesRule(compiled, event, start))
            return &compiled;
    }
    return nullptr;
}

} // namespace

namespace FilterEngine {

std::optional<Conditions> parseConditions(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString type = object.value(QLatin1String("runtimeType")).toString();
    if (type == QLatin1String("pattern")) {
        PatternConditions pattern;
        pattern.titleContains = readStringArray(object.value(QLatin1String("titleContains")));
        pattern.titleExact = readStringArray(object.value(QLatin1String("titleExact")));
        pattern.descriptionContains
            = readStringArray(object.value(QLatin1String("descriptionContains")));
        pattern.locationContains = readStringArray(object.value(QLatin1String("locationContains")));
        pattern.caseSensitive = readFlag(object.value(QLatin1String("caseSensitive")));
        return pattern;
    }
    if (type == QLatin1String("time")) {
        TimeConditions time;
        time.timeExact = object.value(QLatin1String("timeExact")).toString();
        const QJsonValue range = object.value(QLatin1String("timeRange"));
        if (range.isObject()) {
            time.timeRangeStart = range.toObject().value(QLatin1String("start")).toString();
            time.timeRangeEnd = range.toObject().value(QLatin1String("end")).toString();
        }
        time.daysOfWeek = readStringArray(object.value(QLatin1String("daysOfWeek")));
        time.recurringOnly = readFlag(object.value(QLatin1String("recurringOnly")));
        return time;
    }
    if (type == QLatin1String("specific"))
        return SpecificConditions {};
    if (type == QLatin1String("allDay"))
        return AllDayConditions { readFlag(object.value(QLatin1String("recurringOnly"))) };
    return std::nullopt;
}

QSet<QString> parseCalendarIds(const QString& json)
{
    QSet<QString> ids;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return ids;
    const QJsonArray array = document.array();
    for (const QJsonValue& element : array) {
        const QString id = element.toString();
        if (!id.isEmpty())
            ids.insert(id);
    }
    return ids;
}

FilterResult apply(const QList<Event>& events, QList<FilterRule> rules)
{
    FilterResult result;
    const QList<Compiled> compiled = prepare(rules);
    if (compiled.isEmpty()) {
        result.events = events;
        return result;
    }
    result.events.reserve(events.size());
    for (const Event& event : events) {
        const Compiled* deciding = decidingRule(compiled, event);
        if (deciding && deciding->rule.action == QLatin1String(FilterAction::Hide)) {
            ++result.hiddenCount;
            result.suppressedIds.insert(event.id);
            continue;
        }
        if (deciding && deciding->rule.action == QLatin1String(FilterAction::Dim)) {
            result.dimmedIds.insert(event.id);
            if (deciding->rule.suppress_reminders)
                result.suppressedIds.insert(event.id);
        }
        result.events.append(event);
    }
    return result;
}

std::optional<FilterRule> firstMatchingRule(const Event& event, QList<FilterRule> rules)
{
    const QList<Compiled> compiled = prepare(rules);
    if (const Compiled* deciding = decidingRule(compiled, event))
        return deciding->rule;
    return std::nullopt;
}

} // namespace FilterEngine
