/*
 * Decides which filter rule governs an event and carries out its verdict: hide, dim or leave
 * alone. Rules first pass through prepare(), which drops those not in force, folds the texts of
 * case-insensitive ones and sorts by priority; decidingRule() then takes the first one that
 * matches. apply() does this for a whole list, firstMatchingRule() and hides() for a single event.
 * EventFacts holds the event's side of the comparison, and both sides must be folded alike,
 * because the comparisons themselves are exact.
 */
#include "model/FilterEngine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace {

using namespace FilterEngine;

using Compiled = CompiledRule;

// Simple case folding per code point, the folding of Qt's case-insensitive
// comparisons: folded texts compare case-sensitively as the originals compare
// without case.
QString folded(const QString& text)
{
    // Shares the caller's buffer until data() below detaches it, so `text` itself stays as it was.
    QString result = text;
    const qsizetype size = result.size();
    QChar* data = result.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i].unicode();
        // Below 0x80 only A to Z change, by adding 0x20: 'Q' (0x51) becomes 'q' (0x71). This
        // spares plain text the Unicode lookup.
        if (unit < 0x80) {
            if (unit >= u'A' && unit <= u'Z')
                data[i] = QChar(char16_t(unit + (u'a' - u'A')));
            continue;
        }
        // A character outside the basic plane takes two units and has a folding only as a whole,
        // so both halves are joined, folded and split again. The extra step of `i` keeps the low
        // half from being looked at alone.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && data[i + 1].isLowSurrogate()) {
            const char32_t folding
                = QChar::toCaseFolded(QChar::surrogateToUcs4(data[i], data[i + 1]));
            // A folding that needed a different number of units would be left out here, as in the
            // single-unit case below. That keeps the length of every text, on which titleMayMatch
            // relies.
            if (QChar::requiresSurrogates(folding)) {
                data[i] = QChar(QChar::highSurrogate(folding));
                data[i + 1] = QChar(QChar::lowSurrogate(folding));
            }
            ++i;
            continue;
        }
        const char32_t folding = QChar::toCaseFolded(char32_t(unit));
        if (!QChar::requiresSurrogates(folding))
            data[i] = QChar(char16_t(folding));
    }
    return result;
}

QStringList folded(const QStringList& texts)
{
    QStringList result;
    result.reserve(texts.size());
    for (const QString& text : texts)
        result.append(folded(text));
    return result;
}

// Padded to two digits so that text order is time order: "09:05" sorts before "10:00", while "9:5"
// would sort after it. Seconds are dropped, so a start at 17:00:45 counts as "17:00".
QString hhmm(const QTime& time)
{
    const auto twoDigits = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

// What the rules read of one event, each prepared once however many rules ask:
// the folded texts and the local start (the wall-clock time of its start,
// given or converted on first use).
class EventFacts
{
public:
    explicit EventFacts(const Event& event) : m_event(event) { }
    EventFacts(const Event& event, const QDateTime& localStart)
        : m_event(event), m_localStart(localStart)
    { }

    const Event& event() const { return m_event; }
    const QString& title(bool fold)
    {
        // Without folding the event's own text is handed out and nothing is cached; the cache
        // holds the folded form alone, so rules of both kinds can ask in turn.
        return fold ? foldOnce(m_title, m_event.title) : m_event.title;
    }
    const QString& description(bool fold)
    {
        return fold ? foldOnce(m_description, m_event.description) : m_event.description;
    }
    const QString& location(bool fold)
    {
        return fold ? foldOnce(m_location, m_event.location) : m_event.location;
    }

    // To be asked before weekday() and startHhmm(), whose results mean nothing for an invalid
    // start.
    bool hasStart() { return localStart().isValid(); }
    int weekday() { return localStart().date().dayOfWeek(); }
    const QString& startHhmm()
    {
        // Empty can stand for "not made yet", since hhmm() always puts in at least the colon.
        if (m_hhmm.isEmpty())
            m_hhmm = hhmm(localStart().time());
        return m_hhmm;
    }

private:
    static const QString& foldOnce(std::optional<QString>& cache, const QString& text)
    {
        if (!cache)
            cache = folded(text);
        return *cache;
    }

    const QDateTime& localStart()
    {
        // The optional, not the validity of the time, tells whether the conversion was done: an
        // invalid start is a result too and is kept.
        if (!m_localStart)
            m_localStart = m_event.start_time.toLocalTime();
        return *m_localStart;
    }

    // Held by reference: the event must outlive these facts and keep its texts unchanged while
    // they are in use.
    const Event& m_event;
    std::optional<QString> m_title;
    std::optional<QString> m_description;
    std::optional<QString> m_location;
    std::optional<QDateTime> m_localStart;
    QString m_hhmm;
};

QStringList readStringArray(const QJsonValue& value)
{
    QStringList texts;
    // A missing key arrives as an undefined value and gives an empty list, the same as a condition
    // that was not set.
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
    // Just a JSON true counts; a missing key, a number or the text "true" reads as false.
    return value.isBool() && value.toBool();
}

// Texts and parts arrive folded when the comparison ignores case.
bool stringContains(const QString& text, const QString& part)
{
    return part.isEmpty() || text.contains(part);
}

bool stringEquals(const QString& text, const QString& other)
{
    return text == other;
}

bool containsAny(const QString& text, const QStringList& parts)
{
    // False for an empty list, so a condition without parts matches nothing.
    return std::any_of(parts.cbegin(), parts.cend(),
        [&](const QString& part) { return stringContains(text, part); });
}

// Whether both are one text in one storage.
bool sameStorage(const QString& a, const QString& b)
{
    // Equal texts in separate buffers give false, which costs the caller no more than a second
    // evaluation.
    return a.constData() == b.constData() && a.size() == b.size();
}

// Folding keeps a text's length: a title as long as no exact text and
// shorter than every part matches none of them, and is not folded to tell.
bool titleMayMatch(const PatternConditions& conditions, qsizetype titleSize)
{
    // With the exact text "standup" (7) and the part "review" (6), a title of 5 characters is
    // ruled out, while one of 6 goes on to the real comparison.
    return std::any_of(conditions.titleExact.cbegin(), conditions.titleExact.cend(),
               [titleSize](const QString& exact) { return exact.size() == titleSize; })
        || std::any_of(conditions.titleContains.cbegin(), conditions.titleContains.cend(),
            [titleSize](const QString& part) { return part.size() <= titleSize; });
}

bool matchesPattern(const PatternConditions& conditions, EventFacts& facts)
{
    // Title, description and location are alternatives: one hit in one of them is enough.
    const bool fold = !conditions.caseSensitive;
    if (titleMayMatch(conditions, facts.event().title.size())) {
        const QString& title = facts.title(fold);
        if (std::any_of(conditions.titleExact.cbegin(), conditions.titleExact.cend(),
                [&](const QString& exact) { return stringEquals(title, exact); })
            || containsAny(title, conditions.titleContains))
            return true;
    }
    const Event& event = facts.event();
    // The emptiness tests come first so that a description is folded only when there are parts to
    // look for. They also keep an empty description from matching an empty part.
    if (!event.description.isEmpty() && !conditions.descriptionContains.isEmpty()
        && containsAny(facts.description(fold), conditions.descriptionContains))
        return true;
    return !event.location.isEmpty() && !conditions.locationContains.isEmpty()
        && containsAny(facts.location(fold), conditions.locationContains);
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
    // The position plus one is Qt's day number, Monday 1 to Sunday 7: "wed" at index 2 gives 3. An
    // unknown token gives 0, which is no day of a valid date.
    const QString lower = token.toLower();
    for (int i = 0; i < 7; ++i) {
        if (lower == kTokens[i])
            return i + 1;
    }
    return 0;
}

bool matchesTime(const TimeConditions& conditions, quint8 weekdays, EventFacts& facts)
{
    // Unlike the fields of a pattern, the conditions here must all hold; each test can only rule
    // the event out.
    if (conditions.recurringOnly && facts.event().recurrence_rule.isEmpty())
        return false;
    // Being recurring is not enough by itself: a rule that names no time, range or day matches no
    // event.
    if (conditions.timeExact.isEmpty() && conditions.timeRangeStart.isEmpty()
        && conditions.timeRangeEnd.isEmpty() && conditions.daysOfWeek.isEmpty())
        return false;
    if (!facts.hasStart())
        return false;
    // Monday and Wednesday set bits 1 and 3. A Wednesday start shifts by 3 and finds its bit set;
    // a Tuesday start shifts by 2 and finds 0.
    if (!conditions.daysOfWeek.isEmpty() && !((weekdays >> facts.weekday()) & 1))
        return false;
    const QString& time = facts.startHhmm();
    if (!conditions.timeExact.isEmpty() && conditions.timeExact != time)
        return false;
    // Both ends belong to the range and either may be absent: from "09:00" to "17:00", a start at
    // 17:00 matches and one at 17:01 does not.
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
    // The rule's uid may name the event by either of its ids, but always within the rule's
    // calendar. An event without a provider id must not match through that empty text.
    return event.calendar_id == rule.event_calendar_id
        && (event.uid == rule.event_uid
            || (!event.provider_event_id.isEmpty() && event.provider_event_id == rule.event_uid));
}

// Joins one lambda per condition type into a single visitor. A type added to the variant without a
// lambda that accepts it stops the build, so it cannot be forgotten.
template<typename... Matchers> struct Overloaded : Matchers...
{
    using Matchers::operator()...;
};
template<typename... Matchers> Overloaded(Matchers...) -> Overloaded<Matchers...>;

bool matchesRule(const Compiled& compiled, EventFacts& facts)
{
    return std::visit(
        Overloaded {
            [&](const PatternConditions& c) { return matchesPattern(c, facts); },
            [&](const TimeConditions& c) { return matchesTime(c, compiled.weekdays, facts); },
            [&](const SpecificConditions&) {
                // This kind carries no conditions of its own; the event it means is named by
                // fields of the rule.
                return matchesSpecific(compiled.rule, facts.event());
            },
            [&](const AllDayConditions& c) { return matchesAllDay(c, facts.event()); },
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
        // A rule whose conditions can't be read is left out entirely and so matches nothing.
        std::optional<Conditions> conditions = parseConditions(rule.conditions);
        if (!conditions)
            continue;
        Compiled& kept = compiled.emplaceBack(
            Compiled { rule, std::move(*conditions), parseCalendarIds(rule.calendar_ids) });
        // `pattern` points into the stored rule, so folding changes what is compared later, once
        // for all events. `rule` keeps its conditions as written. A case-sensitive pattern takes
        // the other branch, where it is no time condition and stays untouched.
        if (auto* pattern = std::get_if<PatternConditions>(&kept.conditions);
            pattern && !pattern->caseSensitive) {
            pattern->titleContains = folded(pattern->titleContains);
            pattern->titleExact = folded(pattern->titleExact);
            pattern->descriptionContains = folded(pattern->descriptionContains);
            pattern->locationContains = folded(pattern->locationContains);
        } else if (const auto* time = std::get_if<TimeConditions>(&kept.conditions)) {
            // Unknown names all land on bit 0, which no valid date tests. The list itself stays
            // non-empty, so a rule with none but unknown names matches no day.
            for (const QString& token : time->daysOfWeek)
                kept.weekdays |= quint8(1u << weekdayForToken(token));
        }
    }
    // The lowest number decides first. Stability matters for ties: of two rules with priority 5,
    // the one given first stays ahead.
    std::stable_sort(compiled.begin(), compiled.end(),
        [](const Compiled& a, const Compiled& b) { return a.rule.priority < b.rule.priority; });
    return compiled;
}

const Compiled* decidingRule(const QList<Compiled>& rules, EventFacts& facts)
{
    const Event& event = facts.event();
    for (const Compiled& compiled : rules) {
        // An empty set of calendars leaves the rule open to all of them.
        if (!compiled.calendarIds.isEmpty() && !compiled.calendarIds.contains(event.calendar_id))
            continue;
        // The search ends at the first match, even when that rule's action neither hides nor dims;
        // later rules then have no say.
        if (matchesRule(compiled, facts))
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
        // A side missing from the range stays empty, which matchesTime takes as open on that side.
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
    // Text that is no JSON array gives the empty set, hence no limit on calendars.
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

FilterResult apply(QList<Event> events, QList<FilterRule> rules)
{
    FilterResult result;
    const QList<Compiled> compiled = prepare(rules);
    if (compiled.isEmpty()) {
        result.events = std::move(events);
        return result;
    }
    // A series' occurrences come one after another and differ only in their
    // times: unless a rule reads the start, the first one's verdict holds.
    // They share their series' id: told by its storage, not its letters,
    // which would be read from memory for every other event too.
    const bool readsStart
        = std::any_of(compiled.cbegin(), compiled.cend(), [](const Compiled& rule) {
              return std::holds_alternative<TimeConditions>(rule.conditions);
          });
    // Hidden events are only marked in this pass. Removing them at once would shift the others and
    // break `previous`, which points into the list.
    QList<bool> hidden(events.size(), false);
    const Event* previous = nullptr;
    const Compiled* previousDeciding = nullptr;
    for (qsizetype i = 0; i < events.size(); ++i) {
        // Read through a const view, as the plain operator would detach a shared list and copy it.
        const Event& event = std::as_const(events)[i];
        const Compiled* deciding = nullptr;
        if (!readsStart && previous && sameStorage(previous->id, event.id)) {
            deciding = previousDeciding;
        } else {
            EventFacts facts(event);
            deciding = decidingRule(compiled, facts);
        }
        previous = &event;
        // Kept for reused verdicts as well, so a run of 30 occurrences sharing an id asks the
        // rules once.
        previousDeciding = deciding;
        // Hiding always suppresses reminders, dimming only when the rule says so. The count goes
        // by rows and the sets by id: five hidden occurrences of one series add 5 to the count but
        // a single id.
        if (deciding && deciding->rule.action == QLatin1String(FilterAction::Hide)) {
            hidden[i] = true;
            ++result.hiddenCount;
            result.suppressedIds.insert(event.id);
        } else if (deciding && deciding->rule.action == QLatin1String(FilterAction::Dim)) {
            result.dimmedIds.insert(event.id);
            if (deciding->rule.suppress_reminders)
                result.suppressedIds.insert(event.id);
        }
    }
    if (result.hiddenCount == 0) {
        result.events = std::move(events);
        return result;
    }
    // A list of the caller's own loses the hidden events in place, so the
    // shown ones neither move to a new list nor leave husks to destroy; a
    // shared one is copied.
    if (events.isDetached()) {
        const Event* first = events.constData();
        // The distance from the first element is the index into `hidden`. It holds because each
        // event is tested at its original place, and a detached list is not moved to another
        // buffer meanwhile.
        events.removeIf([&](const Event& event) { return hidden[&event - first]; });
        result.events = std::move(events);
        return result;
    }
    result.events.reserve(events.size() - result.hiddenCount);
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (!hidden[i])
            result.events.append(std::as_const(events)[i]);
    }
    return result;
}

std::optional<FilterRule> firstMatchingRule(const Event& event, QList<FilterRule> rules)
{
    const QList<Compiled> compiled = prepare(rules);
    EventFacts facts(event);
    // The rule is returned as a copy, since the prepared list it lies in ends with this call. Its
    // action plays no part here.
    if (const Compiled* deciding = decidingRule(compiled, facts))
        return deciding->rule;
    return std::nullopt;
}

CompiledRules compile(const QList<FilterRule>& rules)
{
    CompiledRules compiled;
    compiled.rules = prepare(rules);
    for (const CompiledRule& rule : std::as_const(compiled.rules)) {
        // Or-ed with the earlier value, so one time rule anywhere in the list is enough to set the
        // flag.
        compiled.readsStart
            = compiled.readsStart || std::holds_alternative<TimeConditions>(rule.conditions);
        compiled.readsTexts
            = compiled.readsTexts || std::holds_alternative<PatternConditions>(rule.conditions);
    }
    return compiled;
}

bool hides(const CompiledRules& rules, const Event& event, const QDateTime& localStart)
{
    if (rules.rules.isEmpty())
        return false;
    // Only time rules read `localStart`; an invalid one makes them not match, whatever start the
    // event has.
    EventFacts facts(event, localStart);
    const Compiled* deciding = decidingRule(rules.rules, facts);
    // The deciding rule alone counts: where a dimming rule of priority 1 and a hiding one of
    // priority 2 both match, the event is not hidden.
    return deciding && deciding->rule.action == QLatin1String(FilterAction::Hide);
}

} // namespace FilterEngine
