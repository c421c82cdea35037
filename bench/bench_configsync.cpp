// The configuration sync against the fake cloud in a process of its own,
// beside the CalDAV benchmark's unchanged re-sync of 5,000 events on a real
// Radicale, round after round in the same run. A store of 1,000 filter rules,
// 300 calendars of 20 accounts, 50 Views and 50 templates: building its push
// (and how often the secret store was opened for it), an idle cycle with the
// rows it wrote, applying another device's pull of 1,000 changed rules and
// 300 changed calendar preferences with its change signals and the longest
// time the event loop stood still, and the same pull once more. BM_Summary
// gives the medians and minimums and the ratios to the CalDAV re-sync.
#include "CalDavBench.h"
#include "CloudBench.h"
#include "FakeServiceBench.h"
#include "model/CalendarKey.h"
#include "platform/orvoaccount/Client.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TemplateRepository.h"
#include "storage/ViewRepository.h"
#include "support/ConfigHub.h"
#include "support/FakeCloud.h"
#include "support/FakeConfigStore.h"
#include "sync/cloud/ConfigRecords.h"
#include "sync/cloud/ConfigSyncService.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

namespace {

// Runs one sync service through a fixed series of cycles on a new SQLite store in each round, and
// records every step as a named run. A round fills the store, times the push, runs a cycle with
// nothing left to send, posts another device's changes straight through the API, applies them,
// then removes a preference and applies them again. The order matters, since each step starts from
// the database the one before left behind. Run names are plain strings used both by the recording
// and by the summary, so a renamed run has to change in both places.
constexpr int kRules = 1000;
constexpr int kCalendars = 300;
constexpr int kAccounts = 20;
constexpr int kViews = 50;
constexpr int kTemplates = 50;
constexpr int kRounds = 3;

using Orvessa::ConfigSyncService;
namespace Records = Orvessa::ConfigRecords;

// The fake's side: this program started again with --serve-fake-cloud.
int serveFakeCloud()
{
    FakeCloud cloud;
    // Built on the cloud, so it is declared after it and destroyed before it; both stay on this
    // stack frame until serve returns.
    FakeConfigStore config(cloud);
    cloud.addUser(CloudBench::kUser, CloudBench::kSecret);
    return FakeServiceBench::serve(cloud);
}

// Fixed UTC times keep the runs repeatable: at(0) is 08:00 on 1 January 2025 and at(3600) is
// 09:00.
QDateTime at(int seconds)
{
    return QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(seconds);
}

// Spreads the calendars over the accounts' hosts: calendar 23 gets host dav3 (23 % 20) and path
// number 23. The store and the other device's push both take their URLs from here, so the two
// sides agree.
QString calendarUrl(int n)
{
    return QStringLiteral("https://dav%1.example.org/cal/%2/").arg(n % kAccounts).arg(n);
}

// A device's store with the whole configuration.
struct ConfigStore
{
    // The order of the members is the teardown order reversed: the service goes before the hub it
    // points to, the hub before the database, and the directory last, once the database file is
    // closed.
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<ConfigHub> hub;
    std::unique_ptr<ConfigSyncService> service;

    bool open(OrvoAccount::Client* client)
    {
        if (!database.open(dir.filePath(QStringLiteral("calendar.db")))
            || !database.runMigrations())
            return false;
        hub = std::make_unique<ConfigHub>(&database, client);
        service = std::make_unique<ConfigSyncService>(hub.get(), client->api(), nullptr);
        // Each insert runs only while ok is still true, so the first failure skips all later
        // inserts and comes back as false.
        bool ok = true;
        // Rules, Views and templates name calendars by these ids, so the calendars have to be
        // inserted before them.
        QStringList ids;
        for (int n = 0; n < kAccounts; ++n) {
            Account account;
            account.id = QStringLiteral("dav-%1").arg(n);
            account.name = account.id;
            account.type = QLatin1String(AccountType::CalDAV);
            account.server_url = QStringLiteral("https://dav%1.example.org/").arg(n);
            account.username = QStringLiteral("ada");
            account.created_at = account.updated_at = at(0);
            ok = ok && hub->accounts()->insert(account);
        }
        for (int n = 0; n < kCalendars; ++n) {
            Calendar calendar;
            calendar.id = QStringLiteral("cal-%1").arg(n);
            calendar.account_id = QStringLiteral("dav-%1").arg(n % kAccounts);
            calendar.url = calendarUrl(n);
            calendar.name = QStringLiteral("Calendar %1").arg(n);
            // otherDevicePushes computes its keys by the same call on the same URL, so the pushed
            // records name these rows. The local id, such as cal-5, is not part of those records.
            calendar.canonical_key = Orvessa::CalendarKey::compute("caldav", calendar.url).value();
            calendar.sync_enabled = true;
            calendar.created_at = calendar.updated_at = at(0);
            ids.append(calendar.id);
            ok = ok && hub->calendars()->insert(calendar);
        }
        for (int n = 0; n < kRules; ++n) {
            FilterRule rule;
            rule.id = QStringLiteral("rule-%1").arg(n);
            rule.name = QStringLiteral("Rule %1").arg(n);
            rule.type = QLatin1String(FilterType::Pattern);
            rule.conditions
                = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleContains\":[\"Item %1\"]}")
                      .arg(n);
            // Two different calendars for each rule, wrapping at the end of the list: rule 1 names
            // cal-1 and cal-8, rule 295 names cal-295 and cal-2.
            rule.calendar_ids = QStringLiteral("[\"%1\",\"%2\"]")
                                    .arg(ids[n % kCalendars], ids[(n + 7) % kCalendars]);
            rule.priority = n;
            rule.created_at = rule.updated_at = at(0);
            ok = ok && hub->filterRules()->insert(rule);
        }
        for (int n = 0; n < kViews; ++n) {
            ViewDef view;
            view.id = QStringLiteral("view-%1").arg(n);
            view.name = view.id;
            // Takes the calendar with the View's own number, which needs kViews to be no larger
            // than kCalendars; the templates below rely on the same for kTemplates.
            view.calendar_ids = QStringLiteral("[\"%1\"]").arg(ids[n]);
            view.created_at = view.updated_at = at(0);
            ok = ok && hub->views()->insert(view);
        }
        for (int n = 0; n < kTemplates; ++n) {
            EventTemplate tmpl;
            tmpl.id = QStringLiteral("tmpl-%1").arg(n);
            tmpl.name = tmpl.title = tmpl.id;
            tmpl.calendar_id = ids[n];
            tmpl.reminders = { 10 };
            tmpl.created_at = tmpl.updated_at = at(0);
            ok = ok && hub->templates()->insert(tmpl, UpdatedAt::Kept);
        }
        hub->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
        return ok;
    }
};

struct ConfigFigures : CalDavBench::RunFigures
{
    int ruleSignals = 0;
    int calendarSignals = 0;
};

// One cycle to its end, with its signals and rows.
ConfigFigures cycle(ConfigStore& store)
{
    ConfigFigures figures;
    // SQLite counts changed rows from the opening of the connection, so one cycle's rows are a
    // difference: 5,000 before and 6,300 after are 1,300 rows. Both readings must come from the
    // same handle.
    const int changesBefore = sqlite3_total_changes(store.database.handle());
    // The spies start after the store was filled, so the signals of those inserts are not counted.
    QSignalSpy rules(store.hub->filterRules(), &FilterRuleRepository::filterRulesChanged);
    QSignalSpy calendars(store.hub->calendars(), &CalendarRepository::calendarsChanged);
    CalDavBench::timed(figures, [&](QEventLoop& loop) {
        // Connected before syncNow, so that a state change sent during that call is not missed.
        // The loop is the context object, which ends the connection with the loop and keeps the
        // lambda from outliving what it captures.
        QObject::connect(store.service.get(), &ConfigSyncService::stateChanged, &loop,
            [&](ConfigSyncService::State state) {
                if (state == ConfigSyncService::State::Syncing)
                    return;
                // Any state but Syncing ends the wait, so a failed cycle cannot hang the run; only
                // Idle counts as completed.
                figures.completed = state == ConfigSyncService::State::Idle;
                loop.quit();
            });
        store.service->syncNow();
    });
    figures.rowsWritten = sqlite3_total_changes(store.database.handle()) - changesBefore;
    figures.ruleSignals = int(rules.size());
    figures.calendarSignals = int(calendars.size());
    return figures;
}

// Building the push: what syncNow does before it returns.
CalDavBench::RunFigures buildPush(ConfigStore& store, int& secretOpens)
{
    CalDavBench::RunFigures figures;
    const int opened = CloudBench::secrets().opened;
    QElapsedTimer clock;
    clock.start();
    store.service->syncNow();
    // Read as soon as syncNow returns, so the wait for the server's answer below is not part of
    // the figure.
    figures.milliseconds = clock.elapsed();
    secretOpens = CloudBench::secrets().opened - opened;
    QEventLoop loop;
    QObject::connect(store.service.get(), &ConfigSyncService::stateChanged, &loop,
        [&](ConfigSyncService::State state) {
            if (state != ConfigSyncService::State::Syncing)
                loop.quit();
        });
    // A sync that already ended inside syncNow sends no further change, and exec would then wait
    // for ever. One still running is waited for here, so the next cycle does not start on top of
    // it.
    if (store.service->isSyncing())
        loop.exec();
    figures.completed = !store.service->isSyncing();
    return figures;
}

// Another device changed every rule and calendar preference.
bool otherDevicePushes(int round)
{
    QJsonArray changes;
    // Round 0 gives 09:00 and round 1 gives 10:00, later than the 08:00 of the local rows and than
    // the push of the round before.
    const QDateTime when = at(3600 * (round + 1));
    for (int n = 0; n < kRules; ++n) {
        // The conditions travel as a JSON object, while the store holds them as text. The times
        // are milliseconds passed as double, which is exact for whole numbers up to 2^53, far
        // above these.
        changes.append(Records::change(Records::kFilterRules,
            { { "id", QStringLiteral("rule-%1").arg(n) },
                { "name", QStringLiteral("Rule %1, round %2").arg(n).arg(round) },
                { "type", "pattern" }, { "action", "hide" }, { "enabled", true }, { "priority", n },
                { "conditions",
                    QJsonObject { { "runtimeType", "pattern" },
                        { "titleContains", QJsonArray { QStringLiteral("Item %1").arg(n) } } } },
                { "calendar_keys",
                    QJsonArray {
                        Orvessa::CalendarKey::compute("caldav", calendarUrl(n % kCalendars))
                            .value() } },
                { "created_at", double(Records::toMillis(at(0))) },
                { "updated_at", double(Records::toMillis(when)) } }));
    }
    for (int n = 0; n < kCalendars; ++n) {
        // The colour is a six-digit hex number that differs by calendar and round: round 1,
        // calendar 5 gives 0x100000 + 0x1000 + 5, written #101005. Calendar numbers must stay
        // below 4096 or they would run into the next round's colours.
        changes.append(Records::change(Records::kCalendarPreferences,
            { { "canonical_key", Orvessa::CalendarKey::compute("caldav", calendarUrl(n)).value() },
                { "is_visible", true },
                { "color_override", QStringLiteral("#%1").arg(0x100000 + round * 4096 + n, 6, 16) },
                { "display_name_override",
                    QStringLiteral("Calendar %1, round %2").arg(n).arg(round) },
                { "sort_order", n }, { "account_id", QStringLiteral("dav-%1").arg(n % kAccounts) },
                { "calendar_url", calendarUrl(n) },
                { "updated_at", double(Records::toMillis(when)) } }));
    }
    bool sent = false;
    QEventLoop loop;
    // Posted past the sync service, so this device's store learns of the changes only by its next
    // pull. A failed request leaves sent false.
    CloudBench::account()->api()->post(QStringLiteral("/sync/push"), { { "changes", changes } },
        [&](bool ok, int, const QJsonObject&) {
            sent = ok;
            loop.quit();
        });
    loop.exec();
    return sent;
}

void record(const std::string& name, const ConfigFigures& figures)
{
    FakeServiceBench::record(name, figures);
    // The extra counts go under the run's name with a suffix, for instance
    // config_apply_pull_rule_signals.
    FakeServiceBench::rounds()[name + "_rule_signals"].push_back(figures.ruleSignals);
    FakeServiceBench::rounds()[name + "_calendar_signals"].push_back(figures.calendarSignals);
}

void BM_Round(benchmark::State& state)
{
    if (!CloudBench::started(state))
        return;
    // Kept outside the lambda so that it counts on from round to round, while the store is new in
    // each.
    int round = 0;
    FakeServiceBench::runRounds(state, [&] {
        ConfigStore store;
        bool ok = store.open(CloudBench::account());
        int secretOpens = -1;
        const CalDavBench::RunFigures push = buildPush(store, secretOpens);
        FakeServiceBench::record("config_push_build", push);
        FakeServiceBench::rounds()["config_push_secret_opens"].push_back(secretOpens);
        const ConfigFigures idle = cycle(store);
        record("config_idle_cycle", idle);
        // Nothing is pushed, and round does not advance, when the store failed to open. After a
        // push round is one ahead, hence the round - 1 in the check below.
        ok = ok && otherDevicePushes(round++);
        const ConfigFigures applied = cycle(store);
        record("config_apply_pull", applied);
        // Without this stored position the next cycle asks for the same changes again, now with
        // rows that already hold them.
        store.hub->preferences()->remove(QStringLiteral("config/sync/since"));
        const ConfigFigures again = cycle(store);
        record("config_same_pull_again", again);
        // Beyond the cycles' own states, one pulled name is read back: in the first round cal-0
        // must end with "round 0".
        return ok && push.completed && idle.completed && applied.completed && again.completed
            && store.hub->calendars()->getById("cal-0")->name.endsWith(
                QStringLiteral("round %1").arg(round - 1));
    });
}

// Targets against the CalDAV re-sync: building the push at most a quarter of
// it, an idle cycle at most it, applying the pull at most twice it.
void BM_Summary(benchmark::State& state)
{
    // The library expects the loop to be run even with nothing to time; the figures come from the
    // rounds before.
    for (auto _ : state) { }
    FakeServiceBench::summarise(state);
    for (const char* run :
        { "config_push_build", "config_idle_cycle", "config_apply_pull", "config_same_pull_again" })
        FakeServiceBench::ratio(state, run, "caldav_resync");
}

} // namespace

// Registered ahead of the summary, which can only report what the rounds have recorded. With
// manual time the library takes the times handed to it, not the whole round with its setup.
BENCHMARK(BM_Round)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summary)->Iterations(1);

int main(int argc, char** argv)
{
    return FakeServiceBench::main(argc, argv, CloudBench::kServeFlag, serveFakeCloud);
}
