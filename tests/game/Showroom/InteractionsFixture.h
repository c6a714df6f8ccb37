#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/physics/Volume.h"
#include "engine/platform/Haptics.h"
#include "engine/ads/MobileAds.h"
#include "support/ScriptedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Ads/AdsImplement.h"
#include "game/Ads/AdsManager.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreen.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"
#include "game/scenes/GamePlayScene.h"

namespace interactions_test {

// An ad network that serves whatever it is asked for and counts what it showed.
class FakeAds : public AdsImplement {
public:
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int bannersShown = 0;
    int rectanglesHidden = 0;
    void ShowInterstitial() override { ++interstitialsShown; }
    void ShowRewarded() override { ++rewardedShown; }
    void ShowBanner() override { ++bannersShown; }
    void HideRectangle() override { ++rectanglesHidden; }
};

// Where the player is touched by no zone: the forecourt, off the walkway.
inline constexpr glm::vec3 kAway{12, 0, -8};

// The gameplay scene as the game builds it from the seeded store, with its own top bar (the HUD
// hides it while shown) and FakeAds as the mediator's only network; the SDK's own
// network loads nothing unless told. The player starts away from every zone.
class ShowroomSceneTest : public game_test::GameTest {
protected:
    void build() {
        sr::ads::MobileAds::setNetwork(std::make_shared<sr::ads::ScriptedAdNetwork>());
        start("GamePlay", [this] { useFakeAds(); });
        gm = GameManager::Instance.get();
        hud = Screen_GameplayHUD::Instance.get();
        gui = GUIManager::Instance.get();
        data = AppDataManager::Instance.get();
        ASSERT_TRUE(gm && hud && gui && data);
        hudPanel = hud->object();
        topBar = find("TopBar");
        player = gm->fpsPlayer.get();
        playerInput = player->get<sr::FirstPersonInput>();
        player->transform().setPosition(kAway);
        frames(1);
    }

    void seconds(double s, double dt = 1.0 / 60) { frames(static_cast<int>(s / dt + 0.5), dt); }

    // A body that is not the player (a client).
    sr::SceneObject* makeClient(glm::vec3 pos) {
        auto* o = sr::SceneObject::create("Client");
        o->transform().setPosition(pos);
        auto* v = o->add<sr::Volume>(glm::vec3(0.6f, 1.8f, 0.6f));
        v->navObstacle = false;
        return o;
    }
    // The floor point under the middle of a zone's trigger box.
    static glm::vec3 spotOf(const sr::SceneObject* zone) {
        glm::vec3 p = zone->transform().position();
        for (const auto& c : zone->components())
            if (auto* v = dynamic_cast<const sr::Volume*>(c.get()); v && v->isTrigger)
                p += zone->transform().rotation() * v->center;
        return {p.x, 0, p.z};
    }

    // Moves a body and lets the physics steps report what it touches now.
    void moveTo(sr::SceneObject* body, glm::vec3 pos) {
        body->transform().setPosition(pos);
        frames(2);
    }

    bool active(const sr::Ref<sr::Button>& b) const { return b && b->object()->activeInScene(); }
    bool active(const sr::Ref<sr::Image>& i) const { return i && i->object()->activeInScene(); }
    bool active(const sr::Ref<sr::SceneObject>& o) const { return o && o->activeInScene(); }

    // When a sound type played: the plays of any clip the sound table gives that type.
    std::vector<double> soundTimes(SoundType type) const {
        std::set<std::string> clips;
        for (const OrvSound& s : OrvSoundManager::Instance->sounds)
            if (s.type == type)
                for (const auto& c : s.clips) clips.insert(c->name());
        std::vector<double> out;
        for (auto& r : sr::AudioSystem::current().silent()->records())
            if (clips.count(r.clip)) out.push_back(r.realtime);
        return out;
    }
    int sounds(SoundType type) const { return static_cast<int>(soundTimes(type).size()); }
    static int haptics(sr::HapticKind kind) {
        const auto& recs = sr::Haptics::records();
        return static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](auto& r) { return r.kind == kind; }));
    }

    // Lets the next interstitial request be shown at once: an ad is loaded and the mediator's
    // spacing between interstitials does not hold it back.
    void armInterstitial() {
        ads->InterstitialLoaded(fakeAds);
        ads->timeInterstitialShown = -1;
    }
    void armRewarded() { ads->RewardedLoaded(fakeAds); }

    sr::SceneObject* panel(OrvScreenName name) const {
        for (const auto& p : gui->panels)
            if (const OrvScreen* s = p ? p->get<OrvScreen>() : nullptr; s && s->screenName == name) return p.get();
        return nullptr;
    }
    OrvScreenName currentScreen() const { return gui->CURRENTSCREENNAME(); }

    GameManager* gm = nullptr;
    Screen_GameplayHUD* hud = nullptr;
    GUIManager* gui = nullptr;
    AdsManager* ads = nullptr;
    FakeAds* fakeAds = nullptr;
    AppDataManager* data = nullptr;
    sr::SceneObject* hudPanel = nullptr;
    sr::SceneObject* topBar = nullptr;
    sr::SceneObject* player = nullptr;
    sr::FirstPersonInput* playerInput = nullptr;

private:
    // Before the scene is built, so that the HUD's first show already asks FakeAds.
    void useFakeAds() {
        ads = AdsManager::Instance.get();
        fakeAds = ads->object()->add<FakeAds>();
        for (auto* list : {&ads->bannerImplements, &ads->interstitialImplements, &ads->rewardedImplements}) {
            list->clear();
            list->emplace_back(fakeAds);
        }
        ads->rectangleImplement = fakeAds;
        ads->bannerReadyImplement = fakeAds;
    }
};

}  // namespace interactions_test
