#include "autoplay/DemoMode.h"

#include "autoplay/AutoplaySession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/StoredSettings.h"
#include "game/State/DesktopPreferences.h"

namespace sr::app {

DemoMode::DemoMode(const ProgramOptions& options, GameHooks hooks) : options_(options), hooks_(std::move(hooks)) {
    // The demo writes no report; its figures are not a run's.
    options_.autoplayReport.clear();
}

DemoMode::~DemoMode() {
    if (running()) handBack();
}

void DemoMode::frame(bool playerActed) {
    const double now = Time::realtime();
    if (running()) {
        if (playerActed) {
            handBack();
            idleSince_ = now;
            return;
        }
        // A broken invariant ends the demo as a hand-back would; the desktop has no one to tell.
        if (session_->frame()) handBack();
        return;
    }
    // Only the main menu's own panel, untouched, counts as idle.
    std::optional<std::vector<std::string>> stack;
    if (hooks_.navigatorStack) stack = hooks_.navigatorStack();
    const bool onMenu = Scene::current().name() == "MainMenu" && !SceneManager::current().loadPending() && stack &&
                        !stack->empty() && stack->back() == "Main";
    if (playerActed || !onMenu) {
        idleSince_ = -1;
        return;
    }
    if (idleSince_ < 0) idleSince_ = now;
    if (now - idleSince_ >= kIdleSeconds) start();
}

void DemoMode::start() {
    playerStore_ = &StoredSettings::current();
    playerStore_->commit();
    demoStore_ = StoredSettings::inMemory();
    StoredSettings::setCurrent(demoStore_.get());
    // The menu is built again from the demo's fresh save, and the bot starts there.
    SceneManager::current().load("MainMenu");
    session_ = std::make_unique<AutoplaySession>(options_, hooks_, nullptr);
}

void DemoMode::handBack() {
    session_.reset();
    if (hooks_.setWalkInput) hooks_.setWalkInput({0, 0});
    StoredSettings::setCurrent(playerStore_);
    demoStore_.reset();
    // The demo may have left the game paused or a panel's slow motion on.
    Time::setTimeScale(1);
    AudioSystem::current().setPaused(false);
    DesktopPreferences::applyStored();
    SceneManager::current().load("MainMenu");
}

}  // namespace sr::app
