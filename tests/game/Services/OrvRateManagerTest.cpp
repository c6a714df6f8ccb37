/*
 * Checks that a rating request opens the pop-up over the current panel, passes it the application
 * identifier, and copes with a scene that has no pop-up. Each test builds a small scene with a
 * canvas, a first screen and a navigator, runs a frame, and then calls the rate manager through
 * its Instance. The last test loads the same scene twice to show that the first manager stays and
 * works with the navigator of the newer scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreen.h"
#include "game/Screens/Utility/Screen_RatingPopUp.h"
#include "game/Services/OrvRateManager.h"
#include "game/Services/ServicesFixture.h"
#include "game/scenes/ServicesSetup.h"

namespace services_test {
namespace {

class OrvRateManagerTest : public ServicesTest {
protected:
    // Builds the whole scene; without the pop-up, popUp stays null and Win is the only panel the
    // navigator can find. Each call overwrites win and popUp, so after a reload they point into
    // the latest scene.
    void build(bool withPopUp) {
        sr::BuildScope scope;
        auto* canvas = sr::SceneObject::create("Canvas");
        canvas->add<sr::Canvas>();
        win = sr::SceneObject::create("Win", canvas);
        auto* s = win->add<OrvScreen>();
        s->screenName = OrvScreenName::Win;
        s->firstScreen = true;
        if (withPopUp) {
            auto* p = sr::SceneObject::create("RatingPopUp", canvas);
            auto* ps = p->add<OrvScreen>();
            ps->screenName = OrvScreenName::RatingPopUp;
            ps->fullScreen = false;
            popUp = p->add<Screen_RatingPopUp>();
        }
        sr::SceneObject::create("GUIManager")->add<GUIManager>();
        game::addRunWideServices();  // the rate manager as the main menu makes it
    }
    sr::SceneObject* win = nullptr;
    Screen_RatingPopUp* popUp = nullptr;
};

TEST_F(OrvRateManagerTest, OpensThePopUpAboveTheCurrentPanelAndHandsItTheIdentifier) {
    build(true);
    // The frame lets the navigator put the first screen on its stack, so the pop-up becomes the
    // second entry.
    frames(1);
    sr::Application::setIdentifier("com.example.showroom");
    OrvRateManager::Instance->RateGame();
    GUIManager& gui = *GUIManager::Instance;
    ASSERT_EQ(gui.navPanel.size(), 2u);
    EXPECT_EQ(gui.CURRENTSCREENNAME(), OrvScreenName::RatingPopUp);
    EXPECT_TRUE(win->activeSelf()) << "the pop-up is an overlay";
    EXPECT_EQ(popUp->bundleID, "com.example.showroom");

    // Asked again while it is showing: no second entry, Show reaches the panel that shows.
    sr::Application::setIdentifier("com.example.other");
    // The identifier was changed just before, so the new value can only reach the pop-up through
    // this second call.
    OrvRateManager::Instance->RateGame();
    EXPECT_EQ(gui.navPanel.size(), 2u);
    EXPECT_EQ(popUp->bundleID, "com.example.other");
}

TEST_F(OrvRateManagerTest, WithoutAPopUpInTheSceneNothingOpens) {
    build(false);
    frames(1);
    OrvRateManager::Instance->RateGame();
    // The one entry is Win, so the failed request left the stack as it was.
    EXPECT_EQ(GUIManager::Instance->navPanel.size(), 1u);
    EXPECT_TRUE(sr::Log::contains("no panel RatingPopUp"));
}

TEST_F(OrvRateManagerTest, SurvivesSceneChangesAndACopyRemovesItself) {
    // The scene's builder adds a rate manager on every load, so the second load produces a copy
    // beside the kept one.
    engine->scenes().registerScene("MainMenu", [this] { build(true); });
    engine->scenes().load("MainMenu");
    frames(1);
    OrvRateManager* first = OrvRateManager::Instance.get();
    ASSERT_NE(first, nullptr);
    engine->scenes().load("MainMenu");
    frames(2);
    // Comparing addresses shows that the older manager survived; the count alone would also pass
    // if the copy had replaced it.
    EXPECT_EQ(OrvRateManager::Instance.get(), first);
    EXPECT_EQ(sr::Scene::current().findComponents<OrvRateManager>(true).size(), 1u);
    // The new scene's navigator serves the kept manager.
    OrvRateManager::Instance->RateGame();
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), OrvScreenName::RatingPopUp);
}

}  // namespace
}  // namespace services_test
