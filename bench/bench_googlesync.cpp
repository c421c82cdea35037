// Google sync of a 5,000-event calendar against the tests' fake Google in a
// process of its own, beside the CalDAV benchmark's first sync and unchanged
// re-sync of 5,000 events on a real Radicale, round after round in the same
// run: the first sync, an unchanged incremental re-sync, a re-sync of 100
// events another device changed, a full re-listing after the sync token
// expired and a push of 100 local edits, each with its requests, the rows it
// wrote and the longest time the event loop stood still. BM_Summary gives the
// medians and minimums of the rounds and their ratios to the reference runs.
#include "ProviderBench.h"
#include "support/FakeGoogle.h"
#include "support/MemorySecretStore.h"
#include "sync/google/AuthService.h"
#include "sync/google/SyncClient.h"

namespace {

constexpr int kEvents = 5000;
constexpr int kChanges = 100;
constexpr int kRounds = 3;
const QString kCalendar = QStringLiteral("bench@gmail.example");
const QString kToken = QStringLiteral("bench-token");
const QString kTokenStore = QStringLiteral("org.example.calendar.bench");

// The fake's side: this program started again with --serve-fake-google.
int serveFakeGoogle()
{
    FakeGoogle google;
    google.accessTokens.insert(kToken);
    google.seed(kCalendar, kEvents);
    return FakeServiceBench::serve(google);
}

FakeServiceBench::FakeProcess& fake()
{
    static FakeServiceBench::FakeProcess instance;
    static const bool started = instance.start(QStringLiteral("--serve-fake-google"));
    Q_UNUSED(started);
    return instance;
}

using GoogleStore = ProviderBench::Store<Google::AuthService>;

CalDavBench::RunFigures googleRun(GoogleStore& store)
{
    return ProviderBench::run<Google::SyncClient>(fake(), store);
}

void configure()
{
    ProviderConfig config;
    config.clientId = QStringLiteral("bench");
    config.clientSecret = QStringLiteral("bench");
    config.apiBase = config.tokenBase = fake().url(QString());
    config.tokenStoreAppId = kTokenStore;
    config.requestTimeoutMs = CalDavBench::kRunMs;
    Google::AuthService::configure(config);
}

// One round: the CalDAV reference and the Google runs, one after the other.
void BM_Round(benchmark::State& state)
{
    MemorySecretStore secrets;
    if (!CalDavBench::server().ready || fake().port == 0) {
        state.SkipWithError("Radicale or the fake Google did not start");
        return;
    }
    configure();
    FakeServiceBench::runRounds(state, [] {
        GoogleStore store;
        bool ok = store.open(AccountType::Google, kCalendar, kCalendar, kToken);
        const CalDavBench::RunFigures pull = googleRun(store);
        ok = ok && store.hub->events()->getByCalendar(store.calendar.id).size() == kEvents;
        const CalDavBench::RunFigures unchanged = googleRun(store);
        fake().ask("POST",
            QStringLiteral("/_fake/retitle?calendar=%1&count=%2").arg(kCalendar).arg(kChanges));
        const CalDavBench::RunFigures changed = googleRun(store);
        fake().ask("POST", QStringLiteral("/_fake/expire"));
        const CalDavBench::RunFigures relist = googleRun(store);
        ok = ok && ProviderBench::editLocally(store.hub->events(), store.calendar.id, kChanges);
        const CalDavBench::RunFigures push = googleRun(store);
        FakeServiceBench::record("google_first", pull);
        FakeServiceBench::record("google_unchanged", unchanged);
        FakeServiceBench::record("google_100_changes", changed);
        FakeServiceBench::record("google_relist_after_410", relist);
        FakeServiceBench::record("google_push_100_edits", push);
        return ok && pull.completed && unchanged.completed && changed.completed && relist.completed
            && push.completed && store.hub->events()->getPending(store.calendar.id).isEmpty();
    });
}

// Medians and minimums of the rounds, and each Google run against its
// reference: the first sync at most the CalDAV first sync, the unchanged
// re-sync at most a quarter of the CalDAV one, the re-listing after 410 at
// most half of the Google first sync.
void BM_Summary(benchmark::State& state)
{
    for (auto _ : state) { }
    FakeServiceBench::summarise(state);
    FakeServiceBench::ratio(state, "google_first", "caldav_first");
    FakeServiceBench::ratio(state, "google_unchanged", "caldav_resync");
    FakeServiceBench::ratio(state, "google_relist_after_410", "google_first");
}

} // namespace

BENCHMARK(BM_Round)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summary)->Iterations(1);

int main(int argc, char** argv)
{
    return FakeServiceBench::main(argc, argv, "--serve-fake-google", serveFakeGoogle);
}
