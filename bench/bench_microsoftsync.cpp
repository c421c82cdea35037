// Microsoft 365 sync of a 5,000-event calendar against the tests' fake Graph
// in a process of its own, beside the CalDAV benchmark's first sync and
// unchanged re-sync of 5,000 events on a real Radicale, round after round in
// the same run: the first sync, an unchanged delta round, a round of 100
// events another device changed and a push of 100 events moved here, each
// with its requests, the rows it wrote and the longest time the event loop
// stood still. BM_Summary gives the medians and minimums of the rounds and
// their ratios to the reference runs.
#include "ProviderBench.h"
#include "support/FakeGraph.h"
#include "support/MemorySecretStore.h"
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/SyncClient.h"

namespace {

constexpr int kEvents = 5000;
constexpr int kChanges = 100;
constexpr int kRounds = 3;
const QString kCalendar = QStringLiteral("AAMkADbench=");
const QString kToken = QStringLiteral("bench-token");
const QString kTokenStore = QStringLiteral("org.example.calendar.bench");

QJsonObject at(const QDateTime& time)
{
    return { { "dateTime", time.toUTC().toString("yyyy-MM-ddTHH:mm:ss") }, { "timeZone", "UTC" } };
}

// The fake's side: this program started again with --serve-fake-graph, the
// calendar seeded with single events from five months back to 23 months
// ahead (inside any window a first sync asks for). "POST /_fake/touch"
// renames the first kChanges of them, as another device.
int serveFakeGraph()
{
    FakeGraph graph;
    graph.setAccessToken(kToken);
    graph.addCalendar(kCalendar, QStringLiteral("Bench"));
    QStringList seeded;
    const QDateTime first = QDateTime::currentDateTimeUtc().addMonths(-5);
    const qint64 spread = first.secsTo(first.addMonths(28));
    for (int i = 0; i < kEvents; ++i) {
        const QDateTime start = first.addSecs(spread * i / kEvents / 900 * 900);
        seeded << graph
                      .createEvent(kCalendar,
                          { { "subject", QStringLiteral("Event %1").arg(i) },
                              { "start", at(start) }, { "end", at(start.addSecs(3600)) },
                              { "body",
                                  QJsonObject { { "contentType", "html" },
                                      { "content",
                                          QStringLiteral("<p>Notes of event %1</p>").arg(i) } } },
                              { "location", QJsonObject { { "displayName", "Room 1" } } } })
                      .value("id")
                      .toString();
    }
    int round = 0;
    graph.server().on("POST", QStringLiteral("/_fake/touch"), [&](const LocalHttpServer::Request&) {
        ++round;
        for (int i = 0; i < kChanges; ++i)
            graph.updateEvent(seeded[i],
                { { "subject", QStringLiteral("Event %1, take %2").arg(i).arg(round) } });
        return LocalHttpServer::Response::json(200, {});
    });
    return FakeServiceBench::serve(graph);
}

FakeServiceBench::FakeProcess& fake()
{
    static FakeServiceBench::FakeProcess instance;
    static const bool started = instance.start(QStringLiteral("--serve-fake-graph"));
    Q_UNUSED(started);
    return instance;
}

using MicrosoftStore = ProviderBench::Store<Microsoft::AuthService>;

CalDavBench::RunFigures microsoftRun(MicrosoftStore& store)
{
    return ProviderBench::run<Microsoft::SyncClient>(fake(), store);
}

void configure()
{
    ProviderConfig config;
    config.clientId = QStringLiteral("bench");
    config.signInBase = config.apiBase = config.tokenBase = fake().url(QString());
    config.tokenStoreAppId = kTokenStore;
    config.requestTimeoutMs = CalDavBench::kRunMs;
    Microsoft::AuthService::configure(config);
}

// One round: the CalDAV reference and the Microsoft runs, one after the other.
void BM_Round(benchmark::State& state)
{
    MemorySecretStore secrets;
    if (!CalDavBench::server().ready || fake().port == 0) {
        state.SkipWithError("Radicale or the fake Graph did not start");
        return;
    }
    configure();
    FakeServiceBench::runRounds(state, [] {
        MicrosoftStore store;
        bool ok = store.open(
            AccountType::Microsoft, kCalendar, QStringLiteral("me@contoso.example"), kToken);
        const CalDavBench::RunFigures pull = microsoftRun(store);
        ok = ok && store.hub->events()->getByCalendar(store.calendar.id).size() == kEvents;
        const CalDavBench::RunFigures unchanged = microsoftRun(store);
        fake().ask("POST", QStringLiteral("/_fake/touch"));
        const CalDavBench::RunFigures changed = microsoftRun(store);
        ok = ok && ProviderBench::editLocally(store.hub->events(), store.calendar.id, kChanges);
        const CalDavBench::RunFigures push = microsoftRun(store);
        FakeServiceBench::record("microsoft_first", pull);
        FakeServiceBench::record("microsoft_unchanged", unchanged);
        FakeServiceBench::record("microsoft_100_changes", changed);
        FakeServiceBench::record("microsoft_push_100_edits", push);
        return ok && pull.completed && unchanged.completed && changed.completed && push.completed
            && store.hub->events()->getPending(store.calendar.id).isEmpty();
    });
}

// Medians and minimums of the rounds, and each Microsoft run against its
// reference: the first sync at most the CalDAV first sync, the unchanged
// delta round at most a quarter of the CalDAV unchanged re-sync.
void BM_Summary(benchmark::State& state)
{
    for (auto _ : state) { }
    FakeServiceBench::summarise(state);
    FakeServiceBench::ratio(state, "microsoft_first", "caldav_first");
    FakeServiceBench::ratio(state, "microsoft_unchanged", "caldav_resync");
}

} // namespace

BENCHMARK(BM_Round)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summary)->Iterations(1);

int main(int argc, char** argv)
{
    return FakeServiceBench::main(argc, argv, "--serve-fake-graph", serveFakeGraph);
}
