/*
 * Checks how FilterEngine reads rule conditions and calendar lists from JSON, and what its rules
 * then do to a list of events. The parsing tests flatten the result to text or a sorted list. The
 * apply() table runs its rules over one fixed week of events and compares the visible, dimmed,
 * hidden and reminder-suppressed outcome. Its expectations are derived from the same fixture, so
 * changing an event there can change many rows. The remaining tests cover which single rule
 * decides for an event, and case-insensitive matching beyond ASCII.
 */
#include "model/FilterEngine.h"

#include <QTest>

// apply_data() stores QList<FilterRule> in a table column, and Qt Test passes column values
// through the meta-type system.
Q_DECLARE_METATYPE(FilterRule)

namespace {

using namespace FilterEngine;

// Turns the parsed variant into one line of text, so a table row can state the kind and its fields
// in a single string. Empty conditions give "none".
QString describe(const std::optional<Conditions>& conditions)
{
    if (!conditions)
        return QStringLiteral("none");
    const auto list = [](const QStringList& texts) { return u'[' + texts.join(u',') + u']'; };
    // The four lists are filled in by one arg() call, so a marker inside one list's text is not
    // replaced by the next list. The bool then takes %5 and prints as 0 or 1.
    if (const auto* p = std::get_if<PatternConditions>(&*conditions))
        return QStringLiteral("pattern exact=%1 title=%2 description=%3 location=%4 cs=%5")
            .arg(list(p->titleExact), list(p->titleContains), list(p->descriptionContains),
                list(p->locationContains))
            .arg(p->caseSensitive);
    if (const auto* t = std::get_if<TimeConditions>(&*conditions))
        return QStringLiteral("time exact=%1 range=%2-%3 days=%4 recurring=%5")
            .arg(t->timeExact, t->timeRangeStart, t->timeRangeEnd, list(t->daysOfWeek))
            .arg(t->recurringOnly);
    if (std::holds_alternative<SpecificConditions>(*conditions))
        return QStringLiteral("specific");
    // The last alternative is fetched without a check: std::get throws if the variant holds a kind
    // not handled above, so a new kind needs its own branch before this.
    return QStringLiteral("allDay recurring=%1")
        .arg(std::get<AllDayConditions>(*conditions).recurringOnly);
}

// The defaults make a hiding rule of priority 100. Rows that expect an effect also rely on
// FilterRule being enabled unless it is told otherwise.
FilterRule rule(const QString& name, const QString& conditions,
    const QString& action = QStringLiteral("hide"), int priority = 100)
{
    FilterRule r;
    r.id = name;
    r.name = name;
    r.conditions = conditions;
    r.action = action;
    r.priority = priority;
    return r;
}

FilterRule withCalendars(FilterRule r, const QString& ids)
{
    r.calendar_ids = ids;
    return r;
}

// The target event is named by the rule's own uid and calendar fields; the JSON carries nothing
// but the kind.
FilterRule specific(const QString& uid, const QString& calendar)
{
    FilterRule r
        = rule(QStringLiteral("specific"), QStringLiteral(R"({"runtimeType":"specific"})"));
    r.event_uid = uid;
    r.event_calendar_id = calendar;
    return r;
}

// The uid differs from the id, so a rule that matches "uid-sync" is known to have compared the
// uid. Times are local because the rules' clock times and weekdays are written as local ones.
Event event(const QString& id, const QString& title, const QString& calendar, QDate day, QTime time)
{
    Event e;
    e.id = id;
    e.uid = QStringLiteral("uid-") + id;
    e.title = title;
    e.calendar_id = calendar;
    e.start_time = QDateTime(day, time, Qt::LocalTime);
    e.end_time = e.start_time.addSecs(3600);
    return e;
}

// Week of Monday 3 March 2025, in local time.
QList<Event> fixture()
{
    // Order matters: visible ids are expected in this order, and firstMatchingRule() takes the
    // first event as the standup and the second as the lunch.
    QList<Event> events;
    Event standup = event(QStringLiteral("standup"), QStringLiteral("Daily Standup"),
        QStringLiteral("A"), QDate(2025, 3, 3), QTime(9, 0));
    standup.description = QStringLiteral("sprint sync");
    events.append(standup);
    Event lunch = event(QStringLiteral("lunch"), QStringLiteral("Lunch"), QStringLiteral("B"),
        QDate(2025, 3, 8), QTime(12, 0));
    // No other event here has a location, which the row about empty locations depends on.
    lunch.location = QStringLiteral("Café Nord");
    events.append(lunch);
    events.append(event(QStringLiteral("review"), QStringLiteral("Review"), QStringLiteral("A"),
        QDate(2025, 3, 5), QTime(17, 0)));
    // One minute after the review, so that a range ending at 17:00 includes one and leaves out the
    // other.
    events.append(event(QStringLiteral("late"), QStringLiteral("Late review"), QStringLiteral("A"),
        QDate(2025, 3, 5), QTime(17, 1)));
    // All-day events start at local midnight, so time rules see them as 00:00.
    Event holiday = event(QStringLiteral("holiday"), QStringLiteral("Holiday"), QStringLiteral("B"),
        QDate(2025, 3, 6), QTime(0, 0));
    holiday.is_all_day = true;
    holiday.recurrence_rule = QStringLiteral("FREQ=YEARLY");
    events.append(holiday);
    Event offsite = event(QStringLiteral("offsite"), QStringLiteral("Offsite"), QStringLiteral("A"),
        QDate(2025, 3, 9), QTime(0, 0));
    offsite.is_all_day = true;
    events.append(offsite);
    Event sync = event(QStringLiteral("sync"), QStringLiteral("Weekly sync"), QStringLiteral("A"),
        QDate(2025, 3, 4), QTime(9, 0));
    sync.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    sync.provider_event_id = QStringLiteral("provider-sync");
    events.append(sync);
    return events;
}

QStringList ids(const QList<Event>& events)
{
    QStringList result;
    for (const Event& e : events)
        result.append(e.id);
    return result;
}

// A QSet has no fixed order, so its ids are sorted before they are compared with a list.
QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

QStringList allIds()
{
    return ids(fixture());
}

QStringList sortedIds()
{
    QStringList result = allIds();
    result.sort();
    return result;
}

// Keeps the fixture's order. An id that is not in the fixture removes nothing, so a misspelt one
// shows up as a failing row.
QStringList allBut(const QStringList& removed)
{
    QStringList result = allIds();
    for (const QString& id : removed)
        result.removeAll(id);
    return result;
}

} // namespace

class TestFilterEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first and then runs the test once for each row
    // it made.
    void parseConditions_data();
    void parseConditions();
    void parseCalendarIds_data();
    void parseCalendarIds();
    void apply_data();
    void apply();
    void firstMatchingRule();
    void caseInsensitiveText_data();
    void caseInsensitiveText();
};

void TestFilterEngine::parseConditions_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pattern")
        << R"({"titleExact":["A"],"runtimeType":"pattern","titleContains":["b","c"],"descriptionContains":["d"],"locationContains":["e"],"caseSensitive":true,"other":1})"
        << "pattern exact=[A] title=[b,c] description=[d] location=[e] cs=1";
    QTest::newRow("pattern defaults")
        << R"({"runtimeType":"pattern"})"
        << "pattern exact=[] title=[] description=[] location=[] cs=0";
    // A number or null inside a text list becomes an empty text and keeps its place, giving [,x,].
    // A plain string is not taken as a list of one, and the string "true" does not count as true.
    QTest::newRow("pattern mistyped members")
        << R"({"runtimeType":"pattern","titleContains":[5,"x",null],"titleExact":"A","caseSensitive":"true"})"
        << "pattern exact=[] title=[,x,] description=[] location=[] cs=0";
    // Day tokens are kept as written; their case is ignored later, when the rule is matched.
    QTest::newRow("time")
        << R"({"runtimeType":"time","timeExact":"09:00","timeRange":{"start":"08:00","end":"17:00"},"daysOfWeek":["Mon","sat"],"recurringOnly":true})"
        << "time exact=09:00 range=08:00-17:00 days=[Mon,sat] recurring=1";
    QTest::newRow("time range with one side")
        << R"({"runtimeType":"time","timeRange":{"end":"17:00"}})"
        << "time exact= range=-17:00 days=[] recurring=0";
    // A range given as text leaves both sides empty, and the number 1 is not accepted as a true
    // recurringOnly.
    QTest::newRow("time range not an object")
        << R"({"runtimeType":"time","timeRange":"08:00-17:00","recurringOnly":1})"
        << "time exact= range=- days=[] recurring=0";
    QTest::newRow("specific") << R"({"runtimeType":"specific","uid":"x"})"
                              << "specific";
    QTest::newRow("all-day") << R"({"runtimeType":"allDay","recurringOnly":true})"
                             << "allDay recurring=1";
    // The kind must be spelled "allDay"; any other spelling gives no conditions at all, not a
    // default kind.
    QTest::newRow("type word of the all-day page") << R"({"runtimeType":"all_day"})"
                                                   << "none";
    QTest::newRow("kind compared with its case") << R"({"runtimeType":"Pattern"})"
                                                 << "none";
    QTest::newRow("kind not a string") << R"({"runtimeType":1})"
                                       << "none";
    QTest::newRow("empty object") << "{}"
                                  << "none";
    // The array holds a readable object, but the top level itself has to be the object.
    QTest::newRow("array") << R"([{"runtimeType":"pattern"}])"
                           << "none";
    QTest::newRow("scalar") << "\"pattern\""
                            << "none";
    QTest::newRow("invalid JSON") << R"({"runtimeType":"pattern")"
                                  << "none";
    QTest::newRow("empty text") << ""
                                << "none";
}

void TestFilterEngine::parseConditions()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(describe(FilterEngine::parseConditions(json)), expected);
}

void TestFilterEngine::parseCalendarIds_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("list") << R"(["b","a","b"])" << QStringList { "a", "b" };
    // Here a number or null is dropped, while in condition texts it becomes an empty text. The
    // nested list is skipped too, not flattened.
    QTest::newRow("non-strings and empty skipped")
        << R"(["a",1,"",null,["b"]])" << QStringList { "a" };
    QTest::newRow("empty array") << "[]" << QStringList {};
    QTest::newRow("object") << R"({"a":"b"})" << QStringList {};
    // The missing bracket discards the whole list, including the "a" before it.
    QTest::newRow("invalid JSON") << "[\"a\"" << QStringList {};
    QTest::newRow("empty text") << "" << QStringList {};
}

void TestFilterEngine::parseCalendarIds()
{
    QFETCH(QString, json);
    QFETCH(QStringList, expected);
    QCOMPARE(sorted(FilterEngine::parseCalendarIds(json)), expected);
}

void TestFilterEngine::apply_data()
{
    QTest::addColumn<QList<FilterRule>>("rules");
    // Dimmed events stay in the visible list. Visible ids come in fixture order, dimmed and
    // suppressed ids sorted.
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("dimmed");
    QTest::addColumn<int>("hiddenCount");
    QTest::addColumn<QStringList>("suppressed");

    const QString standup
        = QStringLiteral(R"({"runtimeType":"pattern","titleContains":["standup"]})");
    // Every title contains the empty text, so this matches all seven events of the fixture.
    const QString everything = QStringLiteral(R"({"runtimeType":"pattern","titleContains":[""]})");
    // Takes the ids a rule hides and returns those that remain, which is what the visible column
    // holds.
    const auto hidden = [](const QStringList& removed) { return allBut(removed); };

    // Both rules would hide the whole fixture if they took part, so a single missing event would
    // reveal them.
    FilterRule disabled = rule(QStringLiteral("off"), everything);
    disabled.enabled = false;
    FilterRule deleted = rule(QStringLiteral("gone"), everything);
    deleted.deleted_at = QDateTime::currentDateTimeUtc();
    FilterRule dimQuietly = rule(QStringLiteral("dim"), standup, QStringLiteral("dim"));
    dimQuietly.suppress_reminders = true;

    QTest::newRow("no rules") << QList<FilterRule> {} << allIds() << QStringList {} << 0
                              << QStringList {};
    QTest::newRow("disabled and deleted rules")
        << QList<FilterRule> { disabled, deleted } << allIds() << QStringList {} << 0
        << QStringList {};
    // The rule does not set suppress_reminders, yet the hidden event is among the suppressed ids:
    // hiding includes silencing.
    QTest::newRow("contains ignores case")
        << QList<FilterRule> { rule(QStringLiteral("r"), standup) } << hidden({ "standup" })
        << QStringList {} << 1 << QStringList { "standup" };
    // The title has "Standup" with a capital S, so the lower-case text no longer matches.
    QTest::newRow("case-sensitive contains") << QList<FilterRule> { rule(QStringLiteral("r"),
        QStringLiteral(
            R"({"runtimeType":"pattern","titleContains":["standup"],"caseSensitive":true})")) }
                                             << allIds() << QStringList {} << 0 << QStringList {};
    // Texts are not trimmed: "Review " with its trailing space does not equal "Review", so that
    // event stays.
    QTest::newRow("exact title ignores case")
        << QList<FilterRule> { rule(QStringLiteral("r"),
               QStringLiteral(R"({"runtimeType":"pattern","titleExact":["lunch","Review "]})")) }
        << hidden({ "lunch" }) << QStringList {} << 1 << QStringList { "lunch" };
    // One match in any field is enough. The standup matches by its description alone and the lunch
    // by its location alone.
    QTest::newRow("description and location") << QList<FilterRule> { rule(QStringLiteral("r"),
        QStringLiteral(
            R"({"runtimeType":"pattern","descriptionContains":["SPRINT"],"locationContains":["café"]})")) }
                                              << hidden({ "standup", "lunch" }) << QStringList {}
                                              << 2 << QStringList { "lunch", "standup" };
    QTest::newRow("empty text matches every title")
        << QList<FilterRule> { rule(QStringLiteral("r"), everything) } << QStringList {}
        << QStringList {} << 7 << sortedIds();
    QTest::newRow("number reads as empty text") << QList<FilterRule> { rule(
        QStringLiteral("r"), QStringLiteral(R"({"runtimeType":"pattern","titleContains":[5]})")) }
                                                << QStringList {} << QStringList {} << 7
                                                << sortedIds();
    // An empty text matches any location that is set, but an event without one is passed over.
    // Titles differ: there the empty text matches them all.
    QTest::newRow("location never matches an empty location")
        << QList<FilterRule> { rule(QStringLiteral("r"),
               QStringLiteral(R"({"runtimeType":"pattern","locationContains":[""]})")) }
        << hidden({ "lunch" }) << QStringList {} << 1 << QStringList { "lunch" };
    // The hide rule is listed first, but 100 comes before 200, so the event is dimmed, stays
    // visible and keeps its reminders.
    QTest::newRow("lower priority number decides")
        << QList<FilterRule> { rule(QStringLiteral("hide"), standup, QStringLiteral("hide"), 200),
               rule(QStringLiteral("dim"), standup, QStringLiteral("dim"), 100) }
        << allIds() << QStringList { "standup" } << 0 << QStringList {};
    // Actions are compared with their case. "Hide" still uses up the event's one decision, so the
    // valid hide rule of priority 2 is not reached.
    QTest::newRow("unknown action decides and does nothing")
        << QList<FilterRule> { rule(QStringLiteral("capital"), standup, QStringLiteral("Hide"), 1),
               rule(QStringLiteral("hide"), standup, QStringLiteral("hide"), 2) }
        << allIds() << QStringList {} << 0 << QStringList {};
    QTest::newRow("dim that suppresses reminders")
        << QList<FilterRule> { dimQuietly } << allIds() << QStringList { "standup" } << 0
        << QStringList { "standup" };
    // A pattern with no texts is not a wildcard. Matching everything takes an explicit empty text.
    QTest::newRow("pattern without texts matches nothing") << QList<FilterRule> {
        rule(QStringLiteral("r"), QStringLiteral(R"({"runtimeType":"pattern"})"))
    } << allIds() << QStringList {} << 0 << QStringList {};

    // Splices raw JSON members after the kind, so each row shows just the members it is about.
    const auto time = [](const char* members) {
        return rule(QStringLiteral("t"),
            QStringLiteral(R"({"runtimeType":"time",%1})").arg(QLatin1String(members)));
    };
    // 09:00 and 17:00 both count as inside. The late review at 17:01 and the all-day events at
    // 00:00 fall outside.
    QTest::newRow("time range bounds inclusive")
        << QList<FilterRule> { time(R"("timeRange":{"start":"09:00","end":"17:00"})") }
        << hidden({ "standup", "lunch", "review", "sync" }) << QStringList {} << 4
        << QStringList { "lunch", "review", "standup", "sync" };
    // The all-day events at 00:00 would match if the range ran past midnight. With its start after
    // its end it matches nothing.
    QTest::newRow("time range does not wrap midnight")
        << QList<FilterRule> { time(R"("timeRange":{"start":"22:00","end":"06:00"})") } << allIds()
        << QStringList {} << 0 << QStringList {};
    // With no start given, everything up to 08:59 matches, and all-day events are not exempt from
    // time rules.
    QTest::newRow("time range open start")
        << QList<FilterRule> { time(R"("timeRange":{"end":"08:59"})") }
        << hidden({ "holiday", "offsite" }) << QStringList {} << 2
        << QStringList { "holiday", "offsite" };
    // The lunch is on Saturday 8 March and the offsite on Sunday 9 March.
    QTest::newRow("weekend tokens any case")
        << QList<FilterRule> { time(R"("daysOfWeek":["Sat","SUN"])") }
        << hidden({ "lunch", "offsite" }) << QStringList {} << 2
        << QStringList { "lunch", "offsite" };
    QTest::newRow("full day names match no day")
        << QList<FilterRule> { time(R"("daysOfWeek":["saturday"])") } << allIds() << QStringList {}
        << 0 << QStringList {};
    QTest::newRow("exact time") << QList<FilterRule> { time(R"("timeExact":"09:00")") }
                                << hidden({ "standup", "sync" }) << QStringList {} << 2
                                << QStringList { "standup", "sync" };
    // "9:00" is not read as 09:00, so the two events at nine stay visible.
    QTest::newRow("exact time without leading zero")
        << QList<FilterRule> { time(R"("timeExact":"9:00")") } << allIds() << QStringList {} << 0
        << QStringList {};
    // The standup also starts at 09:00 but has no recurrence rule, so the flag narrows the match
    // to the weekly sync.
    QTest::newRow("exact time of recurring events only")
        << QList<FilterRule> { time(R"("timeExact":"09:00","recurringOnly":true)") }
        << hidden({ "sync" }) << QStringList {} << 1 << QStringList { "sync" };
    // The flag only narrows another time condition. Alone it leaves even the recurring holiday and
    // sync untouched.
    QTest::newRow("only recurringOnly matches nothing")
        << QList<FilterRule> { time(R"("recurringOnly":true)") } << allIds() << QStringList {} << 0
        << QStringList {};

    // Unlike a pattern or time rule, this kind needs no further member: being all-day is already
    // the condition.
    QTest::newRow("all-day") << QList<FilterRule> { rule(
        QStringLiteral("r"), QStringLiteral(R"({"runtimeType":"allDay"})")) }
                             << hidden({ "holiday", "offsite" }) << QStringList {} << 2
                             << QStringList { "holiday", "offsite" };
    QTest::newRow("recurring all-day") << QList<FilterRule> { rule(
        QStringLiteral("r"), QStringLiteral(R"({"runtimeType":"allDay","recurringOnly":true})")) }
                                       << hidden({ "holiday" }) << QStringList {} << 1
                                       << QStringList { "holiday" };
    QTest::newRow("specific by uid")
        << QList<FilterRule> { specific(QStringLiteral("uid-sync"), QStringLiteral("A")) }
        << hidden({ "sync" }) << QStringList {} << 1 << QStringList { "sync" };
    QTest::newRow("specific by provider id")
        << QList<FilterRule> { specific(QStringLiteral("provider-sync"), QStringLiteral("A")) }
        << hidden({ "sync" }) << QStringList {} << 1 << QStringList { "sync" };
    // The uid is right but the sync belongs to calendar A; both have to agree.
    QTest::newRow("specific in another calendar")
        << QList<FilterRule> { specific(QStringLiteral("uid-sync"), QStringLiteral("B")) }
        << allIds() << QStringList {} << 0 << QStringList {};

    QTest::newRow("listed calendar only") << QList<FilterRule> { withCalendars(
        rule(QStringLiteral("r"), everything), QStringLiteral(R"(["B"])")) }
                                          << hidden({ "lunch", "holiday" }) << QStringList {} << 2
                                          << QStringList { "holiday", "lunch" };
    // The standup is in calendar A. That it is hidden shows the broken list was dropped, not read
    // as "B".
    QTest::newRow("unreadable calendar list means every calendar") << QList<FilterRule> {
        withCalendars(rule(QStringLiteral("r"), standup), QStringLiteral("[\"B\""))
    } << hidden({ "standup" }) << QStringList {} << 1 << QStringList { "standup" };
    // Rules whose conditions cannot be read are skipped before the decision, so the dim rule of
    // priority 3 still applies. An unknown action, by contrast, does decide.
    QTest::newRow("unreadable conditions take no part") << QList<FilterRule> {
        rule(QStringLiteral("empty"), QStringLiteral("{}"), QStringLiteral("hide"), 1),
        rule(QStringLiteral("typed"), QStringLiteral(R"({"runtimeType":"all_day"})"),
            QStringLiteral("hide"), 2),
        rule(QStringLiteral("dim"), standup, QStringLiteral("dim"), 3)
    } << allIds() << QStringList { "standup" } << 0 << QStringList {};
}

void TestFilterEngine::apply()
{
    QFETCH(QList<FilterRule>, rules);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, dimmed);
    QFETCH(int, hiddenCount);
    QFETCH(QStringList, suppressed);

    const FilterEngine::FilterResult result = FilterEngine::apply(fixture(), rules);
    QCOMPARE(ids(result.events), visible);
    QCOMPARE(sorted(result.dimmedIds), dimmed);
    QCOMPARE(result.hiddenCount, hiddenCount);
    QCOMPARE(sorted(result.suppressedIds), suppressed);
}

void TestFilterEngine::firstMatchingRule()
{
    const Event standup = fixture().first();
    const QString matches
        = QStringLiteral(R"({"runtimeType":"pattern","titleContains":["stand"]})");
    FilterRule disabled = rule(QStringLiteral("disabled"), matches, QStringLiteral("hide"), 1);
    disabled.enabled = false;
    // For the standup, the rule of priority 1 is disabled and that of priority 5 asks for all-day
    // events. Of the two that match, 10 comes before 50, although it stands last in the list.
    const QList<FilterRule> rules {
        rule(QStringLiteral("later"), matches, QStringLiteral("hide"), 50),
        disabled,
        rule(QStringLiteral("other"), QStringLiteral(R"({"runtimeType":"allDay"})"),
            QStringLiteral("hide"), 5),
        rule(QStringLiteral("deciding"), matches, QStringLiteral("Dim"), 10),
    };
    const std::optional<FilterRule> found = FilterEngine::firstMatchingRule(standup, rules);
    QVERIFY(found);
    QCOMPARE(found->name, QStringLiteral("deciding"));
    // The action comes back as stored: "Dim" is neither corrected nor a reason to pass over the
    // rule.
    QCOMPARE(found->action, QStringLiteral("Dim"));

    QVERIFY(!FilterEngine::firstMatchingRule(standup, { disabled }));
    // The second event is the lunch: its title lacks "stand" and it is not all-day, so no rule
    // matches.
    QVERIFY(!FilterEngine::firstMatchingRule(fixture().at(1), rules));
}

// Case-insensitive matching agrees with Qt's own case-insensitive comparison,
// beyond ASCII too.
void TestFilterEngine::caseInsensitiveText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("matches");

    QTest::newRow("ascii") << "Daily STANDUP"
                           << "standup" << true;
    QTest::newRow("accents") << "ÉTÉ À PARIS"
                             << "été à" << true;
    QTest::newRow("greek final sigma") << "ΟΔΟΣ"
                                       << "οδος" << true;
    // U+212A is a character of its own that folds to the plain letter k, so matching cannot rest
    // on ASCII case alone.
    QTest::newRow("kelvin sign") << "5 \u212A run"
                                 << "5 k" << true;
    // Each of these letters takes two UTF-16 units, so folding one unit at a time would miss the
    // match.
    QTest::newRow("outside the basic plane") << "\U00010400 deseret"
                                             << "\U00010428" << true;
    // Matching "ß" with "SS" would need one character to fold into two, which Qt's comparison does
    // not do.
    QTest::newRow("no full folding") << "STRASSE"
                                     << "straße" << false;
    QTest::newRow("different text") << "Lunch"
                                    << "lunchbox" << false;
}

void TestFilterEngine::caseInsensitiveText()
{
    QFETCH(QString, title);
    QFETCH(QString, part);
    QFETCH(bool, matches);
    // Checks the row's expectation against Qt first, so a wrong table entry is not mistaken for a
    // fault in the engine.
    QCOMPARE(title.contains(part, Qt::CaseInsensitive), matches);

    // Inside this class the bare name finds QObject::event, so the helper needs the leading "::".
    Event e
        = ::event(QStringLiteral("e"), title, QStringLiteral("A"), QDate(2025, 3, 3), QTime(9, 0));
    // The part goes into the JSON unescaped, so a row's text must not contain a quote or a
    // backslash.
    const FilterRule contains = rule(QStringLiteral("contains"),
        QStringLiteral(R"({"runtimeType":"pattern","titleContains":["%1"]})").arg(part));
    QCOMPARE(FilterEngine::apply({ e }, { contains }).hiddenCount, matches ? 1 : 0);

    e.title = part.toUpper();
    const FilterRule exact = rule(QStringLiteral("exact"),
        QStringLiteral(R"({"runtimeType":"pattern","titleExact":["%1"]})").arg(part));
    // The expectation is computed because the matches column does not fit here: "LUNCHBOX" equals
    // "lunchbox" although that row says false. "straße" becomes "STRASSE" in upper case, which
    // does not compare equal, so 0 is expected.
    QCOMPARE(FilterEngine::apply({ e }, { exact }).hiddenCount,
        e.title.compare(part, Qt::CaseInsensitive) == 0 ? 1 : 0);
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after it.
QTEST_GUILESS_MAIN(TestFilterEngine)
#include "tst_filterengine.moc"
