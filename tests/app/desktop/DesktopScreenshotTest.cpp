// The window front end, run on SDL's offscreen driver: a play script's screenshot of the
// gameplay scene shows a lit scene and the heads-up display's coin count.
// Sections: picture helpers (load, spread, layout rects) - the HUD and window shapes - button
// icons and the selection panel's pictures - the 3D view (hidden labels, paint, lettering, spots,
// the view drawn smaller and scaled up, reflections) - UI scale and the first start's quality -
// the finances panel's balance line.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"
#include "game/Navigator/GUIManager.h"
#include "game/scenes/GameScenes.h"
#include "support/RunShowroom.h"

namespace sr::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    float luma(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    }
};

bool load(const std::string& path, Picture& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.w, &out.h, &n, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<std::size_t>(out.w) * out.h * 3);
    stbi_image_free(data);
    return true;
}

struct Spread {
    double mean = 0, deviation = 0;
    double brightShare = 0, darkShare = 0;  // pixels far above and below the mean
};

Spread spread(const Picture& p, int x0, int y0, int x1, int y1) {
    Spread s;
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double l = p.luma(x, y);
            sum += l;
            sq += l * l;
            ++n;
        }
    s.mean = sum / n;
    s.deviation = std::sqrt(std::max(0.0, sq / n - s.mean * s.mean));
    int bright = 0, dark = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double l = p.luma(x, y);
            bright += l > s.mean + 40;
            dark += l < s.mean - 40;
        }
    s.brightShare = static_cast<double>(bright) / n;
    s.darkShare = static_cast<double>(dark) / n;
    return s;
}

// Where the heads-up display's coin label lies, in reference pixels, from the scene itself laid
// out for a window of `pixels` at the given UI scale.
// Where the layout puts widgets of a scene for a window and UI scale, in window pixels when
// `inPixels`, else in reference units; an empty rectangle for one not found.
std::vector<Rect> layoutRects(const std::string& scene, const std::vector<std::string>& names, float uiScale, glm::ivec2 pixels,
                              bool inPixels) {
    Log::setStderr(false);
    auto store = StoredSettings::inMemory();
    store->setFloat("UI_SCALE", uiScale);
    StoredSettings::setCurrent(store.get());
    std::vector<Rect> out;
    {
        Engine engine;
        UiScreen::setPixels(pixels);
        game::registerGameScenes(engine);
        game::startRun(engine, scene);
        engine.run(0.2);
        const float k = inPixels ? UiScreen::scale() : 1.0f;
        for (const std::string& name : names) {
            Rect r;
            if (SceneObject* o = Scene::current().find(name))
                if (auto* w = o->get<Widget>()) r = {w->screenRect().min * k, w->screenRect().max * k};
            out.push_back(r);
        }
    }
    UiScreen::reset();
    StoredSettings::setCurrent(nullptr);
    Display::reset();
    return out;
}

Rect coinLabelRect(float uiScale = 1.0f, glm::ivec2 pixels = {kWidth, kHeight}) {
    return layoutRects("GamePlay", {"text_totalCash"}, uiScale, pixels, false)[0];
}

// The label's box in a picture: glyphs, strokes far brighter than their backdrop covering a part
// of the box but not all of it (small text fills more of its box).
void expectGlyphsIn(const Picture& p, int x0, int y0, int x1, int y1, double mostCovered = 0.7) {
    ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= p.w && y1 <= p.h && x1 > x0 && y1 > y0);
    const Spread label = spread(p, x0, y0, x1, y1);
    EXPECT_GT(label.deviation, 30) << "the coin label's box looks empty";
    EXPECT_GT(label.brightShare + label.darkShare, 0.05);
    EXPECT_LT(label.brightShare + label.darkShare, mostCovered);
}

// Runs the game on the offscreen driver, with `more` in its environment.
RunResult runOffscreen(const std::vector<std::string>& args, const EnvChanges& more = {}) {
    EnvChanges env = drawingChildEnv();
    env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    env.insert(env.end(), more.begin(), more.end());
    return runShowroom(args, env);
}

TEST(DesktopFrontEnd, ScreenshotOfTheGameplayShowsTheSceneAndTheCoinCount) {
    const Rect ref = coinLabelRect();
    ASSERT_GT(ref.width(), 10) << "no coin label text_totalCash in the gameplay scene";

    const std::string dir = freshDir("desktop-screenshot");
    const std::string shot = dir + "/gameplay.png";
    const std::string script = dir + "/shot.play";
    std::ofstream(script) << "wait 1.5\nscreenshot " << shot << "\nquit\n";
    auto r = runOffscreen({"--scene", "GamePlay", "--data-dir", dir + "/data", "--script", script, "--resolution",
                           std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(r.status, 0) << r.err;

    Picture p;
    ASSERT_TRUE(load(shot, p)) << "no PNG at " << shot;
    ASSERT_EQ(p.w, kWidth);
    ASSERT_EQ(p.h, kHeight);

    // A scene, not one flat colour: many colours and a wide spread of brightness.
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3 * 7)
        colours.insert(static_cast<unsigned>(p.rgb[i] >> 3) << 10 | static_cast<unsigned>(p.rgb[i + 1] >> 3) << 5 |
                       static_cast<unsigned>(p.rgb[i + 2] >> 3));
    EXPECT_GT(colours.size(), 200u);
    const Spread whole = spread(p, 0, 0, p.w, p.h);
    EXPECT_GT(whole.deviation, 20);

    // The coin label: the reference layout scaled to the window (16:9, so no margins).
    const float k = static_cast<float>(kHeight) / 1080.0f;
    const int x0 = static_cast<int>(ref.min.x * k), y0 = static_cast<int>(ref.min.y * k);
    const int x1 = static_cast<int>(ref.max.x * k), y1 = static_cast<int>(ref.max.y * k);
    expectGlyphsIn(p, x0, y0, x1, y1);
    const Spread label = spread(p, x0, y0, x1, y1);

    // The same box one label height lower lies over the 3D view: the label's text is what makes
    // its box stand out.
    const int shift = y1 - y0;
    if (y1 + shift <= p.h) {
        const Spread below = spread(p, x0, y0 + shift, x1, y1 + shift);
        EXPECT_GT(label.deviation, below.deviation) << "the label box is no busier than the view below it";
    }
}

// Windows of other shapes than 16:9: the HUD's corner widgets sit in the window's corners (not in
// a centred 16:9 box), and a panel's backdrop darkens the window to every edge.
TEST(DesktopFrontEnd, OtherWindowShapesAnchorTheHudToTheEdgesAndDimTheWholeWindow) {
    const glm::ivec2 shapes[] = {{800, 600}, {2560, 1080}};
    for (glm::ivec2 size : shapes) {
        const std::string res = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(res);
        const Rect ref = coinLabelRect(1.0f, size);
        ASSERT_GT(ref.width(), 10);
        const float k = UiScreen::scaleFor(size);
        // The balance's right edge is as far from the window's right edge as the layout says.
        EXPECT_NEAR(ref.max.x * k, static_cast<float>(size.x) - 58 * k, 2.0f);

        const std::string dir = freshDir("desktop-shape-" + res);
        const std::string hudShot = dir + "/hud.png", panelShot = dir + "/panel.png";
        const std::string script = dir + "/shape.play";
        // The banner loads while the HUD is up; the HUD shows it when it comes back from the
        // naming panel, which then opens again over it (no full-screen ad on this way).
        std::ofstream(script) << "wait 2.5\ngoto trigger_ShowRoomPurchase\nwait 0.2\npress button_PurchaseShowRoom\n"
                              << "press ShowRoom_Purchase/Box/Button_BackClicked\nwait 0.3\nscreenshot " << hudShot
                              << "\npress button_PurchaseShowRoom\nwait 0.3\nexpect panel ShowRoom_Purchase\nscreenshot "
                              << panelShot << "\nquit\n";
        auto r = runOffscreen({"--scene", "GamePlay", "--data-dir", dir + "/data", "--script", script, "--resolution", res});
        if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
        ASSERT_EQ(r.status, 0) << r.err;

        Picture hud, dimmed;
        ASSERT_TRUE(load(hudShot, hud)) << "no PNG at " << hudShot;
        ASSERT_TRUE(load(panelShot, dimmed)) << "no PNG at " << panelShot;
        ASSERT_EQ(hud.w, size.x);
        ASSERT_EQ(hud.h, size.y);
        expectGlyphsIn(hud, static_cast<int>(ref.min.x * k), static_cast<int>(ref.min.y * k), static_cast<int>(ref.max.x * k),
                       static_cast<int>(ref.max.y * k), 0.95);

        // Thin strips along the top, left and right edges (above where a bottom banner may
        // stand) are as dark as the backdrop: no bright bands of the view.
        const int t = 6, below = dimmed.h * 6 / 10;
        const Spread strips[] = {spread(dimmed, 0, 0, dimmed.w, t), spread(dimmed, 0, 0, t, below),
                                 spread(dimmed, dimmed.w - t, 0, dimmed.w, below)};
        for (const Spread& st : strips) EXPECT_LT(st.mean, 45) << "a bright band at the window's edge";
    }
}

// Where a scene lays out widgets, in reference pixels, for a window of `pixels`: each path's
// widget once the scene has run a moment (an empty rectangle for a path it lacks).
std::vector<Rect> layoutRects(const char* scene, const std::vector<std::string>& paths, glm::ivec2 pixels) {
    Log::setStderr(false);
    auto store = StoredSettings::inMemory();
    StoredSettings::setCurrent(store.get());
    std::vector<Rect> rects;
    {
        Engine engine;
        UiScreen::setPixels(pixels);
        game::registerGameScenes(engine);
        game::startRun(engine, scene);
        engine.run(0.2);
        for (const std::string& path : paths) {
            Rect r;
            if (SceneObject* o = Scene::current().find(path))
                if (auto* w = o->get<Widget>()) r = w->screenRect();
            rects.push_back(r);
        }
    }
    UiScreen::reset();
    StoredSettings::setCurrent(nullptr);
    Display::reset();
    return rects;
}

// The icons on the buttons are drawn marks, each its own shape: sampled at points of its box
// (buttons the bars hold at the top, which a banner does not move)
// where its mark is (bright, the icon's warm white) and where the face shows through (dark),
// at two window sizes. A flat box, a missing mark or one icon drawn for another fails.
TEST(DesktopFrontEnd, ButtonIconsShowTheirOwnMarks) {
    struct Spot {
        float u, v;  // in the icon's box, 0..1
        bool bright;
    };
    struct Icon {
        const char* scene;
        const char* path;
        std::vector<Spot> spots;
        const char* shownBy = "";  // a button pressed first, to open the panel the icon shows on
    };
    const std::vector<Spot> pause = {{0.31f, 0.5f, true}, {0.69f, 0.5f, true}, {0.5f, 0.5f, false}, {0.31f, 0.03f, false}};
    // The hole in the middle, the ring around it, a tooth straight right and the gap beside it.
    const std::vector<Spot> gear = {{0.5f, 0.5f, false}, {0.75f, 0.5f, true}, {0.94f, 0.5f, true}, {0.86f, 0.33f, false}};
    // The play triangle in the middle, the frame's top edge, the dark screen between them.
    const std::vector<Spot> video = {{0.47f, 0.5f, true}, {0.5f, 0.19f, true}, {0.78f, 0.5f, false}, {0.5f, 0.29f, false}};
    const Icon icons[] = {
        {"GamePlay", "Hud/Button_PauseClicked/Icon", pause},
        {"GamePlay", "Hud/Button_WatchAd/Icon", video},
        // The top bar's give way to the main panel's own: they show over the other panels.
        {"GamePlay", "TopBar/Button_SettingsClicked/Icon", gear, "Button_PauseClicked"},
        {"MainMenu", "TopBar/Button_AddFreeCoinsClicked/Icon", video, "Main/Button_LevelsClicked"},
    };
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1920, 1080}}) {
        const std::string res = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(res);
        const float k = UiScreen::scaleFor(size);
        struct View {
            const char* scene;
            std::string shownBy;
        };
        for (const View& view : {View{"GamePlay", ""}, View{"GamePlay", "Button_PauseClicked"}, View{"MainMenu", "Main/Button_LevelsClicked"}}) {
            const char* scene = view.scene;
            SCOPED_TRACE(std::string(scene) + " " + view.shownBy);
            auto inView = [&view](const Icon& i) { return std::string(i.scene) == view.scene && i.shownBy == view.shownBy; };
            std::vector<std::string> paths;
            for (const Icon& i : icons)
                if (inView(i)) paths.emplace_back(i.path);
            const std::vector<Rect> rects = layoutRects(scene, paths, size);
            const std::string dir = freshDir(std::string("desktop-icons-") + scene + std::to_string(view.shownBy.size()) + "-" + res);
            const std::string shot = dir + "/icons.png", script = dir + "/icons.play";
            std::ofstream(script) << (view.shownBy.empty() ? "" : "wait 0.5\npress " + view.shownBy + "\n") << "wait 1.5\nscreenshot " << shot << "\nquit\n";
            auto r = runOffscreen({"--scene", scene, "--data-dir", dir + "/data", "--script", script, "--resolution", res});
            if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
            ASSERT_EQ(r.status, 0) << r.err;
            Picture p;
            ASSERT_TRUE(load(shot, p)) << "no PNG at " << shot;
            std::size_t n = 0;
            for (const Icon& icon : icons) {
                if (!inView(icon)) continue;
                SCOPED_TRACE(icon.path);
                const Rect box = rects[n++];
                ASSERT_GT(box.width(), 10) << "no icon";
                const float x0 = box.min.x * k, y0 = box.min.y * k, w = box.width() * k, h = box.height() * k;
                ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + w <= static_cast<float>(p.w) && y0 + h <= static_cast<float>(p.h));
                // Strokes are a few pixels wide, their edges smoothed: a mark passes through the
                // pixels next to a bright spot, and none of those next to a dark one is lit.
                for (const Spot& s : icon.spots) {
                    const int cx = static_cast<int>(x0 + s.u * w), cy = static_cast<int>(y0 + s.v * h);
                    float lo = 255, hi = 0;
                    for (int y = cy - 1; y <= cy + 1; ++y)
                        for (int x = cx - 1; x <= cx + 1; ++x) {
                            lo = std::min(lo, p.luma(x, y));
                            hi = std::max(hi, p.luma(x, y));
                        }
                    if (s.bright)
                        EXPECT_GT(hi, 170) << "no mark at " << s.u << ", " << s.v;
                    else
                        EXPECT_LT(hi, 150) << "mark where the face should show at " << s.u << ", " << s.v;
                }
            }
        }
    }
}

// Where the vehicle selection lays out each entry's picture, in reference pixels: the panel
// opened in the gameplay scene as the game opens it (with the bar it shows), laid out for the
// test's window.
std::vector<Rect> selectionPictureRects() {
    Log::setStderr(false);
    auto store = StoredSettings::inMemory();
    StoredSettings::setCurrent(store.get());
    std::vector<Rect> rects;
    {
        Engine engine;
        UiScreen::setPixels({kWidth, kHeight});
        game::registerGameScenes(engine);
        game::startRun(engine, "GamePlay");
        engine.run(0.2);
        if (SceneObject* panel = Scene::current().find("SelectVehicle"); panel && GUIManager::Instance) {
            GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::SelectVehicle);
            engine.run(0.1);
            for (int i = 0;; ++i) {
                SceneObject* o = Scene::current().find("Button_SelectVehicleClicked" + std::to_string(i) + "/Picture");
                if (!o) break;
                if (auto* img = o->get<Image>()) rects.push_back(img->screenRect());
            }
        }
    }
    UiScreen::reset();
    StoredSettings::setCurrent(nullptr);
    Display::reset();
    return rects;
}

// The selection panel shows each catalogue model drawn into its entry, on the frame it opens:
// every picture region holds a busy picture (not a flat face), and the models differ from each
// other (one drawn stand-in for all would look the same everywhere).
TEST(DesktopFrontEnd, SelectionPanelShowsEachVehiclesOwnPicture) {
    const std::vector<Rect> rects = selectionPictureRects();
    ASSERT_GE(rects.size(), 10u) << "no entry pictures Button_SelectVehicleClicked<i>/Picture";

    const std::string dir = freshDir("desktop-selection");
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    {
        auto store = StoredSettings::openFile(std::filesystem::path(data) / "settings.db");
        ASSERT_TRUE(store);
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
        store->setInt("RampNumber", 1);
        store->setFloat("RampPosX0", -7);
        store->setFloat("RampPosY0", 0);
        store->setFloat("RampPosZ0", 5);
        store->commit();
        ASSERT_FALSE(store->hasPending());
    }
    const std::string shot = dir + "/selection.png";
    const std::string script = dir + "/selection.play";
    // The screenshot is the frame right after the press: nothing waits for pictures to be drawn.
    std::ofstream(script) << "wait 1.5\nwalk 0 3\nwalk -7 1.8\npress button_PurchaseVehicle\nexpect panel SelectVehicle\n"
                          << "screenshot " << shot << "\nquit\n";
    auto r = runOffscreen({"--scene", "GamePlay", "--data-dir", data, "--script", script, "--resolution",
                           std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p;
    ASSERT_TRUE(load(shot, p)) << "no PNG at " << shot;

    const float k = static_cast<float>(kHeight) / 1080.0f;
    std::set<std::vector<int>> looks;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const int x0 = static_cast<int>(rects[i].min.x * k), y0 = static_cast<int>(rects[i].min.y * k);
        const int x1 = static_cast<int>(rects[i].max.x * k), y1 = static_cast<int>(rects[i].max.y * k);
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= p.w && y1 <= p.h && x1 - x0 > 8 && y1 - y0 > 8);
        const Spread region = spread(p, x0, y0, x1, y1);
        EXPECT_GT(region.deviation, 12) << "a flat picture region";
        std::set<unsigned> colours;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.w + x) * 3];
                colours.insert(static_cast<unsigned>(c[0] >> 3) << 10 | static_cast<unsigned>(c[1] >> 3) << 5 |
                               static_cast<unsigned>(c[2] >> 3));
            }
        EXPECT_GT(colours.size(), 25u) << "shaded shapes, not a few flat colours";
        // Its look in coarse terms: the mean colour of a 4 x 2 grid of cells.
        std::vector<int> look;
        for (int cy = 0; cy < 2; ++cy)
            for (int cx = 0; cx < 4; ++cx)
                for (int ch = 0; ch < 3; ++ch) {
                    double sum = 0;
                    int n = 0;
                    for (int y = y0 + (y1 - y0) * cy / 2; y < y0 + (y1 - y0) * (cy + 1) / 2; ++y)
                        for (int x = x0 + (x1 - x0) * cx / 4; x < x0 + (x1 - x0) * (cx + 1) / 4; ++x, ++n)
                            sum += p.rgb[(static_cast<std::size_t>(y) * p.w + x) * 3 + ch];
                    look.push_back(static_cast<int>(sum / n) / 8);
                }
        looks.insert(look);
    }
    EXPECT_GE(looks.size(), rects.size() - 1) << "entries show the same picture";
}

// A ramp's price labels hang over it in the world; behind a wall they must not show through
// it. Seen from the street, the same view of the side wall with and without a ramp just inside
// it looks the same.
TEST(DesktopFrontEnd, LabelsBehindAWallAreNotDrawn) {
    const std::string dir = freshDir("desktop-cover");
    Picture shots[2];
    for (int withRamp = 0; withRamp < 2; ++withRamp) {
        const std::string data = dir + "/data" + std::to_string(withRamp);
        std::filesystem::create_directories(data);
        {
            auto store = StoredSettings::openFile(std::filesystem::path(data) / "settings.db");
            ASSERT_TRUE(store);
            store->setInt("SHOWROOM_PurchasedId", 1);
            store->setInt("CanShowRoomOpen", 1);
            if (withRamp) {
                // On the floor by the right-hand wall, just behind it for a player outside.
                store->setInt("RampNumber", 1);
                store->setFloat("RampPosX0", 9.75f);
                store->setFloat("RampPosY0", 0);
                store->setFloat("RampPosZ0", 6);
                store->setFloat("SalePrice0", 88888);
                store->setFloat("OfferPrice0", 77777);  // an open offer: no client is sent
                store->setInt("CurrentRampVeicle0", 2);
            }
            store->commit();
            ASSERT_FALSE(store->hasPending());
        }
        const std::string shot = dir + "/cover" + std::to_string(withRamp) + ".png";
        const std::string script = dir + "/cover.play";
        // Long enough for the level's first instruction to finish typing in both runs.
        std::ofstream(script) << "goto HedgeRight\nface WallRight\nwait 4\nscreenshot " << shot << "\nquit\n";
        auto r = runOffscreen({"--scene", "GamePlay", "--data-dir", data, "--script", script, "--resolution",
                               std::to_string(kWidth) + "x" + std::to_string(kHeight)});
        if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(load(shot, shots[withRamp])) << "no PNG at " << shot;
    }
    // The middle of the view, where the labels would stand: compared in 16-pixel blocks, so a
    // few digits seen through the wall stand out however little of the frame they cover.
    double worst = 0;
    for (int by = kHeight / 8; by + 16 <= kHeight * 5 / 8; by += 16)
        for (int bx = kWidth * 3 / 10; bx + 16 <= kWidth * 7 / 10; bx += 16) {
            double d = 0;
            for (int y = by; y < by + 16; ++y)
                for (int x = bx; x < bx + 16; ++x) d += std::abs(shots[0].luma(x, y) - shots[1].luma(x, y));
            worst = std::max(worst, d / 256);
        }
    EXPECT_LT(worst, 6.0) << "the view changed where the hidden ramp's labels would be";
}

// Takes the view from the middle of the showroom floor with one ramp standing where `ramp` says
// (the red hatchback on it unless `vehicle` names another, with an open offer so no client walks
// in), at a stored quality.
Picture showroomView(const std::string& name, glm::vec3 ramp, int quality, int vehicle = 3) {
    const std::string dir = freshDir("desktop-" + name);
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    {
        auto store = StoredSettings::openFile(std::filesystem::path(data) / "settings.db");
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
        store->setInt("RampNumber", 1);
        store->setFloat("RampPosX0", ramp.x);
        store->setFloat("RampPosY0", ramp.y);
        store->setFloat("RampPosZ0", ramp.z);
        store->setFloat("SalePrice0", 5000);
        store->setFloat("OfferPrice0", 4000);
        store->setInt("CurrentRampVeicle0", vehicle);
        if (quality) store->setInt("GRAPHICS_QUALITY", quality);
        store->commit();
    }
    const std::string shot = dir + "/view.png";
    const std::string script = dir + "/view.play";
    std::ofstream(script) << "goto ShowroomFloor\nwait 1.5\nscreenshot " << shot << "\nquit\n";
    auto r = runOffscreen({"--scene", "GamePlay", "--data-dir", data, "--script", script, "--resolution",
                           std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    Picture p;
    if (r.err.find("no desktop front end") != std::string::npos) return p;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(load(shot, p)) << "no PNG at " << shot;
    return p;
}

// A car on a ramp in front of the player is drawn from its built mesh: its paint covers a good
// part of the middle of the view, shaded and with a sheen rather than flat, and the dark cabin
// seen through its glass sits above the paint.
TEST(DesktopFrontEnd, ACarOnARampShowsShadedPaintAndItsCabinThroughTheGlass) {
    const Picture p = showroomView("car", {0, 0, 12}, 0);
    if (p.w == 0) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(p.w, kWidth);

    // The middle of the view, between the heads-up display's buttons.
    const int x0 = kWidth * 3 / 10, x1 = kWidth * 8 / 10, y0 = kHeight * 2 / 5, y1 = kHeight * 4 / 5;
    int paint = 0, n = 0, topPaintRow = y1;
    double sum = 0, sq = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.w + x) * 3];
            ++n;
            if (c[0] > 90 && c[0] > c[1] * 1.5 && c[0] > c[2] * 1.5) {
                ++paint;
                topPaintRow = std::min(topPaintRow, y);
                const double l = p.luma(x, y);
                sum += l;
                sq += l * l;
            }
        }
    ASSERT_GT(paint, n / 12) << "little of the car's red paint in the middle of the view";
    const double mean = sum / paint, deviation = std::sqrt(std::max(0.0, sq / paint - mean * mean));
    EXPECT_GT(deviation, 10) << "the paint is one flat colour";
    // Above the paint's top edge: the cabin's dark seats behind the tinted glass.
    int dark = 0, above = 0;
    for (int y = std::max(0, topPaintRow - kHeight / 10); y < topPaintRow; ++y)
        for (int x = x0; x < x1; ++x) {
            ++above;
            dark += p.luma(x, y) < 110;
        }
    ASSERT_GT(above, 0);
    EXPECT_GT(static_cast<double>(dark) / above, 0.03) << "no cabin seen above the body";
}

// The back wall's dark band carries the showroom's name in lit letters: seen from the floor,
// the band's box holds both the dark band and many bright strokes.
TEST(DesktopFrontEnd, TheBackWallShowsTheShowroomsNameInLitLetters) {
    const Picture p = showroomView("lettering", {9, 0, 4}, 0);
    if (p.w == 0) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(p.w, kWidth);
    // Where the band stands straight ahead, above the office door.
    const Spread band = spread(p, kWidth / 10, kHeight * 21 / 100, kWidth * 7 / 10, kHeight * 36 / 100);
    EXPECT_GT(band.darkShare, 0.25) << "no dark band on the back wall";
    EXPECT_GT(band.brightShare, 0.08) << "no lit letters on the band";
    EXPECT_GT(band.deviation, 45);
}

// The spot over a ramp throws a pool of light on the turntable: with the slim city bicycle on
// it, the top beside the bicycle is brighter than the showroom floor beside the ramp, and it
// fades toward the turntable's rim instead of ending in an edge.
TEST(DesktopFrontEnd, TheSpotOverARampLightsAPoolThatFadesTowardTheRim) {
    const Picture p = showroomView("spot", {0, 0, 12}, 0, 0);
    if (p.w == 0) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(p.w, kWidth);
    // Left of the bicycle, above the offer buttons; the rim on the same side; the floor left of
    // the ramp, clear of the joystick.
    const Spread pool = spread(p, kWidth * 37 / 100, kHeight * 75 / 100, kWidth * 44 / 100, kHeight * 82 / 100);
    const Spread rim = spread(p, kWidth * 307 / 1000, kHeight * 754 / 1000, kWidth * 314 / 1000, kHeight * 761 / 1000);
    const Spread floor = spread(p, kWidth * 19 / 100, kHeight * 66 / 100, kWidth * 26 / 100, kHeight * 69 / 100);
    EXPECT_GT(pool.mean, floor.mean + 8) << "the pool is no brighter than the floor beside the ramp";
    EXPECT_GT(pool.mean, rim.mean + 15) << "the pool does not fade toward the rim";
    EXPECT_GT(rim.mean, 120) << "the rim is the dark base, not the top";
}

// A ramp's sale price hangs over it as a card: a header strip in the label's green across
// the top, a dark face under it with the green digits on it. The card comes from a picture
// the labels are drawn into once, so this finds it where it was drawn, the right way up and
// in its own colours (a card taken from the wrong place in that picture, upside down, or
// blended twice shows no such strip over such a face).
TEST(DesktopFrontEnd, APriceCardShowsItsStripFaceAndDigits) {
    const Picture p = showroomView("card", {0, 0, 12}, 2);
    if (p.w == 0) GTEST_SKIP() << "built without the desktop front end";
    const auto near = [&](int x, int y, int r, int g, int b, int tolerance) {
        const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.w + x) * 3];
        return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
    };
    // The strip: the longest row of the label's green (0.55, 1, 0.6).
    int bestLength = 0, bestX = 0, bestY = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0, run = 0; x < p.w; ++x) {
            run = near(x, y, 140, 255, 153, 24) ? run + 1 : 0;
            if (run > bestLength) bestLength = run, bestX = x - run + 1, bestY = y;
        }
    ASSERT_GE(bestLength, 30) << "no card's green strip in the view";
    // Below the strip, the face: mostly the dark card colour, with bright green digits on it.
    int face = 0, digits = 0, total = 0;
    for (int y = bestY + 4; y < std::min(p.h, bestY + 22); ++y)
        for (int x = bestX + 2; x < bestX + bestLength - 2; ++x) {
            ++total;
            face += near(x, y, 32, 34, 40, 22);
            digits += near(x, y, 140, 255, 153, 60);
        }
    EXPECT_GT(face, total / 3) << "no dark face under the strip at " << bestX << "," << bestY;
    EXPECT_GT(digits, total / 30) << "no green digits on the face at " << bestX << "," << bestY;
}


// The window draws the 3D view at half its resolution and scales it up: what it shows is the
// full-resolution picture, softer, and not moved, flipped, cut or left blank.
TEST(DesktopFrontEnd, TheViewDrawnSmallerIsScaledUpToTheSamePicture) {
    const std::string dir = freshDir("desktop-scaled-view");
    const std::string full = dir + "/full.png", shown = dir + "/shown.png", script = dir + "/shot.play";
    std::ofstream(script) << "wait 1.5\nscreenshot " << full << "\nscreenshot " << shown << " shown\nquit\n";
    auto r = runOffscreen({"--scene", "GamePlay", "--data-dir", dir + "/data", "--script", script, "--resolution",
                           std::to_string(kWidth) + "x" + std::to_string(kHeight)},
                          {{"SHOWROOM_RENDER_SCALE", "0.5"}});
    if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(r.status, 0) << r.err;
    Picture a, b;
    ASSERT_TRUE(load(full, a)) << "no PNG at " << full;
    ASSERT_TRUE(load(shown, b)) << "no PNG at " << shown;
    ASSERT_EQ(b.w, a.w);
    ASSERT_EQ(b.h, a.h);

    // Block by block the same brightness (a frame apart: a client may have stepped).
    constexpr int kBlock = 80;
    int blocks = 0, apart = 0;
    for (int y = 0; y + kBlock <= a.h; y += kBlock)
        for (int x = 0; x + kBlock <= a.w; x += kBlock) {
            ++blocks;
            const double d = spread(a, x, y, x + kBlock, y + kBlock).mean - spread(b, x, y, x + kBlock, y + kBlock).mean;
            if (std::abs(d) > 8) ++apart;
        }
    EXPECT_LE(apart, blocks / 20) << apart << " of " << blocks << " blocks differ in brightness";
    EXPECT_GT(spread(b, 0, 0, b.w, b.h).deviation, 20) << "the scaled-up view is flat";
    // Drawn smaller all the same: the edges fall on other pixels.
    int moved = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) moved += std::abs(a.luma(x, y) - b.luma(x, y)) > 24;
    EXPECT_GT(moved, a.w * a.h / 100) << "the shown view is the full one: not drawn smaller";
}

// Glossy paint mirrors the room: with reflections (medium quality) the car's paint is lighter
// than with them off (low), seen the same way.
TEST(DesktopFrontEnd, ReflectionsLightenTheCarsPaint) {
    const Picture low = showroomView("paint-low", {0, 0, 12}, 1);
    if (low.w == 0) GTEST_SKIP() << "built without the desktop front end";
    const Picture medium = showroomView("paint-medium", {0, 0, 12}, 2);
    ASSERT_EQ(low.w, kWidth);
    ASSERT_EQ(medium.w, kWidth);
    auto paintMean = [](const Picture& p, int& count) {
        double sum = 0;
        count = 0;
        for (int y = kHeight * 2 / 5; y < kHeight * 4 / 5; ++y)
            for (int x = kWidth * 3 / 10; x < kWidth * 8 / 10; ++x) {
                const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.w + x) * 3];
                if (c[0] > 90 && c[0] > c[1] * 1.3 && c[0] > c[2] * 1.3) {
                    sum += p.luma(x, y);
                    ++count;
                }
            }
        return count ? sum / count : 0.0;
    };
    int nLow = 0, nMedium = 0;
    const double lowMean = paintMean(low, nLow), mediumMean = paintMean(medium, nMedium);
    ASSERT_GT(nLow, 5000);
    ASSERT_GT(nMedium, 5000);
    EXPECT_GT(mediumMean, lowMean + 4) << "reflections add nothing to the paint";
}

// The stored UI scale draws the display larger: the coin label's glyphs sit where the larger
// layout puts them, and the box they fill at 100 % is left to the bar's plain backdrop. (120 %:
// on this 16:9 window the display's arrangement has room to grow that far and no further.)
TEST(DesktopFrontEnd, UiScaleChangesTheDrawnSizeOfTheHud) {
    Picture shots[2];
    Rect boxes[2];
    const float scales[2] = {1.0f, 1.2f};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(scales[i]);
        boxes[i] = coinLabelRect(scales[i]);
        ASSERT_GT(boxes[i].width(), 10);
        const std::string dir = freshDir("desktop-uiscale" + std::to_string(i));
        const std::string data = dir + "/data";
        std::filesystem::create_directories(data);
        {
            auto store = StoredSettings::openFile(std::filesystem::path(data) / "settings.db");
            store->setFloat("UI_SCALE", scales[i]);
            store->commit();
        }
        const std::string shot = dir + "/hud.png";
        const std::string script = dir + "/shot.play";
        std::ofstream(script) << "wait 1.5\nscreenshot " << shot << "\nquit\n";
        auto r = runOffscreen({"--scene", "GamePlay", "--data-dir", data, "--script", script, "--resolution",
                               std::to_string(kWidth) + "x" + std::to_string(kHeight)});
        if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(load(shot, shots[i])) << "no PNG at " << shot;
    }
    // Reference units of the scaled layout are drawn at k * scale pixels each.
    auto pixels = [](const Rect& r, float scale) {
        const float k = static_cast<float>(kHeight) / 1080.0f * scale;
        return std::array<int, 4>{static_cast<int>(r.min.x * k), static_cast<int>(r.min.y * k), static_cast<int>(r.max.x * k),
                                  static_cast<int>(r.max.y * k)};
    };
    const auto small = pixels(boxes[0], scales[0]);
    const auto large = pixels(boxes[1], scales[1]);
    EXPECT_NEAR(large[2] - large[0], (small[2] - small[0]) * 1.2, 2) << "the label box is drawn a fifth larger";
    for (int i = 0; i < 2; ++i) {
        const auto b = pixels(boxes[i], scales[i]);
        ASSERT_TRUE(b[0] >= 0 && b[1] >= 0 && b[2] <= kWidth && b[3] <= kHeight);
        const Spread label = spread(shots[i], b[0], b[1], b[2], b[3]);
        EXPECT_GT(label.deviation, 30) << "no glyphs where the layout at " << scales[i] << " puts the coin label";
    }
    // The two pictures differ where the larger label reaches beyond the smaller one's box.
    double d = 0;
    int n = 0;
    for (int y = large[1]; y < large[3]; ++y)
        for (int x = large[0]; x < small[0]; ++x, ++n) d += std::abs(shots[0].luma(x, y) - shots[1].luma(x, y));
    ASSERT_GT(n, 0);
    EXPECT_GT(d / n, 5.0);
}

// The main menu at the ends of the UI scale's range, on small and wide windows: every button of
// the menu and its bars is laid out inside the window, apart from the others, and in the drawn
// picture PLAY's face is whole.
TEST(DesktopFrontEnd, TheMainMenuAtTheUiScaleExtremesKeepsItsButtonsApartAndInTheWindow) {
    struct Case {
        glm::ivec2 window;
        float scale;
    };
    const std::vector<std::string> names = {"Button_PlayClicked",        "Button_LevelsClicked",      "Button_PrivacyPolicyClicked",
                                            "Button_CrossPromoClicked",  "ExitButtonClick",           "Button_AddFreeCoinsClicked",
                                            "Button_SettingClicked",     "Button_StoreClicked",       "Button_MoreGameClicked",
                                            "BottomBar/Button_StoreClicked", "BottomBar/Button_SettingsClicked",
                                            "TopBar/Button_SettingsClicked", "TopBar/Button_AddFreeCoinsClicked"};
    int n = 0;
    for (const Case& c : {Case{{800, 600}, 2.0f}, Case{{800, 600}, 0.75f}, Case{{1280, 720}, 2.0f}, Case{{2560, 1080}, 2.0f}}) {
        const std::string res = std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
        SCOPED_TRACE(res + " at " + std::to_string(c.scale));
        const std::vector<Rect> rects = layoutRects("MainMenu", names, c.scale, c.window, true);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i];
            ASSERT_GT(r.width(), 4) << names[i];
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= c.window.x + 0.5f && r.max.y <= c.window.y + 0.5f)
                << names[i] << " leaves the window";
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].min.x < rects[j].max.x - 0.5f && rects[j].min.x < rects[i].max.x - 0.5f &&
                             rects[i].min.y < rects[j].max.y - 0.5f && rects[j].min.y < rects[i].max.y - 0.5f)
                    << names[i] << " and " << names[j];
        }
        const std::string dir = freshDir("desktop-extremes" + std::to_string(n++));
        const std::string data = dir + "/data";
        std::filesystem::create_directories(data);
        {
            auto store = StoredSettings::openFile(std::filesystem::path(data) / "settings.db");
            store->setFloat("UI_SCALE", c.scale);
            store->commit();
        }
        const std::string shot = dir + "/menu.png";
        std::ofstream(dir + "/shot.play") << "wait 1\nscreenshot " << shot << "\nquit\n";
        auto r = runOffscreen({"--data-dir", data, "--script", dir + "/shot.play", "--resolution", res});
        if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p;
        ASSERT_TRUE(load(shot, p)) << "no PNG at " << shot;
        ASSERT_EQ(glm::ivec2(p.w, p.h), c.window);
        // PLAY's face (its own green, where the menu's ad may have moved it) is drawn whole:
        // a button-sized patch clear of the window's edges.
        int minX = p.w, minY = p.h, maxX = -1, maxY = -1, area = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const unsigned char* px = &p.rgb[(static_cast<std::size_t>(y) * p.w + x) * 3];
                if (px[1] < 120 || px[1] < px[0] + 60 || px[1] < px[2] + 40) continue;
                ++area;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        EXPECT_GT(area, p.w * p.h / 400) << "no PLAY face";
        EXPECT_TRUE(minX > 0 && minY > 0 && maxX < p.w - 1 && maxY < p.h - 1) << "PLAY reaches the window's edge";
    }
}

// The first start times a test picture and keeps the level it chose; a later start draws the
// stored level without timing again.
TEST(DesktopFrontEnd, TheFirstStartChoosesAQualityLevelOnceAndKeepsIt) {
    const std::string dir = freshDir("desktop-first-quality");
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    auto first = runOffscreen({"--scene", "GamePlay", "--data-dir", data, "--seconds", "0.5", "--verbose"});
    if (first.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("graphics: quality"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("test picture"), std::string::npos) << first.err;
    int stored = 0;
    {
        auto store = StoredSettings::openFile(std::filesystem::path(data) / "settings.db");
        stored = store->getInt("GRAPHICS_QUALITY", 0);
    }
    EXPECT_GE(stored, Display::kLowQuality);
    EXPECT_LE(stored, Display::kHighQuality);
    auto again = runOffscreen({"--scene", "GamePlay", "--data-dir", data, "--seconds", "0.5", "--verbose"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err.find("test picture"), std::string::npos) << "timed again on a later start";
    auto store = StoredSettings::openFile(std::filesystem::path(data) / "settings.db");
    EXPECT_EQ(store->getInt("GRAPHICS_QUALITY", 0), stored);
}

// The finances panel over a save whose ledger rose through an hour of play: the balance is drawn
// as a gold line that climbs from left to right inside the graph's box, at a 16:9 window and an
// ultrawide one.
TEST(DesktopFrontEnd, TheFinancesPanelDrawsTheBalanceClimbingAcrossItsGraph) {
    // A ramp bought, then a sale a minute for an hour: the balance climbs from 48,000 to 108,000.
    auto seed = [](const std::string& dir) {
        std::filesystem::create_directories(dir);
        auto store = StoredSettings::openFile(dir + "/settings.db");
        std::int64_t balance = 50000;
        auto book = [&](const char* kind, std::int64_t amount, double at) {
            StoredSettings::LedgerRow row;
            row.kind = kind;
            row.amount = amount;
            row.balance = balance += amount;
            row.at = at;
            store->appendLedger(row);
        };
        book("opening", 0, 0);
        book("ramp", -2000, 10);
        for (int n = 1; n <= 60; ++n) book("sale", 1000, 60.0 * n);
        store->setInt("COINS", static_cast<int>(balance));
        store->commit();
    };
    auto gold = [](const Picture& p, int x, int y) {
        const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.w + x) * 3];
        return c[0] > 200 && c[1] > 140 && c[1] < 230 && c[2] < 110;
    };
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2560, 1080}}) {
        const std::string res = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(res);
        const float k = UiScreen::scaleFor(size);
        const Rect ref = layoutRects("GamePlay", {"Finances/Box/GraphPlate/graphArea"}, size)[0];
        ASSERT_GT(ref.width(), 100) << "no graphArea in the finances panel";
        const int x0 = static_cast<int>(ref.min.x * k), x1 = static_cast<int>(ref.max.x * k);
        const int y0 = static_cast<int>(ref.min.y * k), y1 = static_cast<int>(ref.max.y * k);

        const std::string dir = freshDir("desktop-finances-" + res);
        seed(dir + "/data");
        const std::string shot = dir + "/finances.png", script = dir + "/finances.play";
        std::ofstream(script) << "wait 1\npress Button_PauseClicked\nwait 0.3\npress Button_FinancesClicked\nwait 0.3\n"
                              << "expect panel Finances\nscreenshot " << shot << "\nquit\n";
        auto r = runOffscreen({"--scene", "GamePlay", "--ad-fill", "0", "--data-dir", dir + "/data", "--script", script,
                               "--resolution", res});
        if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p;
        ASSERT_TRUE(load(shot, p)) << "no PNG at " << shot;
        ASSERT_EQ(p.w, size.x);
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= p.w && y1 <= p.h);

        // The mean height of the line's pixels in the graph's first and last thirds.
        const int third = (x1 - x0) / 3;
        auto meanY = [&](int from, int to, int& count) {
            double sum = 0;
            count = 0;
            for (int x = from; x < to; ++x)
                for (int y = y0; y < y1; ++y)
                    if (gold(p, x, y)) sum += y, ++count;
            return count ? sum / count : 0.0;
        };
        int left = 0, right = 0;
        const double leftY = meanY(x0, x0 + third, left), rightY = meanY(x1 - third, x1, right);
        EXPECT_GT(left, third / 2) << "the line's first third is missing";
        EXPECT_GT(right, third / 2) << "the line's last third is missing";
        EXPECT_GT(leftY - rightY, (y1 - y0) / 3.0) << "the line does not climb: left " << leftY << ", right " << rightY;
    }
}

}  // namespace
}  // namespace sr::test
