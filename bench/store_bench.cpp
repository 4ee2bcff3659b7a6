// What a write to the saved data costs, on the disk of the temporary folder: a value, and a
// level's end (eleven values in one transaction), in a store holding a seasoned player's progress
// (50 levels and a year of daily results, about 560 keys). Beside them the same write made the
// plain way (one SQLite transaction in WAL mode with full sync, no record, no copy), and the
// resident memory after many writes, which must not grow with them.
//   store_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/io/Log.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"

namespace {

using namespace lg;
namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "lettergrove-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void seasonedProgress(Store& store) {
    store.transaction([&] {
        for (int level = 1; level <= 50; ++level) {
            char key[32];
            std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
            store.SetInt(key, 3);
            std::snprintf(key, sizeof key, "Level.%03d.Won", level);
            store.SetInt(key, 1);
            store.SetInt("HighScore_" + std::to_string(level), 400 + level);
        }
        for (int day = 0; day < 365; ++day)
            store.SetString("Daily." + std::to_string(2026 + day / 365) + "-d" + std::to_string(day), "1 3 420 5 CASTLE");
        for (const char* key : {"NutCount", "QuestionCount", "Effect1Count", "Effect2Count", "Effect3Count", "Sound", "Music"})
            store.SetInt(key, 5);
    });
}

long residentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4;
}

void BM_StoreWrite(benchmark::State& state) {
    Folder folder;
    Log log;
    Store store(folder.path / "prefs.db", log);
    seasonedProgress(store);
    int nuts = 0;
    for (auto _ : state) store.SetInt("NutCount", ++nuts);
    state.SetLabel(std::to_string(store.all().size()) + " keys");
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreLevelEnd(benchmark::State& state) {
    Folder folder;
    Log log;
    Store store(folder.path / "prefs.db", log);
    seasonedProgress(store);
    int n = 0;
    for (auto _ : state) {
        ++n;
        store.transaction([&] {
            store.SetInt("Level.007.StarsCount", 3);
            store.SetInt("HighScore_7", 500 + n);
            store.SetString("PendingLevelEnd", "7 " + std::to_string(500 + n) + " 1 0 1 0 0");
            for (const char* key : {"Stats.WordsFound", "Stats.LettersFound", "Stats.PowersFired", "Stats.LevelsWon"})
                store.SetInt(key, n);
        });
        store.transaction([&] {
            store.SetInt("NutCount", n);
            store.SetInt("Effect1Count", n);
            store.SetInt("Stats.NutsEarned", n);
            store.DeleteKey("PendingLevelEnd");
        });
    }
}
BENCHMARK(BM_StoreLevelEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same one-value write, made the plain way: the cost of SQLite's durable transaction alone.
void BM_PlainSqliteWrite(benchmark::State& state) {
    Folder folder;
    {
        Log log;
        Store store(folder.path / "prefs.db", log);
        seasonedProgress(store);
    }
    sql::Database db(folder.path / "prefs.db", 6);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    int nuts = 0;
    for (auto _ : state) {
        db.exec("BEGIN IMMEDIATE");
        db.prepare(
              "INSERT INTO prefs(key, kind, value) VALUES('NutCount', 0, ?1) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value")
            .bind(1, std::int64_t{++nuts})
            .step();
        db.exec("COMMIT");
    }
}
BENCHMARK(BM_PlainSqliteWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident memory after 2,000 writes and after 2,000 more: the second count is the growth.
void BM_MemoryOverWrites(benchmark::State& state) {
    Folder folder;
    Log log;
    Store store(folder.path / "prefs.db", log);
    seasonedProgress(store);
    int nuts = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i) store.SetInt("NutCount", ++nuts);
        const long after2000 = residentKiB();
        for (int i = 0; i < 2000; ++i) store.SetInt("NutCount", ++nuts);
        state.counters["RSS_KiB"] = static_cast<double>(after2000);
        state.counters["growth_KiB_per_2000_writes"] = static_cast<double>(residentKiB() - after2000);
    }
}
BENCHMARK(BM_MemoryOverWrites)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
