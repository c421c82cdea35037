#pragma once

// The store keeps a views' range read while no row changes, so a loop of the
// same read would time the kept rows. A benchmark of a first read after a
// change calls this off the clock: one row of a table of its own changes, and
// the next read reads the store.
#include "storage/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

inline void forgetKeptReads(Database* db)
{
    sqlite3_exec(db->handle(),
        "CREATE TEMP TABLE IF NOT EXISTS bench_change (n INTEGER); "
        "INSERT INTO bench_change VALUES (1)",
        nullptr, nullptr, nullptr);
}

inline void forgetKeptReads(benchmark::State& state, Database* db)
{
    state.PauseTiming();
    forgetKeptReads(db);
    state.ResumeTiming();
}
