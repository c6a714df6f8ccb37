// The game run headless, changing stored values every frame so that every frame commits, for
// tools/crash-test.sh to kill at random moments. At each start it first checks what the last run
// left: the save opens without being repaired or set aside, SQLite finds it whole, the balance
// equals its ledger, and every value of the last frame it recorded as saved is still there.
//
//   crash_writer --data-dir DIR [--check-only]
//
// Prints one line, "check: ..., lost L, integrity failures F", then plays until killed (exit 0
// after the check with --check-only; exit 2 when the directory cannot be used).
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/store/StoredSettings.h"
#include "game/State/AppDataManager.h"
#include "game/State/Ledger.h"
#include "game/scenes/GameScenes.h"
#include "engine/platform/Input.h"
#include "shell/FrontEnd.h"
#include "shell/Options.h"

namespace {
namespace fs = std::filesystem;
using sr::StoredSettings;

// What one stored value looks like in the record: type and value on one line, strings in hex.
std::string encode(const StoredSettings::Entry& e) {
    std::ostringstream out;
    switch (e.type) {
        case StoredSettings::Type::Int:
            out << "int " << e.i;
            break;
        case StoredSettings::Type::Float: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "float %a", static_cast<double>(e.f));
            out << buf;
            break;
        }
        case StoredSettings::Type::String:
            out << "string ";
            for (unsigned char c : e.s) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", c);
                out << hex;
            }
            break;
    }
    return out.str();
}

std::map<std::string, std::string> snapshot(const StoredSettings& s) {
    std::map<std::string, std::string> out;
    for (const auto& e : s.entries()) out[e.key] = encode(e);
    return out;
}

// Every value of frame n is a function of n, so a save can be checked against the frame it holds.
void churn(StoredSettings& s, int n) {
    s.setInt("crash.frame", n);
    for (int k = 0; k < 8; ++k) s.setInt("crash.i" + std::to_string(k), n * (k + 1));
    s.setFloat("crash.f", static_cast<float>(n) * 0.25f);
    // Grows and shrinks across overflow pages.
    s.setString("crash.s",
                std::string(static_cast<size_t>((n * 131) % 7000), static_cast<char>('a' + n % 26)));
    // And now and then a new key, so the file grows too.
    if (n % 97 == 0) s.setInt("crash.k" + std::to_string(n / 97), n);
}

std::map<std::string, std::string> churnedValues(int n) {
    auto s = StoredSettings::inMemory();
    churn(*s, n);
    auto values = snapshot(*s);
    values.erase("crash.k" + std::to_string(n / 97));  // written in its frame only, checked from the record
    return values;
}

std::map<std::string, std::string> readRecord(const fs::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    std::string key, value;
    while (std::getline(in, key, '\t') && std::getline(in, value)) out[key] = value;
    return out;
}

void writeRecord(const fs::path& file, const std::map<std::string, std::string>& values) {
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [k, v] : values) out << k << '\t' << v << '\n';
    }
    fs::rename(temp, file);  // whole or not at all when the kill comes
}

std::string integrity(const fs::path& db) {
    sqlite3* raw = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return result;
}

int intOf(const std::string& encoded) {
    return encoded.starts_with("int ") ? std::atoi(encoded.c_str() + 4) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data-dir" && i + 1 < argc)
            dataDir = argv[++i];
        else if (a == "--check-only")
            checkOnly = true;
        else {
            std::fprintf(stderr, "usage: crash_writer --data-dir DIR [--check-only]\n");
            return 2;
        }
    }
    sr::Log::setStderr(false);
    std::string error;
    const fs::path dir = dataDir;
    sr::DataDirectory lock;
    if (dataDir.empty() || !sr::DataDirectory::ensure(dir, error) || !lock.lock(dir, error)) {
        std::fprintf(stderr, "crash_writer: %s\n", error.c_str());
        return 2;
    }
    const fs::path db = dir / "settings.db", recordFile = dir / "saved-frame";

    // The check of what the killed run left behind.
    const auto record = readRecord(recordFile);
    auto store = StoredSettings::openFile(db);
    StoredSettings::setCurrent(store.get());
    int integrityFailures = 0, lost = 0;
    if (store->setAsideHappened()) {
        ++integrityFailures;
        std::fprintf(stderr, "integrity: the save was %s: %s\n", store->repaired() ? "repaired" : "set aside",
                     store->setAsideName().c_str());
    }
    // The balance and its book are written in one transaction: they agree after any kill.
    if (const std::string broken = Ledger::imbalance(*store); !broken.empty()) {
        ++integrityFailures;
        std::fprintf(stderr, "integrity: %s\n", broken.c_str());
    }
    if (const std::string check = integrity(db); check != "ok") {
        ++integrityFailures;
        std::fprintf(stderr, "integrity: %s\n", check.c_str());
    }
    const auto now = snapshot(*store);
    const int recorded = record.count("crash.frame") ? intOf(record.at("crash.frame")) : -1;
    const int stored = now.count("crash.frame") ? intOf(now.at("crash.frame")) : -1;
    if (stored < recorded) {
        ++lost;
        std::fprintf(stderr, "lost: frame %d was saved, the file holds frame %d\n", recorded, stored);
    }
    // The stored frame is whole: all its values or none.
    if (stored >= 0) {
        for (const auto& [k, v] : churnedValues(stored)) {
            auto it = now.find(k);
            if (it == now.end() || it->second != v) {
                ++lost;
                std::fprintf(stderr, "lost: %s of frame %d\n", k.c_str(), stored);
            }
        }
    }
    // Everything else the record showed is still stored (the frame after it may only add).
    for (const auto& [k, v] : record) {
        if (k.starts_with("crash.") && !k.starts_with("crash.k")) continue;
        auto it = now.find(k);
        if (it == now.end() || (stored == recorded && it->second != v)) {
            ++lost;
            std::fprintf(stderr, "lost: %s\n", k.c_str());
        }
    }
    std::printf("check: frame %d stored, frame %d recorded, %zu values, lost %d, integrity failures %d\n",
                stored, recorded, record.size(), lost, integrityFailures);
    std::fflush(stdout);
    if (checkOnly) {
        StoredSettings::setCurrent(nullptr);
        return 0;
    }

    sr::Random::seed(1);
    sr::Engine engine;
    sr::app::ProgramOptions options;
    options.headless = true;
    sr::app::applyPlatformOptions(options);
    game::registerGameScenes(engine);
    if (!game::startRun(engine, "GamePlay")) return 2;
    for (int n = stored + 1;; ++n) {
        sr::Input::beginFrame();
        churn(*store, n);
        // Money moves every frame too, so that kills fall between balance and book if they can.
        if (AppDataManager* data = AppDataManager::Instance.get())
            data->addCoins(n % 3 == 0 ? -(n % 1000) : n % 700, MoneyKind::DevelopmentGrant);
        engine.step(1.0 / 60);  // ends with the frame's commit
        if (!store->hasPending()) writeRecord(recordFile, snapshot(*store));
    }
}
