#pragma once

// The store keeps a views' range read while no row changes, so a loop of the
// same read would time the kept rows. A benchmark of a first read after a
// change calls this off the clock: one row of a table of its own changes, and
// the next read reads the store (all but the series rows it keeps).
#include "storage/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <utility>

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

// The store also keeps the series rows it read while no series changed,
// and drops only the series a write names. A benchmark of a first read
// after a series changed calls this off the clock: one weekly series of the
// present is edited (its row is read again), or every series is (all are
// read again, as after a sync that changed more than the store names).
enum class SeriesChange { None, One, Every };
inline constexpr std::pair<const char*, SeriesChange> kSeriesChanges[]
    = { { "", SeriesChange::None }, { "OneSeriesChanged", SeriesChange::One },
          { "EverySeriesChanged", SeriesChange::Every } };

inline void changeSeries(benchmark::State& state, Database* db, SeriesChange change)
{
    if (change == SeriesChange::None)
        return;
    state.PauseTiming();
    sqlite3_exec(db->handle(),
        change == SeriesChange::One
            ? "UPDATE events SET sequence = sequence + 1 WHERE id = 'e10000'"
            : "DELETE FROM series_changes; UPDATE series_generation SET value = value + 1",
        nullptr, nullptr, nullptr);
    state.ResumeTiming();
}
