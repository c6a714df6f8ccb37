/*
 * Checks how GUIManager collects panels from the canvases, which one it shows at the start, and
 * how its stack navPanel changes as panels are opened, closed and hidden. Tests build a small
 * scene by hand inside a BuildScope, and the first frame after it hides the panels and shows the
 * first screen. Panels made by the fixture carry a probe that writes its show and hide calls to
 * one shared journal, so a test can compare their order as a single string. Reading the journal
 * through handlers() also empties it, which is why it is called before an action whose effects are
 * to be seen alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreen.h"

namespace {

// Records the show and hide handlers of a panel, as a panel's own behaviour would see them.
class PanelProbe : public sr::Behaviour {
public:
    PanelProbe(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void onShown() override { journal_->push_back(name_ + ":shown"); }
    void onHidden() override { journal_->push_back(name_ + ":hidden"); }
    bool wantsFrame() const override { return false; }

private:
    // Not owned. It points at the fixture's journal, so entries from different panels fall into
    // one sequence and their relative order can be checked.
    std::vector<std::string>* journal_;
    std::string name_;
};

class GUIManagerTest : public sr::test::EngineTest {
protected:
    sr::SceneObject* canvas(const char* name = "Canvas", sr::SceneObject* parent = nullptr) {
        auto* o = sr::SceneObject::create(name, parent);
        o->add<sr::Canvas>();
        return o;
    }
    // The object is named after its screen unless objectName is given. The override lets a test
    // set the two names apart, since the navigator looks panels up by screen name but compares the
    // current one by object name. The probe logs the object name.
    sr::SceneObject* panel(sr::SceneObject* parent, OrvScreenName screen, bool fullScreen, bool first = false,
                           const char* objectName = nullptr) {
        std::string name = objectName ? objectName : OrvScreenNameText(screen);
        auto* o = sr::SceneObject::create(name, parent);
        auto* s = o->add<OrvScreen>();
        s->screenName = screen;
        s->fullScreen = fullScreen;
        s->firstScreen = first;
        o->add<PanelProbe>(&journal, name);
        return o;
    }
    GUIManager* navigator() { return sr::SceneObject::create("GUIManager")->add<GUIManager>(); }

    // The handlers that ran since the last call, in order.
    std::string handlers() {
        std::string out;
        for (auto& l : journal) out += (out.empty() ? "" : " ") + l;
        journal.clear();
        return out;
    }
    // Lists the stack from bottom to top, so the last name is the current panel. An entry whose
    // object has been destroyed shows as "<gone>" instead of being dereferenced.
    std::vector<std::string> stackNames(const GUIManager& gui) const {
        std::vector<std::string> out;
        for (auto& p : gui.navPanel) out.push_back(p ? p->name() : "<gone>");
        return out;
    }
    // The result follows the order of the arguments, not the order in which panels were shown.
    // Only the panel's own active flag is read.
    std::vector<std::string> shown(std::initializer_list<sr::SceneObject*> panels) const {
        std::vector<std::string> out;
        for (auto* p : panels)
            if (p->activeSelf()) out.push_back(p->name());
        return out;
    }

    std::vector<std::string> journal;
};

TEST_F(GUIManagerTest, CollectsDirectChildrenOfActiveCanvasesInEngineOrder) {
    GUIManager* gui;
    {
        sr::BuildScope build;
        auto* a = canvas("CanvasA");
        panel(a, OrvScreenName::Main, true, true);
        auto* nested = canvas("Nested", a);
        panel(nested, OrvScreenName::Settings, true);
        auto* group = sr::SceneObject::create("Group", a);
        panel(group, OrvScreenName::Pause, true);  // too deep: not a panel of the canvas
        panel(a, OrvScreenName::Store, true);
        // A canvas child without an OrvScreen, which the collection has to pass over.
        sr::SceneObject::create("Decoration", a);
        auto* off = canvas("Hidden");
        panel(off, OrvScreenName::Exit, true);
        off->setActive(false);
        auto* b = canvas("CanvasB");
        panel(b, OrvScreenName::Hud, true);
        gui = navigator();
    }
    std::vector<std::string> names;
    for (auto& p : gui->panels) names.push_back(p->name());
    // CanvasA gives its own children Main and Store first. Settings comes after both, although it
    // was created before Store, because Nested is visited as a canvas in its own right. Pause is
    // missing as a grandchild of its canvas, and Exit because its canvas is inactive.
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "Store", "Settings", "Hud"}));
    // This test runs no frame, so collecting, registering as Instance and setting the frame rate
    // are all done by the time the scope has closed.
    EXPECT_EQ(GUIManager::Instance.get(), gui);
    EXPECT_EQ(sr::Application::targetFrameRate(), 60);
}

TEST_F(GUIManagerTest, StartHidesEveryPanelThenShowsTheFirstScreenOnly) {
    sr::SceneObject *main, *settings, *popup;
    GUIManager* gui;
    {
        sr::BuildScope build;
        auto* c = canvas();
        settings = panel(c, OrvScreenName::Settings, true);
        main = panel(c, OrvScreenName::Main, true, true);
        popup = panel(c, OrvScreenName::RatingPopUp, false, true);  // a second first screen is ignored
        gui = navigator();
    }
    // Drops anything logged while the scene was built, so the next reading covers the first frame
    // alone.
    handlers();
    EXPECT_EQ(shown({main, settings, popup}).size(), 3u) << "nothing happens before the first frame";
    frames(1);
    // Hiding runs over all panels in collection order and includes the first screen itself, so
    // Main gets a hide call before its show call. Settings was created ahead of Main to make that
    // order visible.
    EXPECT_EQ(handlers(), "Settings:hidden Main:hidden RatingPopUp:hidden Main:shown");
    EXPECT_EQ(shown({main, settings, popup}), std::vector<std::string>{"Main"});
    EXPECT_EQ(stackNames(*gui), std::vector<std::string>{"Main"});
    EXPECT_EQ(gui->CURRENTSCREENNAME(), OrvScreenName::Main);
}

// Main (full screen, first), Settings (full screen), Popup (overlay).
class GUIManagerNavigation : public GUIManagerTest {
protected:
    // Leaves every test of this class with Main shown, Main as the only stack entry and an empty
    // journal.
    void SetUp() override {
        GUIManagerTest::SetUp();
        {
            sr::BuildScope build;
            auto* c = canvas();
            main = panel(c, OrvScreenName::Main, true, true);
            settings = panel(c, OrvScreenName::Settings, true);
            popup = panel(c, OrvScreenName::RatingPopUp, false);
            gui = navigator();
        }
        frames(1);
        handlers();
    }
    sr::SceneObject *main = nullptr, *settings = nullptr, *popup = nullptr;
    GUIManager* gui = nullptr;
};

TEST_F(GUIManagerNavigation, AnOverlayKeepsThePanelBeneathVisibleAndBackDoesNotShowItAgain) {
    gui->OpenScreenExplicitly(OrvScreenName::RatingPopUp);
    EXPECT_EQ(handlers(), "RatingPopUp:shown");
    EXPECT_EQ(shown({main, settings, popup}), (std::vector<std::string>{"Main", "RatingPopUp"}));
    EXPECT_EQ(gui->CURRENTPANEL(), popup);

    gui->Back();
    EXPECT_EQ(handlers(), "RatingPopUp:hidden") << "Main was never hidden, so its show handler stays quiet";
    EXPECT_EQ(shown({main, settings, popup}), std::vector<std::string>{"Main"});
    EXPECT_EQ(gui->CURRENTPANEL(), main);
}

TEST_F(GUIManagerNavigation, AFullScreenPanelHidesTheCurrentOneFirstAndBackShowsItAgain) {
    gui->OpenScreenExplicitly(OrvScreenName::Settings);
    EXPECT_EQ(handlers(), "Main:hidden Settings:shown");
    EXPECT_EQ(stackNames(*gui), (std::vector<std::string>{"Main", "Settings"})) << "the hidden panel stays below";

    gui->Back();
    EXPECT_EQ(handlers(), "Settings:hidden Main:shown");
    EXPECT_EQ(shown({main, settings, popup}), std::vector<std::string>{"Main"});
}

TEST_F(GUIManagerNavigation, OpeningTheCurrentPanelChangesNothing) {
    gui->OpenScreenExplicitly(OrvScreenName::Settings);
    handlers();
    // The request matches the top of the stack, so nothing is pushed. A second entry would make
    // the player press Back twice to leave the same panel. Only the top counts: a panel lying
    // lower in the stack can be pushed again, as the HUD is in a later test.
    gui->OpenScreenExplicitly(OrvScreenName::Settings);
    EXPECT_EQ(handlers(), "");
    EXPECT_EQ(stackNames(*gui), (std::vector<std::string>{"Main", "Settings"}));
}

TEST_F(GUIManagerNavigation, BackOnTheLastPanelLeavesNothingShownAndIgnoresRequestsByName) {
    gui->Back();
    EXPECT_EQ(handlers(), "Main:hidden");
    EXPECT_TRUE(gui->navPanel.empty());
    EXPECT_EQ(gui->CURRENTPANEL(), nullptr);
    EXPECT_TRUE(shown({main, settings, popup}).empty());

    // Main has just been removed, so there is no current panel. All three calls return without
    // running a handler, pushing an entry or logging, while OpenScreen with an object, further
    // down, still works from the same state.
    gui->OpenScreenExplicitly(OrvScreenName::Settings);
    gui->Back();
    gui->hideCurrentPanel();
    EXPECT_EQ(handlers(), "");
    EXPECT_TRUE(gui->navPanel.empty());
    EXPECT_FALSE(sr::Log::contains("GUIManager")) << "an empty stack reports nothing";

    // A button wired to a panel object still opens it.
    gui->OpenScreen(settings);
    EXPECT_EQ(handlers(), "Settings:shown");
    EXPECT_EQ(stackNames(*gui), std::vector<std::string>{"Settings"});
}

TEST_F(GUIManagerNavigation, HideCurrentPanelKeepsTheStack) {
    gui->OpenScreenExplicitly(OrvScreenName::RatingPopUp);
    handlers();
    gui->hideCurrentPanel();
    EXPECT_EQ(handlers(), "RatingPopUp:hidden");
    EXPECT_EQ(stackNames(*gui), (std::vector<std::string>{"Main", "RatingPopUp"}));
    // Hiding only switches the panel off. Its entry remains on top, so the current screen name can
    // belong to a panel that is not visible.
    EXPECT_EQ(gui->CURRENTSCREENNAME(), OrvScreenName::RatingPopUp);
}

TEST_F(GUIManagerNavigation, ARequestForAPanelTheSceneLacksOpensNothingAndIsLogged) {
    gui->OpenScreenExplicitly(OrvScreenName::SetVehiclePrice);
    EXPECT_EQ(handlers(), "");
    EXPECT_EQ(stackNames(*gui), std::vector<std::string>{"Main"});
    EXPECT_TRUE(sr::Log::contains("no panel SetVehiclePrice"));

    // A wired object that names no collected panel is refused the same way.
    sr::SceneObject* stray;
    {
        sr::BuildScope build;
        stray = sr::SceneObject::create("Stray");
        // This object lies under no canvas and is made after the panels were collected, so a
        // lookup of Win finds nothing even though the object itself exists.
        stray->add<OrvScreen>()->screenName = OrvScreenName::Win;
    }
    gui->OpenScreen(stray);
    // A null object is accepted and leaves the stack as it was.
    gui->OpenScreen(nullptr);
    EXPECT_EQ(stackNames(*gui), std::vector<std::string>{"Main"});
    EXPECT_TRUE(sr::Log::contains("no panel Win"));
}

TEST_F(GUIManagerTest, APanelTwiceOnTheStackHidesOnBackFromItsUpperEntryAndReturnsWithItsLower) {
    sr::SceneObject *hud, *cash;
    GUIManager* gui;
    {
        sr::BuildScope build;
        auto* c = canvas();
        hud = panel(c, OrvScreenName::Hud, true, true);
        cash = panel(c, OrvScreenName::InsufficientCash, false);
        gui = navigator();
    }
    frames(1);
    gui->OpenScreenExplicitly(OrvScreenName::InsufficientCash);
    // The top entry is the pop-up, so the HUD does not count as current and is pushed a second
    // time. Being full screen, it hides the pop-up; both HUD entries now refer to the same object.
    gui->OpenScreen(hud);  // the pop-up's OK button, while the HUD is still below
    EXPECT_EQ(stackNames(*gui), (std::vector<std::string>{"Hud", "InsufficientCash", "Hud"}));
    EXPECT_EQ(shown({hud, cash}), std::vector<std::string>{"Hud"});
    handlers();

    gui->Back();
    // Removing the upper entry switches the shared HUD object off, although its lower entry is
    // still on the stack. The pop-up had been hidden by the HUD, so it is shown again.
    EXPECT_EQ(handlers(), "Hud:hidden InsufficientCash:shown");
    EXPECT_EQ(shown({hud, cash}), std::vector<std::string>{"InsufficientCash"});

    gui->Back();
    // The lower HUD entry finds its object inactive from the previous Back and shows it.
    // Visibility belongs to the object, not to the stack entry, so Back has to look at the panel's
    // present state. Assuming that an overlay left the panel beneath visible would end with an
    // empty screen here.
    EXPECT_EQ(handlers(), "InsufficientCash:hidden Hud:shown");
    EXPECT_EQ(shown({hud, cash}), std::vector<std::string>{"Hud"});
    EXPECT_EQ(stackNames(*gui), std::vector<std::string>{"Hud"});
}

TEST_F(GUIManagerTest, OfTwoPanelsWithOneScreenNameTheFirstCollectedWins) {
    sr::SceneObject *main, *storeA, *storeB;
    GUIManager* gui;
    {
        sr::BuildScope build;
        auto* c = canvas();
        main = panel(c, OrvScreenName::Main, true, true);
        // Both objects carry the same screen name; different object names keep them from being
        // taken for one another in the checks.
        storeA = panel(c, OrvScreenName::Store, true, false, "StoreA");
        storeB = panel(c, OrvScreenName::Store, true, false, "StoreB");
        gui = navigator();
    }
    frames(1);
    gui->OpenScreenExplicitly(OrvScreenName::Store);
    EXPECT_EQ(gui->CURRENTPANEL(), storeA);
    // Returns to Main first. With StoreA still current, the next call could pass without opening
    // anything.
    gui->Back();
    gui->OpenScreen(storeB);  // pushes the first panel of that name, not the object given
    EXPECT_EQ(gui->CURRENTPANEL(), storeA);
    EXPECT_EQ(shown({main, storeA, storeB}), std::vector<std::string>{"StoreA"});
}

TEST_F(GUIManagerTest, TheCurrentPanelIsJudgedByObjectName) {
    sr::SceneObject *first, *other;
    GUIManager* gui;
    {
        sr::BuildScope build;
        auto* c = canvas();
        first = panel(c, OrvScreenName::Hud, true, true, "Panel");
        other = panel(c, OrvScreenName::Pause, true, false, "Panel");
        gui = navigator();
    }
    frames(1);
    // The lookup by screen name does find the Pause panel, but its object name equals that of the
    // current HUD panel. The request is therefore treated as one for the panel already open, and
    // nothing is pushed or shown.
    gui->OpenScreenExplicitly(OrvScreenName::Pause);
    EXPECT_EQ(gui->CURRENTPANEL(), first) << "a different panel with the current panel's object name counts as current";
    EXPECT_FALSE(other->activeSelf());
}

TEST_F(GUIManagerTest, ASceneWithoutFirstScreenStartsEmptyAndIgnoresRequests) {
    sr::SceneObject *main, *settings;
    GUIManager* gui;
    {
        sr::BuildScope build;
        auto* c = canvas();
        main = panel(c, OrvScreenName::Main, true);
        settings = panel(c, OrvScreenName::Settings, false);
        gui = navigator();
    }
    // The first frame hides both panels and finds none marked as first, so the stack stays empty.
    // Requests by name are then dropped although Settings was collected.
    frames(1);
    EXPECT_TRUE(gui->navPanel.empty());
    EXPECT_TRUE(shown({main, settings}).empty());
    gui->OpenScreenExplicitly(OrvScreenName::Settings);
    EXPECT_TRUE(shown({main, settings}).empty());
    EXPECT_EQ(gui->CURRENTPANEL(), nullptr);
}

TEST_F(GUIManagerTest, OneNavigatorPerSceneAndTheNextSceneRegistersItsOwn) {
    auto build = [this](OrvScreenName first) {
        sr::BuildScope scope;
        auto* c = canvas();
        panel(c, first, true, true);
        navigator();
    };
    // The scene builders hold the local lambda by reference, so these scenes may be loaded only
    // while this test body is running.
    engine->scenes().registerScene("MainMenu", [&] { build(OrvScreenName::Main); });
    engine->scenes().registerScene("GamePlay", [&] { build(OrvScreenName::StartTutorail); });
    engine->scenes().load("MainMenu");
    frames(1);
    GUIManager* first = GUIManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // A Ref turns empty when its object is destroyed, so the copy can be tested after it has gone;
    // a raw pointer would be left dangling.
    sr::Ref<GUIManager> copy;
    {
        sr::BuildScope scope;
        copy = navigator();
    }
    EXPECT_EQ(copy->panels.size(), 1u) << "the copy still collects before it goes";
    // The duplicate is gone after this frame, and Instance still names the navigator that came
    // first.
    frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(GUIManager::Instance.get(), first);

    engine->scenes().load("GamePlay");
    frames(1);
    // The navigator of the old scene must not block the new one: if Instance still held it, the
    // new navigator would remove itself as a duplicate and this scene would have none.
    ASSERT_TRUE(GUIManager::Instance);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), OrvScreenName::StartTutorail);
    EXPECT_EQ(sr::Scene::current().findComponents<GUIManager>(true).size(), 1u);
}

}  // namespace
