#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/Ads/AdsImplement.h"
#include "game/Ads/AdsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreenName.h"

namespace menu_test {

// An ad network that serves at once and writes down, in order, what the mediator asked of it.
class RecordingAds : public AdsImplement {
public:
    std::vector<std::string> calls;
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowRectangle() override { calls.push_back("ShowRectangle"); }
    void HideRectangle() override { calls.push_back("HideRectangle"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowRewarded() override { calls.push_back("ShowRewarded"); }
    bool wantsFrame() const override { return false; }
};

// The real scenes, started as the program starts them, with the mediator's ads served by a
// RecordingAds: banner and rectangle ready, and an interstitial ready whenever one is asked for.
class MenuTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sr::Application::setHeadless(true);  // addresses are recorded, not handed to a browser
    }
    void startScene(const std::string& scene) {
        start(scene);
        {
            sr::BuildScope build;
            recorder = sr::SceneObject::create("RecordingAds")->add<RecordingAds>();
            recorder->object()->keepAcrossScenes();
        }
        serveAds();
    }
    // After a scene change the mediator is the same, but make sure the recorder still serves.
    void serveAds() {
        AdsManager& ads = *AdsManager::Instance;
        ads.bannerReadyImplement = recorder;
        ads.rectangleImplement = recorder;
        armInterstitial();
        recorder->calls.clear();
    }
    void armInterstitial() {
        AdsManager& ads = *AdsManager::Instance;
        ads.interstitialQueue.assign(4, sr::Ref<AdsImplement>(recorder));
        ads.timeInterstitialShown = -1;
    }
    void armRewarded() { AdsManager::Instance->rewardedQueue.emplace_back(recorder); }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(recorder->calls.begin(), recorder->calls.end(), call));
    }

    static void press(std::string_view path) {
        sr::SceneObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->get<sr::Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->press()) << path << " is not pressable";
    }
    static OrvScreenName current() { return GUIManager::Instance->CURRENTSCREENNAME(); }
    // One press of a key, read by the frame it falls in, and its release in the next.
    void tapKey(sr::Key key) {
        sr::Input::beginFrame();
        sr::Input::setKey(key, true);
        frames(1);
        sr::Input::beginFrame();
        sr::Input::setKey(key, false);
        frames(1);
    }
    static std::size_t stackSize() { return GUIManager::Instance->navPanel.size(); }
    static int impacts(sr::HapticKind kind) {
        const auto& recs = sr::Haptics::records();
        return static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](auto& r) { return r.kind == kind; }));
    }
    static int mediumImpacts() { return impacts(sr::HapticKind::MediumImpact); }

    RecordingAds* recorder = nullptr;
};

}  // namespace menu_test
