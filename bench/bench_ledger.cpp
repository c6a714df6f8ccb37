// The ledger's costs: a headless gameplay frame that books a sale against one that does not
// (alternating frames of one run, so the machine's load falls on both alike), and starting the
// game on a save with a day of play in its ledger against a fresh one (alternating too).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "FrameTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/store/StoredSettings.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"
#include "game/State/Ledger.h"
#include "game/scenes/GameScenes.h"

namespace {
namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        char tmpl[] = "/tmp/sr-bench-ledger-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

const bool quietLog = (sr::Log::setStderr(false), sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork), true);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Frames of the gameplay scene on a save file (so every frame's changes are committed as in
// play). Even frames change a stored value the way any frame of play may; odd frames also book a
// sale into the balance. Reports both medians and their ratio.
void BM_FrameBookingASale(benchmark::State& state) {
    TempDir dir;
    auto store = sr::StoredSettings::openFile(dir.path / "settings.db");
    sr::StoredSettings::setCurrent(store.get());
    {
        sr::Engine engine;
        game::registerGameScenes(engine);
        game::startRun(engine, "GamePlay");
        for (int i = 0; i < 120; ++i) engine.step(1.0 / 60);
        AppDataManager& data = *AppDataManager::Instance;
        std::vector<double> plain, sale;
        int n = 0;
        for (auto _ : state) {
            const double t0 = cpuSeconds();
            store->setInt("BenchFrame", n);
            if (n % 2) data.addCoins(5000 + n % 100, MoneyKind::Sale, {.ramp = 0, .vehicle = 3, .price = 5200, .cost = 4000});
            engine.step(1.0 / 60);
            (n % 2 ? sale : plain).push_back(cpuSeconds() - t0);
            ++n;
        }
        state.counters["plain_us"] = median(plain) * 1e6;
        state.counters["sale_us"] = median(sale) * 1e6;
        state.counters["ratio"] = median(sale) / median(plain);
        state.counters["ledger_rows"] = static_cast<double>(store->ledger().size());
    }
    sr::StoredSettings::setCurrent(nullptr);
}
BENCHMARK(BM_FrameBookingASale)->Unit(benchmark::kMicrosecond)->Iterations(4000);

// A save with a day of play in its ledger: 520 changes an hour (what the bot books), folded as
// the game folds them.
fs::path dayOfPlay(const fs::path& dir) {
    fs::create_directories(dir);
    auto store = sr::StoredSettings::openFile(dir / "settings.db");
    std::int64_t balance = 50000;
    for (int n = 0; n < 24 * 520; ++n) {
        sr::StoredSettings::LedgerRow r;
        const bool sale = n % 2 == 1;
        r.kind = n == 0 ? "opening" : sale ? "sale" : "vehicle";
        r.amount = n == 0 ? 0 : sale ? 5000 + n % 300 : -4000;
        balance += r.amount;
        r.balance = balance;
        r.at = n * (3600.0 / 520);
        r.day = static_cast<std::int64_t>(r.at / Ledger::kDaySeconds);
        if (sale) r.ramp = n % 7, r.vehicle = n % 13, r.price = 5400, r.cost = 4000;
        store->appendLedger(r);
        Ledger::foldIfLong(*store);
        if (n % 500 == 0) store->commit();
    }
    store->setInt("COINS", static_cast<int>(balance));
    store->commit();
    return dir / "settings.db";
}

// Process start as far as the game goes: open the save, start the run, its first frames.
double startUp(const fs::path& file) {
    const double t0 = cpuSeconds();
    auto store = sr::StoredSettings::openFile(file);
    sr::StoredSettings::setCurrent(store.get());
    {
        sr::Engine engine;
        game::registerGameScenes(engine);
        game::startRun(engine, "MainMenu");
        engine.step(1.0 / 60);
    }
    sr::StoredSettings::setCurrent(nullptr);
    return cpuSeconds() - t0;
}

void BM_StartWithADayOfLedger(benchmark::State& state) {
    TempDir dir;
    const fs::path day = dayOfPlay(dir.path / "day");
    const fs::path fresh = dir.path / "fresh" / "settings.db";
    std::vector<double> withDay, withFresh;
    for (auto _ : state) {
        fs::remove_all(fresh.parent_path());
        fs::create_directories(fresh.parent_path());
        withFresh.push_back(startUp(fresh));
        withDay.push_back(startUp(day));
    }
    state.counters["fresh_ms"] = median(withFresh) * 1e3;
    state.counters["day_ms"] = median(withDay) * 1e3;
    state.counters["ratio"] = median(withDay) / median(withFresh);
    state.counters["save_kb"] = static_cast<double>(fs::file_size(day)) / 1024.0;
}
BENCHMARK(BM_StartWithADayOfLedger)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
