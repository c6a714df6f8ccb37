// Stored settings: the cost of a read (served from memory) and of a frame's commit to the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoredSettings.h"

namespace {
namespace fs = std::filesystem;
using sr::StoredSettings;

// A store shaped like a played game: a few hundred keys of all three types.
void fill(StoredSettings& s) {
    for (int n = 0; n < 100; ++n) {
        s.setFloat("RampPosX" + std::to_string(n), static_cast<float>(n));
        s.setInt("SalePrice" + std::to_string(n), n * 1000);
        s.setString("Name" + std::to_string(n), "Showroom number " + std::to_string(n));
    }
    s.setInt("COINS", 52500);
}

// A store file in `dir` filled as above and committed.
std::unique_ptr<StoredSettings> committedFile(const fs::path& dir) {
    auto s = StoredSettings::openFile(dir / "settings.db");
    fill(*s);
    s->commit();
    return s;
}

// An in-memory store filled as above.
std::unique_ptr<StoredSettings> filledInMemory() {
    auto s = StoredSettings::inMemory();
    fill(*s);
    return s;
}

// Failure lines would go to stderr in the middle of the report; a clean run logs nothing anyway.
const bool quietLog = (sr::Log::setStderr(false), true);

struct TempDir {
    TempDir() {
        char tmpl[] = "/tmp/sr-bench-store-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

void BM_ReadInt(benchmark::State& state) {
    auto s = filledInMemory();
    for (auto _ : state) benchmark::DoNotOptimize(s->getInt("COINS", 0));
}
BENCHMARK(BM_ReadInt);

void BM_ReadFloatFormedKey(benchmark::State& state) {
    auto s = filledInMemory();
    const std::string key = "RampPosX" + std::to_string(42);
    for (auto _ : state) benchmark::DoNotOptimize(s->getFloat(key, 0.0f));
}
BENCHMARK(BM_ReadFloatFormedKey);

void BM_ReadString(benchmark::State& state) {
    auto s = filledInMemory();
    for (auto _ : state) benchmark::DoNotOptimize(s->getString("Name42", ""));
}
BENCHMARK(BM_ReadString);

void BM_ReadAbsent(benchmark::State& state) {
    auto s = filledInMemory();
    for (auto _ : state) benchmark::DoNotOptimize(s->getInt("Tut_NotThere", 1));
}
BENCHMARK(BM_ReadAbsent);

void BM_CommitNothingPending(benchmark::State& state) {
    TempDir dir;
    auto s = committedFile(dir.path);
    for (auto _ : state) s->commit();
}
BENCHMARK(BM_CommitNothingPending);

// One frame: `range(0)` writes, then the end-of-frame commit to a file on /tmp
// (write-ahead log, synchronous=FULL). Reports the median and the 99th percentile.
void BM_FrameCommit(benchmark::State& state) {
    TempDir dir;
    auto s = committedFile(dir.path);
    const int writes = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int n = 0; n < writes; ++n) keys.push_back("Key" + std::to_string(n));
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < writes; ++n) {
            if (n % 3 == 0)
                s->setInt(keys[n], frame + n);
            else if (n % 3 == 1)
                s->setFloat(keys[n], static_cast<float>(frame) * 0.5f);
            else
                s->setString(keys[n], "value " + std::to_string(frame));
        }
        s->commit();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (s->hasPending()) state.SkipWithError("commit failed");
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_FrameCommit)->Arg(1)->Arg(100)->Iterations(3000)->Unit(benchmark::kMillisecond);

// A save of 400 ramps (every per-ramp key the game stores) and a long showroom name, as the
// game leaves it on disk.
void fill400Ramps(const fs::path& db) {
    auto s = StoredSettings::openFile(db);
    for (int r = 0; r < 400; ++r) {
        const std::string n = std::to_string(r);
        for (const char* k : {"RampPosX", "RampPosY", "RampPosZ", "SalePrice", "OfferPrice"})
            s->setFloat(k + n, static_cast<float>(r) * 1.5f);
        s->setInt("CurrentRampVeicle" + n, r % 13);
        s->setInt("AutoSale" + n, r % 2);
    }
    s->setInt("RampNumber", 400);
    s->setInt("COINS", 777777);
    s->setString("SHOWROOM_NAME", "Ann's Cars");
    s->commit();
}

// Opening the save at start: the file checks (SQLite's full integrity check among them), the
// schema check and loading every row.
void BM_OpenSave400Ramps(benchmark::State& state) {
    TempDir dir;
    const fs::path db = dir.path / "settings.db";
    fill400Ramps(db);
    for (auto _ : state) {
        auto s = StoredSettings::openFile(db);
        if (s->setAsideHappened() || s->getInt("RampNumber", 0) != 400)
            state.SkipWithError("save not loaded");
    }
    state.counters["file_kB"] = static_cast<double>(fs::file_size(db)) / 1024.0;
}
BENCHMARK(BM_OpenSave400Ramps)->Unit(benchmark::kMillisecond);

// The check alone, full and quick, on the same save.
void checkOnly(benchmark::State& state, const char* pragma) {
    TempDir dir;
    const fs::path db = dir.path / "settings.db";
    fill400Ramps(db);
    for (auto _ : state) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
}
void BM_IntegrityCheck400Ramps(benchmark::State& state) {
    checkOnly(state, "PRAGMA integrity_check");
}
void BM_QuickCheck400Ramps(benchmark::State& state) {
    checkOnly(state, "PRAGMA quick_check");
}
BENCHMARK(BM_IntegrityCheck400Ramps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickCheck400Ramps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
