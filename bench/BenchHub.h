#pragma once

// The run of a widget benchmark: a signed-out state hub on a fresh data folder
// at a fixed "now", filled by the benchmark's own store builder.
#include "app/AppState.h"
#include "model/Clock.h"
#include "platform/orvoaccount/TokenStore.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace BenchHub {

// Runs the registered benchmarks with `hub` pointing at the filled hub; 1
// when the store could not be prepared. Needs a QApplication.
template<typename Fill>
int run(int& argc, char** argv, const QDateTime& now, AppState*& hub, Fill fill)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // No secret store: the hub runs signed out.
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    QTemporaryDir folder;
    qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
    Clock::setFixedNow(now);
    auto state = std::make_unique<AppState>();
    if (!folder.isValid() || !state->initialize() || !fill(*state)) {
        std::fprintf(stderr, "could not prepare the benchmark's store\n");
        return 1;
    }
    hub = state.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hub = nullptr;
    return 0;
}

} // namespace BenchHub
