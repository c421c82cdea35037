// Reading the sign-ins of Google and Microsoft accounts from gnome-keyring
// (on a private session bus): the status pill's refresh opens the store once
// and reads each account's token record, against the reference of as many
// CalDAV password reads, each of which opens the store. The sources dialog's
// rebuild reads no entry again. Run with --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true for interleaved rounds.
#include "app/AccountSecrets.h"
#include "app/AppState.h"
#include "app/Platform.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "platform/orvoaccount/KeychainTokenStore.h"
#include "storage/AccountRepository.h"
#include "support/TestKeyring.h"
#include "sync/google/AuthService.h"
#include "sync/microsoft/AuthService.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/window/StatusPills.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kAccounts = 20;

AppState* g_hub = nullptr;
int g_lookups = 0;

// The keychain store, counting what is read from it.
class CountingStore : public OrvoAccount::TokenStore
{
public:
    explicit CountingStore(std::unique_ptr<OrvoAccount::KeychainTokenStore> store)
        : m_store(std::move(store))
    { }
    Entry lookup(const QString& key) override
    {
        ++g_lookups;
        return m_store->lookup(key);
    }
    bool write(const QString& key, const QString& value) override
    {
        return m_store->write(key, value);
    }
    bool remove(const QString& key) override { return m_store->remove(key); }

private:
    std::unique_ptr<OrvoAccount::KeychainTokenStore> m_store;
};

QString calDavId(int i)
{
    return QStringLiteral("caldav-%1").arg(i);
}

bool fill(AppState& hub)
{
    for (int i = 0; i < kAccounts; ++i) {
        const bool google = i % 2 == 0;
        Account account;
        account.id = QStringLiteral("provider-%1").arg(i);
        account.name = account.id;
        account.type = QLatin1String(google ? AccountType::Google : AccountType::Microsoft);
        account.created_at = account.updated_at = Clock::now();
        if (!hub.accounts()->insert(account))
            return false;
        const ProviderTokens tokens { QStringLiteral("access-%1").arg(i),
            QStringLiteral("refresh-%1").arg(i), Clock::now().addSecs(3600) };
        const bool stored = google ? Google::AuthService::storeTokens(account.id, tokens)
                                   : Microsoft::AuthService::storeTokens(account.id, tokens);
        if (!stored
            || !AccountSecrets::storeCalDavPassword(calDavId(i), QStringLiteral("pw")).isEmpty())
            return false;
    }
    return true;
}

double minimum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void BM_PillRefresh(benchmark::State& state)
{
    QStatusBar bar;
    StatusPills pills(g_hub, &bar, {}, &bar);
    for (auto _ : state)
        pills.refreshAccountAttentionPill();
    if (!pills.accountPill()->isHidden())
        state.SkipWithError("an account reads as signed out");
}
BENCHMARK(BM_PillRefresh)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);

void BM_CalDavPasswordReads(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kAccounts; ++i)
            benchmark::DoNotOptimize(AccountSecrets::calDavPassword(calDavId(i)));
    }
}
BENCHMARK(BM_CalDavPasswordReads)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);

// Rebuilds of an open sources dialog: the counter is the entries read per
// rebuild, 0 when every sign-in comes from what the window read on opening.
void BM_SourcesRebuild(benchmark::State& state)
{
    ManageSourcesDialog dialog(g_hub, nullptr, nullptr);
    const int before = g_lookups;
    for (auto _ : state)
        dialog.refresh();
    state.counters["reads_per_rebuild"]
        = benchmark::Counter(double(g_lookups - before) / double(state.iterations()));
}
BENCHMARK(BM_SourcesRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TestKeyring keyring;
    if (!keyring.start()) {
        std::fprintf(stderr, "gnome-keyring cannot start: %s\n", qPrintable(keyring.error()));
        return 1;
    }
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    OrvoAccount::TokenStore::setFactory(
        [](const QString& appId) -> std::unique_ptr<OrvoAccount::TokenStore> {
            auto store = OrvoAccount::KeychainTokenStore::open(appId);
            return store ? std::make_unique<CountingStore>(std::move(store)) : nullptr;
        });
    QTemporaryDir folder;
    qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
    auto hub = std::make_unique<AppState>();
    if (!folder.isValid() || !hub->initialize() || !fill(*hub)) {
        std::fprintf(stderr, "could not prepare the benchmark's store\n");
        return 1;
    }
    g_hub = hub.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_hub = nullptr;
    return 0;
}
