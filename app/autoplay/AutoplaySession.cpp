#include "autoplay/AutoplaySession.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/store/StoredSettings.h"
#include "game/State/Ledger.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/ShowroomName.h"
#include "game/State/StoredRamp.h"
#include "game/State/AppDataManager.h"

namespace sr::app {
namespace {

std::int64_t storedCoins() {
    if (auto* data = AppDataManager::Instance.get()) return data->COINS();
    return StoredSettings::current().getInt("COINS", 50000);
}

}  // namespace

// Members are initialised in the order they are declared, so hooks_ must stay declared after bot_
// and invariants_: its move empties the argument they read.
AutoplaySession::AutoplaySession(const ProgramOptions& options, GameHooks hooks, std::FILE* lines)
    : seed_(options.seed),
      bot_(hooks, options.seed),
      invariants_(hooks),
      report_(lines, options.autoplayReport),
      hooks_(std::move(hooks)) {
    if (!options.autoplayReport.empty() && !report_.csvOpen())
        Log::write("autoplay: cannot write the report " + options.autoplayReport);
}

std::optional<int> AutoplaySession::frame() {
    // The invariants' play time counts from the first frame, whereas the figures use the clock's
    // own reading, which may already be past zero.
    if (started_ < 0) started_ = Time::realtime();
    ++frames_;
    bot_.frame();
    // Runs after the bot, so what it did this frame is counted, and before the check, so the
    // figures include a frame that breaks a rule.
    observe();
    const std::string broken = invariants_.check(Time::realtime() - started_);
    if (!broken.empty()) {
        std::fprintf(stderr, "autoplay: invariant broken at frame %lld (seed %llu, state %s): %s\n",
                     static_cast<long long>(frames_), static_cast<unsigned long long>(seed_),
                     AutoplayBot::stateName(bot_.state()), broken.c_str());
        return 1;
    }
    report_.frame(figures_);
    return std::nullopt;
}

void AutoplaySession::observe() {
    StoredSettings& store = StoredSettings::current();
    AutoplayFigures& f = figures_;
    f.gameSeconds = Time::realtime();
    f.coins = storedCoins();
    if (f.startCoins < 0) {
        f.startCoins = f.coins;
        f.memoryMb = AutoplayReport::residentMb();
        f.peakMemoryMb = AutoplayReport::peakMb();
    }
    f.ramps = store.getInt("RampNumber", 0);
    f.showroomBought = store.getInt("SHOWROOM_PurchasedId", 0) == 1;
    // The summary only when a change was booked since the last look.
    const std::int64_t lastId = store.ledger().empty() ? 0 : store.ledger().back().id;
    if (auto* data = AppDataManager::Instance.get(); data && (lastId != summarisedId_ || f.ledger.empty())) {
        summarisedId_ = lastId;
        const LedgerSummary book = data->ledger.summary();
        f.ledger = Ledger::describe(book);
        f.ledgerBalance = book.balanceOverTime.empty() ? book.balance : book.balanceOverTime.back().balance;
    }
    f.offersAccepted = bot_.offersAccepted();
    f.offersRejected = bot_.offersRejected();

    // A sale empties the ramp's asking price, by the accept button or by auto-sale alike. The
    // ramps are the ones the game built, not the stored count, which a damaged save may inflate.
    for (const RampHandler* r : Scene::current().findComponents<RampHandler>(true)) {
        const float now = StoredRamp(r->RampID).salePrice();
        float& before = salePrices_[r->RampID];
        if (before > 0 && now <= 0) ++f.vehiclesSold;
        before = now;
    }

    std::string panel;
    if (hooks_.navigatorStack)
        if (auto stack = hooks_.navigatorStack(); stack && !stack->empty()) panel = stack->back();
    const bool win = panel == "Win";
    if (win && !onWin_) ++f.levelsWon;
    onWin_ = win;

    if (auto sim = std::dynamic_pointer_cast<ads::SimulatedAdNetwork>(ads::MobileAds::network())) {
        const auto& records = sim->records();
        for (; adRecords_ < records.size(); ++adRecords_)
            if (records[adRecords_].event == "show" && (records[adRecords_].kind == ads::AdKind::Rewarded ||
                                                         records[adRecords_].kind == ads::AdKind::Interstitial))
                ++f.adsShown;
    }

    readLog();
    if (f.gameSeconds >= nextTrim_) {
        nextTrim_ += 60;
        f.memoryMb = AutoplayReport::residentMb();
        f.peakMemoryMb = AutoplayReport::peakMb();
        // Nothing reads the in-memory log, the silent sound records or the ad network's records
        // in an autoplay run (the ads are counted above); kept, they grow with every hour played.
        Log::clear();
        logRead_ = 0;
        if (auto sim = std::dynamic_pointer_cast<ads::SimulatedAdNetwork>(ads::MobileAds::network())) {
            sim->clearRecords();
            adRecords_ = 0;
        }
        if (Engine::exists())
            if (auto* audio = Engine::current().findSystem<AudioSystem>())
                if (auto* silent = dynamic_cast<SilentAudioBackend*>(&audio->backend())) silent->clearRecords();
    }
}

// The game's records of clients that cannot get to their ramp are info lines, off the terminal:
// the session counts them for the summary.
void AutoplaySession::readLog() {
    static constexpr std::string_view kGaveUp = "Client gave up on ", kUnreachable = "No client can reach ";
    const auto& lines = Log::lines();
    if (logRead_ > lines.size()) logRead_ = 0;  // cleared by someone else
    for (; logRead_ < lines.size(); ++logRead_) {
        const std::string& text = lines[logRead_].text;
        if (text.starts_with(kGaveUp)) ++figures_.clientsGaveUp;
        if (text.starts_with(kUnreachable) && unreachable_.insert(text.substr(kUnreachable.size())).second) {
            figures_.unreachableRamps.clear();
            for (const std::string& ramp : unreachable_)
                figures_.unreachableRamps += (figures_.unreachableRamps.empty() ? "" : " ") + ramp;
        }
    }
}

void AutoplaySession::finish() {
    if (finished_) return;
    finished_ = true;
    figures_.memoryMb = AutoplayReport::residentMb();
    figures_.peakMemoryMb = AutoplayReport::peakMb();
    // Only the summary names the showroom, as its sign shows it: read once, not every frame (a
    // hand-edited name can be megabytes long).
    figures_.showroomName = ShowroomName::Shown();
    report_.summary(figures_, seed_);

}

}  // namespace sr::app
