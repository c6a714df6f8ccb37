/*
 * Builds the object that carries the ad mediator and its network adapter, and fills in the
 * adapter's ids and placements for Android and iOS. In development builds it also hangs a canvas
 * of test buttons below that object. Those buttons hold checked references to their targets and
 * look them up at each press, so a press after the target is gone does nothing.
 */
#include "game/scenes/AdsSetup.h"

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Ads/AdmobImplementation.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/TestAds.h"

namespace game {
namespace {

// Ids of no real account: the simulated network serves any id, a real one would serve nothing.
void configure(AdmobImplementation& admob) {
    using sr::ads::AdPosition;
    admob.appIdAndroid = "fake-app-android-showroom~0000000000";
    admob.bannerIdAndroid = "fake-banner-android-showroom/0000000001";
    admob.bannerPositionAndroid = AdPosition::Bottom;
    admob.bannerTypeAndroid = BannerType::Adaptive;
    admob.rectangleIdAndroid = "fake-rectangle-android-showroom/0000000002";
    // In a corner, not the middle: a pop-up keeps most of the window beside it, and its words
    // keep a readable size.
    admob.rectanglePositionAndroid = AdPosition::BottomRight;
    admob.interstitialIdAndroid = "fake-interstitial-android-showroom/0000000003";
    admob.rewardedIdAndroid = "fake-rewarded-android-showroom/0000000004";

    // The iOS fields are separate from the Android ones but use the same placements, so a change
    // of position or banner type has to be made in both blocks.
    admob.appIdIos = "fake-app-ios-showroom~0000000000";
    admob.bannerIdIos = "fake-banner-ios-showroom/0000000011";
    admob.bannerPositionIos = AdPosition::Bottom;
    admob.bannerTypeIos = BannerType::Adaptive;
    admob.rectangleIdIos = "fake-rectangle-ios-showroom/0000000012";
    admob.rectanglePositionIos = AdPosition::BottomRight;
    admob.interstitialIdIos = "fake-interstitial-ios-showroom/0000000013";
    admob.rewardedIdIos = "fake-rewarded-ios-showroom/0000000014";
}

// Makes a button with a caption filling it, as a child of parent. The button is returned so that a
// caller can still adjust it, as the toggle below does with its layout area.
sr::Button* addButton(sr::SceneObject* parent, const std::string& name, const std::string& caption, glm::vec2 position,
                      glm::vec2 size, std::function<void()> action) {
    auto* obj = sr::SceneObject::create(name, parent);
    auto* button = obj->add<sr::Button>();
    button->layout = sr::RectLayout::at({0, 0}, position, size);
    button->normalColor = {0.15f, 0.15f, 0.2f, 0.85f};
    button->cornerRadius = 8.0f;
    button->addListener(std::move(action));
    auto* label = sr::SceneObject::create("Text", obj)->add<sr::TextLabel>(caption);
    label->layout = sr::RectLayout::stretch();
    label->fontSize = 26.0f;
    return button;
}

// A column of buttons at the left edge, folded away behind a small toggle so it does not cover
// the game until a developer asks for it.
void addTestAdsPanel(sr::SceneObject* adsObject) {
    auto* canvasObj = sr::SceneObject::create("TestAdsCanvas", adsObject);
    canvasObj->add<sr::Canvas>()->sortOrder = 100;  // above the game's panels

    auto* panel = sr::SceneObject::create("TestAds", canvasObj);
    auto* test = panel->add<TestAds>();
    auto* background = panel->add<sr::Image>("", glm::vec4{0, 0, 0, 0.5f});
    // The height is eight rows of 70 plus 20, so 580. The last button starts at 500 and ends at
    // 560; a ninth would end at 630, past the background, so the 8 has to follow the number of
    // entries.
    background->layout = sr::RectLayout::at({0, 0.5f}, {20, 0}, {300, 8 * 70 + 20}, {0, 0.5f});
    background->layout.area = sr::LayoutArea::SafeArea;  // its buttons stay clear of the ads they show
    background->cornerRadius = 10.0f;

    // A member function pointer per row lets one loop wire up the whole table; each handler must
    // take no arguments and return nothing.
    struct Entry {
        const char* name;
        const char* caption;
        void (TestAds::*handler)();
    };
    const Entry entries[] = {
        {"Button_ShowBanner", "Show banner", &TestAds::Button_ShowBanner},
        {"Button_HideBanner", "Hide banner", &TestAds::Button_HideBanner},
        {"Button_ShowRectangle", "Show rectangle", &TestAds::Button_ShowRectangle},
        {"Button_HideRectangel", "Hide rectangle", &TestAds::Button_HideRectangel},
        {"Button_ShowInterstitial", "Interstitial", &TestAds::Button_ShowInterstitial},
        {"Button_ShowInterstitial2", "Interstitial again", &TestAds::Button_ShowInterstitial2},
        {"Button_ShowRewarded", "Rewarded video", &TestAds::Button_ShowRewarded},
        {"Button_CompleteRewarded", "Grant reward", &TestAds::Button_CompleteRewarded},
    };
    float y = 10;
    for (const Entry& e : entries) {
        sr::Ref<TestAds> ref(test);
        // Copied out of the row because entries is local to this function and gone by the time a
        // button is pressed; capturing e by reference would dangle.
        auto handler = e.handler;
        addButton(panel, e.name, e.caption, {10, y}, {280, 60}, [ref, handler] {
            if (TestAds* t = ref.get()) (t->*handler)();
        });
        // A button's height of 60 plus a gap of 10.
        y += 70;
    }
    // Starts folded; the toggle below switches it on and off.
    panel->setActive(false);

    sr::Ref<sr::SceneObject> panelRef(panel);
    // The toggle is a child of the canvas, not of the panel: inside the panel it would vanish
    // along with it and could not bring it back.
    addButton(canvasObj, "Button_ToggleTestAds", "Ads", {20, 20}, {90, 50}, [panelRef] {
        if (sr::SceneObject* p = panelRef.get()) p->setActive(!p->activeSelf());
    })->layout.area = sr::LayoutArea::SafeArea;
}

}  // namespace

// Each call creates another AdsManager object, as nothing here looks for an existing one.
void addAdsManager() {
    auto* obj = sr::SceneObject::create("AdsManager");
    obj->add<AdsManager>();
    configure(*obj->add<AdmobImplementation>());
    if (sr::Application::isDevelopmentBuild()) addTestAdsPanel(obj);
}

}  // namespace game
