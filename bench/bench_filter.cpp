// 50 filter rules of every kind over 10,000, 20,000 and 40,000 occurrences:
// the time per occurrence must stay flat (linear growth).

#include "model/FilterEngine.h"

#include <benchmark/benchmark.h>

namespace {

// Times FilterEngine::apply on synthetic lists computed from loop indexes, with nothing random in
// them. The rules and the occurrences share the same calendar ids and uid pattern and use related
// title words, so some rules can match while others miss. BM_FilterApply builds both lists before
// its timed loop, then tells the library how many occurrences each run handled, which is what the
// growth estimate is fitted to.
constexpr int kRules = 50;
constexpr int kCalendars = 10;

QString calendarId(int i)
{
    return QStringLiteral("calendar-%1").arg(i % kCalendars);
}

QList<FilterRule> rules()
{
    const QStringList words { QStringLiteral("standup"), QStringLiteral("lunch"),
        QStringLiteral("Review"), QStringLiteral("1:1"), QStringLiteral("Retro"),
        QStringLiteral("gym"), QStringLiteral("Dentist"), QStringLiteral("planning") };
    QList<FilterRule> list;
    for (int i = 0; i < kRules; ++i) {
        FilterRule rule;
        rule.id = rule.name = QStringLiteral("rule-%1").arg(i);
        // 17 and 100 share no factor, so the 50 priorities all differ and are not in list order: i
        // = 5 gives 85, i = 6 gives 2.
        rule.priority = (i * 17) % 100;
        rule.action = i % 3 == 0 ? QStringLiteral("dim") : QStringLiteral("hide");
        rule.suppress_reminders = i % 4 == 0;
        // Cases 0 and 1 share their conditions below; this limits only case 1 to two calendars. i
        // = 11 gives calendar-1 and calendar-4.
        if (i % 5 == 1)
            rule.calendar_ids
                = QStringLiteral("[\"%1\",\"%2\"]").arg(calendarId(i), calendarId(i + 3));
        switch (i % 5) {
        case 0:
        case 1:
            // The words mix upper and lower case so that the flag matters: "Review" is found in
            // "Code review" only when case is ignored.
            rule.conditions = QStringLiteral(
                R"({"runtimeType":"pattern","titleContains":["%1","%2"],"titleExact":["%3"],"descriptionContains":["%4"],"locationContains":[],"caseSensitive":%5})")
                                  .arg(words[i % 8], words[(i + 3) % 8], words[(i + 5) % 8],
                                      words[(i + 1) % 8],
                                      i % 2 ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case 2:
            // Both %1 markers take the same hour, 10 to 21, so it has two digits without padding:
            // i = 7 gives 17:00 to 17:30.
            rule.conditions = QStringLiteral(
                R"({"runtimeType":"time","daysOfWeek":["sat","sun"],"timeRange":{"start":"%1:00","end":"%1:30"},"recurringOnly":false})")
                                  .arg(10 + i % 12);
            break;
        case 3:
            rule.conditions = i % 2
                ? QStringLiteral(R"({"runtimeType":"allDay","recurringOnly":true})")
                : QStringLiteral(
                    R"({"runtimeType":"time","timeExact":"06:15","daysOfWeek":[],"recurringOnly":true})");
            break;
        default:
            rule.conditions = QStringLiteral(R"({"runtimeType":"specific"})");
            // Uid and calendar come from the same number: i = 9 gives uid-873 in calendar-3, which
            // occurrence 3493 carries.
            rule.event_uid = QStringLiteral("uid-%1").arg(i * 97);
            rule.event_calendar_id = calendarId(i * 97);
            break;
        }
        list.append(rule);
    }
    return list;
}

QList<Event> occurrences(int count)
{
    const QStringList titles { QStringLiteral("Team sync"), QStringLiteral("Lunch with Ana"),
        QStringLiteral("Code review"), QStringLiteral("Planning poker"),
        QStringLiteral("Flight to Lisbon"), QStringLiteral("Gym"), QStringLiteral("Call"),
        QStringLiteral("Café Zoë") };
    QList<Event> list;
    list.reserve(count);
    const QDateTime monday(QDate(2025, 3, 3), QTime(0, 0), Qt::LocalTime);
    for (int i = 0; i < count; ++i) {
        Event event;
        // Four neighbours share an id and uid but lie in different calendars, since calendar_id
        // follows i itself.
        event.id = QStringLiteral("event-%1").arg(i / 4);
        event.uid = QStringLiteral("uid-%1").arg(i / 4);
        event.calendar_id = calendarId(i);
        event.title = titles[i % titles.size()] + QStringLiteral(" %1").arg(i % 13);
        event.description = i % 3 ? QString() : QStringLiteral("Agenda: notes and action items");
        event.location = i % 4 ? QString() : QStringLiteral("Room %1").arg(i % 9);
        // Quarter-hour slots wrap after 2,000, just under 21 days, so a longer list repeats the
        // same dates instead of reaching new ones.
        event.start_time = monday.addSecs(qint64(i % 2000) * 900);
        event.end_time = event.start_time.addSecs(3600);
        event.is_all_day = i % 17 == 0;
        if (i % 4 == 0)
            event.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        list.append(event);
    }
    return list;
}

void BM_FilterApply(benchmark::State& state)
{
    // Built once per run, outside the timed loop. Conditions are still JSON text here, so any
    // reading of them by apply is timed.
    const QList<FilterRule> all = rules();
    const QList<Event> events = occurrences(int(state.range(0)));
    for (auto _ : state) {
        const FilterEngine::FilterResult result = FilterEngine::apply(events, all);
        benchmark::DoNotOptimize(result.hiddenCount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
// The fit assumes linear growth and reports its error; SetComplexityN must be called in the body
// for it to have sizes to work with.
BENCHMARK(BM_FilterApply)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
