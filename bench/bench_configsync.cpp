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
#include "model/CalendarKey.h"
#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TemplateRepository.h"
#include "storage/ViewRepository.h"
#include "support/ConfigHub.h"
#include "support/FakeCloud.h"
#include "support/FakeConfigStore.h"
#include "support/MemorySecretStore.h"
#include "sync/cloud/ConfigRecords.h"
#include "sync/cloud/ConfigSyncService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalSpy>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kRules = 1000;
constexpr int kCalendars = 300;
constexpr int kAccounts = 20;
constexpr int kViews = 50;
constexpr int kTemplates = 50;
constexpr int kRounds = 3;
const QString kUser = QStringLiteral("ada@example.org");
const QString kSecret = QStringLiteral("bench");

using Orvessa::ConfigSyncService;
namespace Records = Orvessa::ConfigRecords;

// The fake's side: this program started again with --serve-fake-cloud.
int serveFakeCloud(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    FakeCloud cloud;
    FakeConfigStore config(cloud);
    cloud.addUser(kUser, kSecret);
    if (!cloud.listen())
        return 1;
    std::printf("%u\n", unsigned(cloud.server().port()));
    std::fflush(stdout);
    return app.exec();
}

struct FakeProcess
{
    QProcess process;
    quint16 port = 0;

    bool start()
    {
        process.start(QCoreApplication::applicationFilePath(), { "--serve-fake-cloud" });
        if (!process.waitForStarted() || !process.waitForReadyRead(60000))
            return false;
        port = quint16(process.readLine().trimmed().toUInt());
        return port != 0;
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    ~FakeProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

FakeProcess& fake()
{
    static FakeProcess instance;
    static const bool started = instance.start();
    Q_UNUSED(started);
    return instance;
}

MemorySecretStore& secrets()
{
    static MemorySecretStore store;
    return store;
}

OrvoAccount::Client* account()
{
    static std::unique_ptr<OrvoAccount::Client> client;
    if (client)
        return client->isAuthenticated() ? client.get() : nullptr;
    secrets();
    OrvoAccount::ClientConfig config;
    config.authServiceUrl = fake().url(QStringLiteral("/auth"));
    config.realm = QStringLiteral("orvessa");
    config.clientId = QStringLiteral("bench");
    config.tokenStoreAppId = QStringLiteral("org.example.calendar.bench");
    client = std::make_unique<OrvoAccount::Client>(config);
    client->api()->setBaseUrl(QUrl(fake().url(QStringLiteral("/calendar/v1"))));
    client->setRequestTimeout(CalDavBench::kRunMs);
    client->initialize();
    QSignalSpy signedIn(client->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    client->auth()->login(kUser, kSecret);
    signedIn.wait(10000);
    return client->isAuthenticated() ? client.get() : nullptr;
}

QDateTime at(int seconds)
{
    return QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(seconds);
}

QString calendarUrl(int n)
{
    return QStringLiteral("https://dav%1.example.org/cal/%2/").arg(n % kAccounts).arg(n);
}

// A device's store with the whole configuration.
struct ConfigStore
{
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
        bool ok = true;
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
    const int changesBefore = sqlite3_total_changes(store.database.handle());
    QSignalSpy rules(store.hub->filterRules(), &FilterRuleRepository::filterRulesChanged);
    QSignalSpy calendars(store.hub->calendars(), &CalendarRepository::calendarsChanged);
    CalDavBench::timed(figures, [&](QEventLoop& loop) {
        QObject::connect(store.service.get(), &ConfigSyncService::stateChanged, &loop,
            [&](ConfigSyncService::State state) {
                if (state == ConfigSyncService::State::Syncing)
                    return;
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
    const int opened = secrets().opened;
    QElapsedTimer clock;
    clock.start();
    store.service->syncNow();
    figures.milliseconds = clock.elapsed();
    secretOpens = secrets().opened - opened;
    QEventLoop loop;
    QObject::connect(store.service.get(), &ConfigSyncService::stateChanged, &loop,
        [&](ConfigSyncService::State state) {
            if (state != ConfigSyncService::State::Syncing)
                loop.quit();
        });
    if (store.service->isSyncing())
        loop.exec();
    figures.completed = !store.service->isSyncing();
    return figures;
}

// Another device changed every rule and calendar preference.
bool otherDevicePushes(int round)
{
    QJsonArray changes;
    const QDateTime when = at(3600 * (round + 1));
    for (int n = 0; n < kRules; ++n) {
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
    account()->api()->post(QStringLiteral("/sync/push"), { { "changes", changes } },
        [&](bool ok, int, const QJsonObject&) {
            sent = ok;
            loop.quit();
        });
    loop.exec();
    return sent;
}

std::map<std::string, std::vector<double>>& rounds()
{
    static std::map<std::string, std::vector<double>> figures;
    return figures;
}

void record(const std::string& name, const CalDavBench::RunFigures& figures)
{
    rounds()[name + "_ms"].push_back(double(figures.milliseconds));
    rounds()[name + "_stall_ms"].push_back(double(figures.longestStallMs));
    rounds()[name + "_rows_written"].push_back(figures.rowsWritten);
}

void record(const std::string& name, const ConfigFigures& figures)
{
    record(name, static_cast<const CalDavBench::RunFigures&>(figures));
    rounds()[name + "_rule_signals"].push_back(figures.ruleSignals);
    rounds()[name + "_calendar_signals"].push_back(figures.calendarSignals);
}

void BM_Round(benchmark::State& state)
{
    if (!CalDavBench::server().ready || !account()) {
        state.SkipWithError("Radicale or the fake cloud did not start");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CalDavBench::Store reference;
        bool ok = reference.open(CalDavBench::server().url());
        const CalDavBench::RunFigures first = CalDavBench::syncOnce(reference);
        const CalDavBench::RunFigures resync = CalDavBench::syncOnce(reference);
        ok = ok && first.completed && resync.completed;
        record("caldav_resync", resync);

        ConfigStore store;
        ok = ok && store.open(account());
        int secretOpens = -1;
        const CalDavBench::RunFigures push = buildPush(store, secretOpens);
        record("config_push_build", push);
        rounds()["config_push_secret_opens"].push_back(secretOpens);
        const ConfigFigures idle = cycle(store);
        record("config_idle_cycle", idle);
        ok = ok && otherDevicePushes(round++);
        const ConfigFigures applied = cycle(store);
        record("config_apply_pull", applied);
        store.hub->preferences()->remove(QStringLiteral("config/sync/since"));
        const ConfigFigures again = cycle(store);
        record("config_same_pull_again", again);
        ok = ok && push.completed && idle.completed && applied.completed && again.completed
            && store.hub->calendars()->getById("cal-0")->name.endsWith(
                QStringLiteral("round %1").arg(round - 1));
        if (!ok)
            state.SkipWithError("a run did not complete");
        state.SetIterationTime(double(clock.elapsed()) / 1000.0);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double minimum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Targets against the CalDAV re-sync: building the push at most a quarter of
// it, an idle cycle at most it, applying the pull at most twice it.
void BM_Summary(benchmark::State& state)
{
    for (auto _ : state) { }
    for (const auto& [name, values] : rounds()) {
        state.counters[name + "_median"] = median(values);
        state.counters[name + "_min"] = minimum(values);
    }
    const auto ratio = [&](const std::string& run) {
        std::vector<double> ratios;
        const std::vector<double>& runs = rounds()[run + "_ms"];
        const std::vector<double>& references = rounds()["caldav_resync_ms"];
        for (size_t i = 0; i < runs.size() && i < references.size(); ++i)
            ratios.push_back(references[i] > 0 ? runs[i] / references[i] : 0.0);
        state.counters["ratio_" + run + "_median"] = median(ratios);
        state.counters["ratio_" + run + "_min"] = minimum(ratios);
    };
    ratio("config_push_build");
    ratio("config_idle_cycle");
    ratio("config_apply_pull");
    ratio("config_same_pull_again");
}

} // namespace

BENCHMARK(BM_Round)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summary)->Iterations(1);

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--serve-fake-cloud") == 0)
        return serveFakeCloud(argc, argv);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CalDavBench::server().process.stop();
    return 0;
}
