// The real scenes on windows of several shapes, with the ads they ask for on screen: no button
// lies under a shown banner or rectangle, so a click meant for one never lands on the other.
#include <memory>
#include <ostream>
#include <vector>

#include "game/GameFixture.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/ViewPlacement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiScreen.h"
#include "engine/platform/Display.h"
#include "engine/core/Transform.h"
#include "game/Ads/AdsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreen.h"

namespace game_test {
namespace {

struct Shape {
    const char* name;
    glm::ivec2 pixels;
    float dp;  // pixels per density-independent pixel, as the desktop reports it
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

bool overlap(const sr::Rect& a, const sr::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class AdClearLayout : public GameTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sr::ads::MobileAds::reset();
        net = std::make_shared<sr::ads::SimulatedAdNetwork>(sr::ads::SimulatedAdNetwork::Settings{.latency = 0});
        sr::ads::MobileAds::setNetwork(net);
        const Shape& s = GetParam();
        sr::ads::MobileAds::setScreen({s.pixels.x, s.pixels.y, s.dp, s.pixels.x});
        sr::UiScreen::setPixels(s.pixels);
    }
    void TearDown() override {
        GameTest::TearDown();
        sr::ads::MobileAds::reset();
    }

    // The views of a kind where the network draws them, in reference units.
    std::vector<sr::Rect> drawn(sr::ads::AdKind kind) const {
        std::vector<sr::Rect> out;
        for (const auto& a : net->visibleAds()) {
            if (a.kind != kind) continue;
            const auto p = sr::ads::placeView(a.position, a.offset, a.size, sr::ads::MobileAds::screen());
            out.push_back({sr::UiScreen::toReference(p.min), sr::UiScreen::toReference(p.max)});
        }
        return out;
    }
    std::vector<sr::Rect> bannersDrawn() const { return drawn(sr::ads::AdKind::Banner); }

    // Every button under a panel, each shown with everything above it.
    static std::vector<sr::Button*> showAllButtons(sr::SceneObject* panel) {
        std::vector<sr::Button*> out;
        for (sr::Button* b : sr::Scene::current().findComponents<sr::Button>(true)) {
            bool under = false;
            for (sr::SceneObject* o = b->object(); o; o = o->parent()) under = under || o == panel;
            if (!under) continue;
            for (sr::SceneObject* o = b->object(); o && o != panel; o = o->parent()) o->setActive(true);
            out.push_back(b);
        }
        return out;
    }

    void expectClear(sr::SceneObject* panel, const sr::Rect& banner) {
        const std::vector<sr::Button*> buttons = showAllButtons(panel);
        if (panel->name() == "girlSmallPanel") {  // the offer pop-up has no button to keep clear
            EXPECT_TRUE(buttons.empty());
            return;
        }
        ASSERT_FALSE(buttons.empty());
        const sr::Rect window = sr::UiScreen::rect();
        for (sr::Button* b : buttons) {
            const sr::Rect r = b->screenRect();
            EXPECT_FALSE(overlap(r, banner)) << b->object()->name() << " lies under the banner";
            EXPECT_TRUE(r.min.x >= window.min.x && r.min.y >= window.min.y && r.max.x <= window.max.x &&
                        r.max.y <= window.max.y)
                << b->object()->name() << " leaves the window";
        }
    }

    // What is drawn of a panel and of the bars shown with it, in drawing order.
    struct Drawn {
        std::vector<sr::Widget*> widgets;
        std::vector<sr::Widget*> bars;  // the bars' strips
    };
    // Pages of a paged view show only inside it: what lies outside is not drawn.
    static void collect(sr::SceneObject* o, std::vector<sr::Widget*>& out, const sr::PagedView* pages = nullptr) {
        if (!o->activeSelf()) return;
        for (const auto& c : o->components()) {
            auto* w = dynamic_cast<sr::Widget*>(c.get());
            if (!w || !w->enabled()) continue;
            if (pages && w != pages && !overlap(w->screenRect(), pages->screenRect())) continue;
            out.push_back(w);
        }
        if (auto* p = o->get<sr::PagedView>()) pages = p;
        for (sr::Transform* ch : o->transform().children()) collect(ch->owner(), out, pages);
    }
    static bool within(const sr::SceneObject* o, const sr::SceneObject* top) {
        for (; o; o = o->parent())
            if (o == top) return true;
        return false;
    }
    static bool coversText(const sr::Widget* w) {
        if (auto* i = dynamic_cast<const sr::Image*>(w)) return i->color.a > 0.05f;
        return dynamic_cast<const sr::Button*>(w) != nullptr;
    }

    void expectLaidOutClear(sr::SceneObject* panel) {
        Drawn d;
        collect(panel, d.widgets);
        for (const char* name : {"TopBar", "BottomBar"}) {
            sr::SceneObject* bar = find(name);
            if (!bar || !bar->activeInScene() || within(panel, bar)) continue;
            d.bars.push_back(bar->get<sr::Widget>());
            collect(bar, d.widgets);
        }
        std::vector<sr::Rect> ads = drawn(sr::ads::AdKind::Banner);
        for (const sr::Rect& r : drawn(sr::ads::AdKind::Rectangle)) ads.push_back(r);
        const sr::Rect window = sr::UiScreen::rect();
        constexpr float e = 0.5f;  // reference units of rounding
        auto name = [](const sr::Widget* w) { return w->object()->path(); };
        auto overlapping = [](sr::Rect a, const sr::Rect& b) {
            a.min += glm::vec2(e);
            a.max -= glm::vec2(e);
            return overlap(a, b);
        };
        std::vector<sr::Button*> buttons;
        for (sr::Widget* w : d.widgets)
            if (auto* b = dynamic_cast<sr::Button*>(w)) buttons.push_back(b);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const sr::Rect r = buttons[i]->screenRect();
            EXPECT_TRUE(r.min.x >= window.min.x - e && r.min.y >= window.min.y - e && r.max.x <= window.max.x + e &&
                        r.max.y <= window.max.y + e)
                << name(buttons[i]) << " leaves the window: " << r.min.x << "," << r.min.y << " - " << r.max.x << "," << r.max.y;
            for (const sr::Rect& ad : ads) EXPECT_FALSE(overlapping(r, ad)) << name(buttons[i]) << " lies under an ad";
            const bool inPanel = within(buttons[i]->object(), panel);
            for (const sr::Widget* bar : d.bars)
                if (inPanel) {
                    EXPECT_FALSE(overlapping(r, bar->screenRect())) << name(buttons[i]) << " lies under " << name(bar);
                }
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                if (within(buttons[j]->object(), buttons[i]->object())) continue;
                EXPECT_FALSE(overlapping(r, buttons[j]->screenRect())) << name(buttons[i]) << " and " << name(buttons[j]);
            }
        }
        for (std::size_t i = 0; i < d.widgets.size(); ++i) {
            auto* text = dynamic_cast<sr::TextLabel*>(d.widgets[i]);
            if (!text || text->text.empty() || !within(text->object(), panel)) continue;
            const sr::Rect t = text->screenRect();
            for (const sr::Widget* bar : d.bars) EXPECT_FALSE(overlapping(t, bar->screenRect())) << name(text) << " lies under " << name(bar);
            for (std::size_t j = i + 1; j < d.widgets.size(); ++j)
                if (coversText(d.widgets[j]) && !within(d.widgets[j]->object(), text->object())) {
                    EXPECT_FALSE(overlapping(t, d.widgets[j]->screenRect())) << name(text) << " lies under " << name(d.widgets[j]);
                }
        }
    }

    // The run starts in the first scene of a test; later ones are loaded as the game does.
    // Either way the ads have `seconds` of real time to come in.
    void enter(const char* scene, double seconds) {
        if (!started_) {
            start(scene);
            started_ = true;
        } else {
            engine->scenes().load(scene);
            frames(2);
        }
        runUntil(sinceStart() + seconds);
    }

    std::shared_ptr<sr::ads::SimulatedAdNetwork> net;

private:
    bool started_ = false;
};

TEST_P(AdClearLayout, NoButtonLiesUnderTheShownBanner) {
    // The player's way in: the banner loads on the main menu, the HUD shows it.
    start("MainMenu");
    runUntil(1.5);
    ASSERT_TRUE(find("Button_PlayClicked")->get<sr::Button>()->press());
    runUntil(3.0);
    const std::vector<sr::Rect> banners = bannersDrawn();
    ASSERT_EQ(banners.size(), 1u) << "the HUD shows the banner";
    const sr::Rect banner = banners[0];

    sr::SceneObject* hud = find("Hud");
    ASSERT_TRUE(hud && hud->activeInScene());
    {
        SCOPED_TRACE("heads-up display");
        expectClear(hud, banner);
    }
    // The naming panel opens over the HUD and leaves the banner up.
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::ShowRoom_Purchase);
    ASSERT_EQ(bannersDrawn().size(), 1u);
    {
        SCOPED_TRACE("naming panel");
        expectClear(find("ShowRoom_Purchase"), banner);
    }

    // Without the banner the HUD has the whole window again.
    GUIManager::Instance->Back();
    AdsManager::Instance->HideBanner();
    EXPECT_TRUE(bannersDrawn().empty());
    const sr::Rect accept = find("button_OfferAccept")->get<sr::Button>()->screenRect();
    EXPECT_NEAR(accept.max.y, sr::UiScreen::size().y - 60, 0.01f);
}

// At a ramp with an open offer these show together; none may cover another.
TEST_P(AdClearLayout, ButtonsShownTogetherAtARampDoNotOverlap) {
    start("MainMenu");
    runUntil(1.5);
    ASSERT_TRUE(find("Button_PlayClicked")->get<sr::Button>()->press());
    runUntil(3.0);
    ASSERT_EQ(bannersDrawn().size(), 1u);
    const char* together[] = {"Button_PauseClicked", "Button_WatchAd",     "button_OfferAccept", "button_OfferReject",
                              "button_Rotate_Neg",   "button_Rotate_Pos",  "button_EditVehiclePrice"};
    std::vector<std::pair<const char*, sr::Rect>> rects;
    for (const char* name : together) {
        sr::SceneObject* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        for (sr::SceneObject* p = o; p && p->name() != "Hud"; p = p->parent()) p->setActive(true);
        rects.emplace_back(name, o->get<sr::Button>()->screenRect());
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(overlap(rects[i].second, rects[j].second)) << rects[i].first << " and " << rects[j].first;
}

// The main panel shows all its buttons at once, with the banner under them.
TEST_P(AdClearLayout, TheMainPanelsButtonsDoNotOverlapWithTheBannerShown) {
    start("MainMenu");
    runUntil(2.5);
    ASSERT_EQ(bannersDrawn().size(), 1u) << "the main panel shows the banner";
    const std::vector<sr::Button*> buttons = showAllButtons(find("Main"));
    ASSERT_GE(buttons.size(), 8u);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(overlap(buttons[i]->screenRect(), buttons[j]->screenRect()))
                << buttons[i]->object()->name() << " and " << buttons[j]->object()->name();
    expectClear(find("Main"), bannersDrawn()[0]);
}

// The pop-ups show the medium rectangle; their buttons, and the bars', stay beside it.
TEST_P(AdClearLayout, NoPopUpButtonLiesUnderTheShownRectangle) {
    struct PopUp {
        const char* scene;
        const char* opener;
        const char* panel;
    };
    for (const PopUp& pop : {PopUp{"GamePlay", "Button_PauseClicked", "Pause"}, PopUp{"MainMenu", "Button_SettingClicked", "Settings"}}) {
        SCOPED_TRACE(pop.panel);
        enter(pop.scene, 1.5);  // the first requests are out and answered
        ASSERT_TRUE(find(pop.opener)->get<sr::Button>()->press());
        frames(1);
        const std::vector<sr::Rect> shown = drawn(sr::ads::AdKind::Rectangle);
        ASSERT_EQ(shown.size(), 1u) << "the pop-up shows the rectangle";
        expectClear(find(pop.panel), shown[0]);
        for (const char* bar : {"TopBar", "BottomBar"})
            if (sr::SceneObject* b = find(bar); b && b->activeInScene()) expectClear(b, shown[0]);
    }
}

// Every panel of both scenes, opened in turn with the ads it asks for: none of its buttons lies
// under a view on screen or leaves the window.
TEST_P(AdClearLayout, NoPanelButtonLiesUnderAShownAd) {
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        enter(scene, 2.5);  // every kind of ad is loaded
        std::vector<sr::Ref<OrvScreen>> screens;
        for (OrvScreen* o : sr::Scene::current().findComponents<OrvScreen>(true)) screens.emplace_back(o);
        ASSERT_GE(screens.size(), 5u);
        for (const auto& ref : screens) {
            OrvScreen* o = ref.get();
            if (!o || o->screenName == OrvScreenName::Loader) continue;  // it covers everything
            SCOPED_TRACE(o->object()->name());
            GUIManager::Instance->OpenScreenExplicitly(o->screenName);
            frames(1);
            std::vector<sr::Rect> views = drawn(sr::ads::AdKind::Banner);
            for (const sr::Rect& r : drawn(sr::ads::AdKind::Rectangle)) views.push_back(r);
            for (const sr::Rect& v : views) expectClear(o->object(), v);
        }
    }
}

// The vehicle selection shows every catalogue entry at once above its BACK button: BACK covers no
// entry, no name and no price, the entries keep apart, and each entry's texts stay inside it.
TEST_P(AdClearLayout, TheVehicleSelectionsBackButtonCoversNoEntry) {
    enter("GamePlay", 2.5);
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::SelectVehicle);
    frames(1);
    sr::SceneObject* panel = find("SelectVehicle");
    ASSERT_TRUE(panel && panel->activeInScene());
    showAllButtons(panel);
    const sr::Rect back = find("SelectVehicle/Box/Button_BackClicked")->get<sr::Button>()->screenRect();
    const sr::Rect box = find("SelectVehicle/Box")->get<sr::Image>()->screenRect();
    auto inside = [](const sr::Rect& in, const sr::Rect& out) {
        return in.min.x >= out.min.x - 0.01f && in.min.y >= out.min.y - 0.01f && in.max.x <= out.max.x + 0.01f &&
               in.max.y <= out.max.y + 0.01f;
    };
    EXPECT_TRUE(inside(back, box)) << "BACK leaves the panel's box";
    std::vector<sr::Rect> entries;
    for (int i = 0;; ++i) {
        const std::string name = "Button_SelectVehicleClicked" + std::to_string(i);
        sr::SceneObject* entry = find("SelectVehicle/Box/" + name);
        if (!entry) break;
        SCOPED_TRACE(name);
        const sr::Rect r = entry->get<sr::Button>()->screenRect();
        EXPECT_FALSE(overlap(r, back)) << "BACK covers the entry";
        EXPECT_TRUE(inside(r, box)) << "the entry leaves the panel's box";
        for (const std::string& text : {std::string("Name"), "vehiclePrice" + std::to_string(i)}) {
            const sr::Rect t = find("SelectVehicle/Box/" + name + "/" + text)->get<sr::TextLabel>()->screenRect();
            EXPECT_FALSE(overlap(t, back)) << "BACK covers the " << text;
            EXPECT_TRUE(inside(t, r)) << "the " << text << " leaves its entry";
        }
        for (const sr::Rect& other : entries) EXPECT_FALSE(overlap(r, other)) << "entries overlap";
        entries.push_back(r);
    }
    EXPECT_GE(entries.size(), 11u) << "rows of five: the last row is the one BACK used to cover";
}

// A panel's backdrop dims the whole window, the part under the banner too.
TEST_P(AdClearLayout, PanelBackdropsCoverTheWholeWindow) {
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        enter(scene, 2.5);
        ASSERT_FALSE(sr::UiScreen::reserved().empty()) << "a banner or rectangle is up";
        const sr::Rect window = sr::UiScreen::rect();
        int backdrops = 0;
        for (sr::Image* i : sr::Scene::current().findComponents<sr::Image>(true)) {
            if (i->object()->name() != "Background") continue;
            ++backdrops;
            const sr::Rect r = i->screenRect();
            EXPECT_TRUE(r.min == window.min && r.max == window.max) << i->object()->path();
        }
        EXPECT_GT(backdrops, 0);
    }
}

// Every panel of both scenes at every UI scale the slider offers, with the ads it asks for and
// the bars that show with it: no button leaves the window or lies under a bar, an ad or another
// button, and no text of the panel lies under a picture or button drawn after it.
TEST_P(AdClearLayout, EveryPanelAtEveryUiScaleKeepsClearOfBarsAdsAndEachOther) {
    std::vector<float> scales;
    for (float s = sr::Display::kMinUiScale; s <= sr::Display::kMaxUiScale + 1e-4f; s += 0.25f) scales.push_back(s);
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        enter(scene, 2.5);
        std::vector<sr::Ref<OrvScreen>> screens;
        for (OrvScreen* o : sr::Scene::current().findComponents<OrvScreen>(true)) screens.emplace_back(o);
        for (float scale : scales) {
            SCOPED_TRACE("UI scale " + std::to_string(scale));
            sr::Display::setUiScale(scale);
            for (const auto& ref : screens) {
                OrvScreen* o = ref.get();
                if (!o || o->screenName == OrvScreenName::Loader) continue;  // it covers everything
                SCOPED_TRACE(o->object()->name());
                // A pop-up's rectangle goes with its own buttons, which these jumps skip.
                AdsManager::Instance->HideRectangle();
                GUIManager::Instance->OpenScreenExplicitly(o->screenName);
                frames(40);  // what slides in has arrived
                expectLaidOutClear(o->object());
            }
        }
        sr::Display::setUiScale(1);
    }
}

// The settings' words read at the default window and larger ones: every label of both pages
// is drawn at least 14 pixels high, with the pop-up's rectangle up beside the panel.
TEST_P(AdClearLayout, SettingsTextIsAtLeast14PixelsHigh) {
    const glm::ivec2 window = GetParam().pixels;
    if (window.x < 1280 || window.y < 720) GTEST_SKIP() << "smaller than the default window";
    enter("MainMenu", 1.5);
    ASSERT_TRUE(find("Button_SettingClicked")->get<sr::Button>()->press());
    frames(1);
    ASSERT_EQ(drawn(sr::ads::AdKind::Rectangle).size(), 1u) << "the pop-up shows the rectangle";
    for (const char* tab : {"Button_GamePageClicked", "Button_DesktopPageClicked"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(find(tab)->get<sr::Button>()->press());
        frames(1);
        std::vector<sr::Widget*> shown;
        collect(find("Settings"), shown);
        int labels = 0;
        for (sr::Widget* w : shown) {
            auto* t = dynamic_cast<sr::TextLabel*>(w);
            if (!t || t->text.empty()) continue;
            ++labels;
            EXPECT_GE(t->fontSize * t->drawScale() * sr::UiScreen::scale(), 14.0f) << t->object()->path() << " \"" << t->text << "\"";
        }
        EXPECT_GT(labels, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, AdClearLayout,
                         testing::Values(Shape{"Desktop720p", {1280, 720}, 1.5f}, Shape{"Headless", {1280, 720}, 1.0f},
                                         Shape{"Desktop1080p", {1920, 1080}, 2.0f},
                                         Shape{"FourByThree", {800, 600}, 1.25f}, Shape{"Desktop1024", {1024, 768}, 1.0f},
                                         Shape{"Square", {900, 900}, 1.0f},
                                         Shape{"Ultrawide", {2560, 1080}, 2.25f},
                                         Shape{"Portrait", {720, 1280}, 1280.0f / 480}),
                         [](const testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game_test
