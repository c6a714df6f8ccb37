// The finances panel in the window front end, on SDL's offscreen driver: over a save whose
// ledger rose through an hour of play, the panel draws the balance as a line that climbs from
// left to right inside its graph, at a 16:9 window and an ultrawide one.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"
#include "game/Navigator/GUIManager.h"
#include "game/scenes/GameScenes.h"
#include "support/RunShowroom.h"

namespace sr::test {
namespace {

// Pixels lie row by row from the top, three bytes each. gold() checks no bounds, so callers keep x
// and y inside w and h.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Red must be above 200, green from 141 to 229 and blue below 110. So (255, 200, 40) counts,
    // while white fails on green and blue.
    bool gold(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        return p[0] > 200 && p[1] > 140 && p[1] < 230 && p[2] < 110;
    }
};

// The last argument makes stb deliver three channels whatever the PNG holds, which is why the
// buffer is exactly w * h * 3 bytes. It is stb's own allocation, so it is copied out and freed
// here.
bool load(const std::string& path, Picture& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.w, &out.h, &n, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<std::size_t>(out.w) * out.h * 3);
    stbi_image_free(data);
    return true;
}

// A save that bought a ramp and then sold for an hour: the balance climbs from 48,000 to 108,000.
void seedSave(const std::string& dir) {
    std::filesystem::create_directories(dir);
    auto store = StoredSettings::openFile(dir + "/settings.db");
    std::int64_t balance = 50000;
    // Each row stores the balance after its own amount, so rows must be booked in time order. The
    // opening row records 50,000, the ramp leaves 48,000, and sixty sales a minute apart end at
    // 108,000 at second 3600.
    auto book = [&](const char* kind, std::int64_t amount, double at) {
        StoredSettings::LedgerRow r;
        r.kind = kind;
        r.amount = amount;
        balance += amount;
        r.balance = balance;
        r.at = at;
        if (r.kind == "sale") r.vehicle = 3, r.ramp = 0, r.price = 1600, r.cost = 1000;
        store->appendLedger(r);
    };
    book("opening", 0, 0);
    book("ramp", -2000, 10);
    for (int n = 1; n <= 60; ++n) book("sale", 1000, 60.0 * n);
    // The saved coins equal the last row's balance, so the save and its ledger agree.
    store->setInt("COINS", static_cast<int>(balance));
    store->commit();
}

// Where the graph's area lies at this window size, in window pixels.
Rect graphRect(glm::ivec2 pixels) {
    Log::setStderr(false);
    auto store = StoredSettings::inMemory();
    StoredSettings::setCurrent(store.get());
    Rect r;
    {
        // The inner block ends the engine before the store it runs on is taken away and the screen
        // and display are reset.
        Engine engine;
        UiScreen::setPixels(pixels);
        game::registerGameScenes(engine);
        game::startRun(engine, "GamePlay");
        engine.run(0.2);
        GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::Finances);
        engine.run(0.1);
        // Without the object or its widget the rectangle stays as constructed, and the caller's
        // width check reports it.
        if (SceneObject* o = Scene::current().find("graphArea"))
            if (auto* w = o->get<Widget>()) r = w->screenRect();
        // The widget answers in UI units; this factor turns them into window pixels, the units of
        // the screenshot.
        const float k = UiScreen::scaleFor(pixels);
        r.min *= k;
        r.max *= k;
    }
    UiScreen::reset();
    StoredSettings::setCurrent(nullptr);
    Display::reset();
    return r;
}

// The mean height (window y, down) of the gold pixels in the columns [x0, x1) of the graph.
double meanGoldY(const Picture& p, const Rect& g, int x0, int x1, int& count) {
    // Since y grows downwards, a higher line gives a smaller mean. With no gold pixel the result
    // is 0, which looks like the top edge, so callers must look at count too.
    double sum = 0;
    count = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = static_cast<int>(g.min.y); y < static_cast<int>(g.max.y); ++y)
            if (p.gold(x, y)) {
                sum += y;
                ++count;
            }
    return count ? sum / count : 0;
}

TEST(FinancesScreenshot, TheBalanceLineClimbsAcrossItsGraphAtEveryWindowShape) {
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2560, 1080}}) {
        const std::string res = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(res);
        const Rect g = graphRect(size);
        ASSERT_GT(g.width(), 100) << "no graphArea in the finances panel";

        const std::string dir = freshDir("finances-" + res);
        seedSave(dir + "/data");
        const std::string shot = dir + "/finances.png", script = dir + "/finances.play";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the child process reads it.
        std::ofstream(script) << "wait 1\npress Button_PauseClicked\nwait 0.3\npress Button_FinancesClicked\nwait 0.3\n"
                              << "expect panel Finances\nscreenshot " << shot << "\nquit\n";
        EnvChanges env = drawingChildEnv();
        env.push_back({"SDL_VIDEODRIVER", "offscreen"});
        auto r = runShowroom({"--scene", "GamePlay", "--ad-fill", "0", "--data-dir", dir + "/data", "--script", script,
                              "--resolution", res},
                             env);
        // This comes before the status check, so a build without a window front end skips instead
        // of failing.
        if (r.err.find("no desktop front end") != std::string::npos) GTEST_SKIP() << "built without the desktop front end";
        ASSERT_EQ(r.status, 0) << r.err;

        Picture p;
        ASSERT_TRUE(load(shot, p)) << "no PNG at " << shot;
        ASSERT_EQ(p.w, size.x);
        // The scan below reads the picture unchecked, so the graph's right and bottom edges must
        // lie within it.
        ASSERT_TRUE(g.max.x <= p.w && g.max.y <= p.h);
        const int x0 = static_cast<int>(g.min.x), x1 = static_cast<int>(g.max.x), third = (x1 - x0) / 3;
        int left = 0, right = 0;
        const double leftY = meanGoldY(p, g, x0, x0 + third, left);
        const double rightY = meanGoldY(p, g, x1 - third, x1, right);
        // For a graph 600 pixels wide a third is 200 columns, and more than 100 gold pixels are
        // wanted there, so a few stray ones do not pass for a line.
        EXPECT_GT(left, third / 2) << "the line's first third is missing";
        EXPECT_GT(right, third / 2) << "the line's last third is missing";
        // A straight climb over the full height puts the two means at 1/6 and 5/6 of it, two
        // thirds apart. Asking for one third leaves room for margins and still rejects a flat
        // line.
        EXPECT_GT(leftY - rightY, g.height() / 3) << "the line does not climb: left " << leftY << ", right " << rightY;
    }
}

}  // namespace
}  // namespace sr::test
