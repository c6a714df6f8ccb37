#include "desktop/DesktopMain.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fcntl.h>
#include <unistd.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "desktop/BrowserLoop.h"
#include "desktop/FrameTarget.h"
#include "desktop/GlDialect.h"
#include "desktop/GraphicsQuality.h"
#include "desktop/ModelPictures.h"
#include "desktop/InputMapper.h"
#include "desktop/OpenAlBackend.h"
#include "desktop/Renderer.h"
#include "desktop/SaveDialog.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "desktop/ViewUpscaler.h"
#include "desktop/Window.h"
#include "engine/ads/MobileAds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyBindings.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/UiScreen.h"
#include "game/State/DesktopPreferences.h"
#include "autoplay/DemoMode.h"
#include "shell/FinalSave.h"
#include "shell/FirstQuality.h"
#include "shell/FrameStages.h"
#include "shell/FrameTail.h"
#include "shell/ShadingThreads.h"
#include "shell/Stats.h"
#include "shell/StopSignal.h"

namespace sr::app::desktop {
namespace {

using Clock = std::chrono::steady_clock;

// The first start's reminder, in the terms of the device the player holds, with the keys and
// buttons as bound now.
std::string hintText() {
    const char* dot = "   \xC2\xB7   ";
    auto bound = [](KeyAction a) { return KeyBindings::prompt(a); };
    if (Input::lastDevice() == InputDevice::Pad)
        return std::string("Left stick: walk") + dot + "Right stick: look" + dot + bound(KeyAction::Use) + ": use" + dot +
               "B: back" + dot + "D-pad: buttons" + dot + bound(KeyAction::Pause) + ": pause" + dot + "F1: controls";
    return bound(KeyAction::WalkForward) + " " + bound(KeyAction::WalkLeft) + " " + bound(KeyAction::WalkBack) + " " +
           bound(KeyAction::WalkRight) + ": walk" + dot + "drag: look" + dot + "click the view: mouse look (Esc frees)" +
           dot + bound(KeyAction::Use) + ": use" + dot + "Esc: back" + dot + "F1: controls";
}
constexpr double kHintSeconds = 9.0;
constexpr double kNoticeSeconds = 8.0;  // a passing notice about the save; a lasting one stays up

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The hint shows once per data directory: the first run there.
bool firstRun(const std::filesystem::path& dir) {
    auto marker = dir / "controls-hint-shown";
    if (std::filesystem::exists(marker)) return false;
    // Private like the save, whatever the umask.
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const auto written = ::write(fd, "1\n", 2);
        ::close(fd);
    }
    return true;
}

// The sound device, opened on a thread of its own while the window opens (some 4 ms of the
// first frame); installAudio() takes it on the main thread.
struct AudioOpening {
    std::unique_ptr<OpenAlBackend> backend;
    std::string why;
};
std::future<AudioOpening> openAudio() {
    auto open = [] {
        AudioOpening a;
        a.backend = OpenAlBackend::open(a.why);
        return a;
    };
    if (BrowserLoop::threads()) return std::async(std::launch::async, open);
    std::promise<AudioOpening> done;
    done.set_value(open());
    return done.get_future();
}

void installAudio(std::future<AudioOpening>& opening) {
    AudioOpening a = opening.get();
    if (a.backend) {
        AudioSystem::current().setBackend(std::move(a.backend));
        return;
    }
    // The engine's own backend stays: everything plays silently (and is still recorded).
    Log::write("audio: " + a.why + "; the game runs silent");
}

// How much of the window's resolution the 3D view is drawn at. On the software renderer the
// lit pixels are the frame's main cost, so the view is drawn smaller and scaled up; the UI
// stays sharp. The quality level gives `fallback`; SHOWROOM_RENDER_SCALE (0.25..1) overrides it,
// and a value it cannot use is said.
float sceneScale(float fallback) {
    const char* e = std::getenv("SHOWROOM_RENDER_SCALE");
    if (!e || !*e) return fallback;
    const std::string text = e;
    const auto v = FloatText::parseFloat(text);
    if (v && *v >= 0.25f && *v <= 1.0f) return *v;
    // Once a run: a new quality level asks again.
    static bool warned = false;
    if (!warned)
        Log::write("SHOWROOM_RENDER_SCALE: expected a number from 0.25 to 1, got '" + text + "'; the 3D view is drawn at " +
                   std::to_string(static_cast<int>(fallback * 100 + 0.5f)) + "% of the window");
    warned = true;
    return fallback;
}

// Times the renderer's test picture: a few frames to warm up, then batches of pictures whose
// reading FirstQuality makes.
double probeRenderer(Renderer& renderer, glm::ivec2 window, float scale) {
    FrameTarget target;
    const glm::ivec2 pixels = glm::max(glm::ivec2(glm::vec2(window) * scale), glm::ivec2(1));
    target.ensure(pixels);
    std::vector<double> ms;
    constexpr int kWarm = 3, kBatches = 3;
    for (int i = 0; i < kWarm + kBatches * FirstQuality::kBatch; ++i) {
        const auto t0 = Clock::now();
        renderer.renderProbe(target.framebuffer(), pixels);
        glFinish();
        if (i >= kWarm) ms.push_back(seconds(Clock::now() - t0) * 1e3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return FirstQuality::reading(ms);
}

}  // namespace

int runDesktop(Engine& engine, const ProgramOptions& options, ScriptRunner* script, RunStats& stats,
               const GameHooks& hooks) {
    Window window;
    std::string error;
    // The stored window, unless the command line chose one for this run. Its size is checked
    // against the display once the window is open and the display's modes are known.
    WindowSettings wanted{options.fullscreen, options.width, options.height, true};
    if (!options.windowGiven) wanted = DesktopPreferences::window(std::vector<DisplayMode>{});
    // Mesa's software rasteriser starts a shading thread per core. Each frame waits for its
    // slowest thread, so on a busy machine a thread that is not running holds the frame up:
    // the threads are sized to the cores free (15 cores at load 20-50, medium: frame p95
    // 57-101 ms with 12 threads, 26-49 ms with 6). Ignored by graphics cards.
    if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", std::to_string(ShadingThreads::now()).c_str(), 0);
#if defined(__GLIBC__)
    // Each of those threads would otherwise get an allocation arena of its own, each holding
    // its freed memory (peak 195 -> 191 MB at medium); they allocate little, so two serve.
    mallopt(M_ARENA_MAX, 2);
#endif
    // The UI's fonts are built while the window opens (the size is the one asked for).
    UiRenderer ui;
    if (!wanted.fullscreen) ui.prepareFonts({wanted.width, wanted.height});
    // The device's probe mutes stderr for a moment: a message of ours waits for it.
    std::future<AudioOpening> audio = openAudio();
    if (!window.open({wanted.width, wanted.height, wanted.fullscreen, wanted.vsync, GlDialect::windowSamples(4)}, error)) {
        audio.wait();
        std::fprintf(stderr, "showroom: %s\n", error.c_str());
        return 1;
    }
    Display::setModes(window.displayModes());
    if (!options.windowGiven) {
        const WindowSettings fitted = DesktopPreferences::window(Display::modes());
        if (!(fitted == wanted)) window.apply(fitted);
        wanted = fitted;
    }
    Display::apply(wanted);
    Display::setApplier([&window](const WindowSettings& w) { window.apply(w); });
    struct ApplierReset {
        ~ApplierReset() { Display::setApplier({}); }
    } applierReset;
    const bool software = window.softwareRenderer();
    // The stored quality level, or on the first start one chosen from the machine. A scripted
    // run is a test or a demo: unless its save chose a level it draws medium and stores nothing.
    int quality = DesktopPreferences::graphicsQuality();
    const bool firstStart = quality == 0;
    if (firstStart) quality = FirstQuality::kProbeLevel;
    std::unique_ptr<Renderer> renderer;
    float renderScale = 1.0f;
    // A new level builds a new renderer; the meshes upload again on their first draw.
    auto configure = [&](int level, std::string& why) {
        auto next = std::make_unique<Renderer>();
        if (!next->init(GraphicsQuality::renderer(level, software), why)) return false;
        renderer = std::move(next);
        renderScale = sceneScale(GraphicsQuality::renderScale(level, software));
        return true;
    };
    if (!configure(quality, error) || !ui.init(error)) {
        audio.wait();
        std::fprintf(stderr, "showroom: %s\n", error.c_str());
        return 1;
    }
    if (firstStart && !script) {
        // Where the drawing cannot be waited for (the browser), no timing: the middle way.
        const double ms = GlDialect::finishWaits() ? probeRenderer(*renderer, window.drawableSize(), renderScale) : -1;
        const int chosen = FirstQuality::choose(ms, ShadingThreads::usableCores(), software);
        std::string why;
        if (chosen != quality && configure(chosen, why)) quality = chosen;
        DesktopPreferences::graphicsQuality(quality);
        char line[160];
        std::snprintf(line, sizeof line, "graphics: quality %d (test picture %.1f ms, %d cores%s, %s shading threads)", quality, ms,
                      ShadingThreads::usableCores(), software ? ", software renderer" : "",
                      std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "default");
        Log::info(line);
    }
    Display::setGraphicsQuality(quality);
    Display::setQualityApplier([&](int level) {
        std::string why;
        if (!configure(level, why)) Log::write("graphics: quality " + std::to_string(level) + " failed (" + why + "); keeping the last");
    });
    struct QualityApplierReset {
        ~QualityApplierReset() { Display::setQualityApplier({}); }
    } qualityApplierReset;
    ModelPictures modelPictures;
    ui.setModelPictures(&modelPictures);
    FrameTarget scaled, shot;
    ViewUpscaler upscaler;
    InputMapper input(window, ui);
    installAudio(audio);

    const std::filesystem::path dataDir = DataDirectory::resolve(options.dataDir);
    // A scripted run is a test or a demo: the one-time hint is for players.
    double hintUntil = (!script && firstRun(dataDir)) ? kHintSeconds : -1;
    bool showStats = false;
    // A player's window, not a test's or the bot's: the main menu left alone becomes a demo.
    std::unique_ptr<DemoMode> demo;
    if (!script && !options.autoplay) demo = std::make_unique<DemoMode>(options, hooks);
    std::uint64_t noticeSerial = 0;
    double noticeSince = 0;
    std::function<void()> overlay;  // drawn over the UI: the question at quit
    bool presented = false;          // the first frame is out

    // One picture of the current state into a framebuffer: the 3D view (below the window's
    // resolution when scale < 1), then the UI at full resolution on top.
    auto draw = [&](GLuint framebuffer, glm::ivec2 pixels, float scale) {
        // The models' portraits start after the first frame, which none of them is in.
        if (presented) modelPictures.prepare(*renderer);
        bool blitPending = false;
        if (scale < 0.999f) {
            glm::ivec2 low = glm::max(glm::ivec2(glm::vec2(pixels) * scale), glm::ivec2(1));
            scaled.ensure(low);
            glBindFramebuffer(GL_FRAMEBUFFER, scaled.framebuffer());
            glViewport(0, 0, low.x, low.y);
            renderer->render(low);
            // The software rasteriser shades the last of the view while the interface is laid
            // out; the scaling up waits for it.
            glFlush();
            blitPending = true;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, pixels.x, pixels.y);
            renderer->render(pixels);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, pixels.x, pixels.y);
        ui.beginFrame(pixels);
        ui.drawWorldLabels();
        ui.drawCanvases();
        ui.drawFade();
        ui.drawAds();
        if (demo && demo->running()) ui.drawBadge("Demo", "press any key or click to play");
        if (hintUntil > 0) {
            double left = hintUntil - Time::realtime();
            ui.drawHint(hintText(), static_cast<float>(std::clamp(left, 0.0, 1.0)));
        }
        const StoredSettings::Notice& notice = StoredSettings::current().notice();
        if (notice.serial != noticeSerial) {
            noticeSerial = notice.serial;
            noticeSince = Time::realtime();
        }
        if (notice.serial != 0) {
            const double left = kNoticeSeconds - (Time::realtime() - noticeSince);
            ui.drawNotice(notice.text, notice.lasting ? 1.0f : static_cast<float>(std::clamp(left, 0.0, 1.0)),
                          notice.lasting);
        }
        if (overlay) overlay();
        if (showStats) {
            const auto& s = renderer->stats();
            char line[200];
            std::snprintf(line, sizeof line,
                          "%.1f ms   %d batches   %d shapes   %ld triangles   %d lights   %d sprites   %s   %dx MSAA   3D at %d%%",
                          Time::smoothDeltaTime() * 1e3, s.batches, s.instances, s.triangles, s.lights, s.particles,
                          s.shadowRedraws ? "shadow redrawn" : "shadow kept", window.samples(),
                          static_cast<int>(scale * 100 + 0.5f));
            ui.drawStatsLine(line);
        }
        FrameStages::lapCurrent(FrameStages::UiLayout);
        if (blitPending) {
            upscaler.draw(scaled, framebuffer, pixels);
        }
        FrameStages::lapCurrent(FrameStages::ShadingWait);
        ui.render();
        FrameStages::lapCurrent(FrameStages::UiSubmit);
    };
    // Screenshots draw the frame again offscreen, the 3D view at the window's full resolution
    // or as the window shows it.
    auto screenshot = [&](const std::string& file, bool shown) {
        const glm::ivec2 pixels = window.drawableSize();
        shot.ensure(pixels);
        draw(shot.framebuffer(), pixels, shown ? renderScale : 1.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return writePng(file, pixels.x, pixels.y, shot.read());
    };

    FrameTail tail(options, script, stats, hooks);
    tail.world().screenshotter = screenshot;
    tail.world().padDriver = [&input](const std::vector<std::string>& words) { return input.pad().script(words); };
    tail.world().padBusyCheck = [&input] { return input.pad().scriptBusy(); };
    if (options.stats) FrameStages::setCurrent(&stats.stages());
    struct StagesReset {
        ~StagesReset() { FrameStages::setCurrent(nullptr); }
    } stagesReset;

    ads::ScreenMetrics screen{};
    bool awake = false;
    auto last = Clock::now();
    bool first = true;
    int status = 0;
    // One frame; false when the run ends (status says how).
    auto frame = [&]() -> bool {
        const auto t0 = Clock::now();
        Input::beginFrame();
        input.setSwallowing(demo && demo->running());
        const InputMapper::Requests req = input.pump();
        // Closing the window during the demo quits at once: there is nothing of the player's to ask about.
        if (req.quit && demo && demo->running()) return false;
        // The game may answer the close button with its exit question instead of quitting.
        if (req.quit && !Application::requestClose()) return false;
        if (req.focusLost) Application::focusLost();
        if (req.toggleFullscreen) {
            WindowSettings w = Display::window();
            w.fullscreen = !window.fullscreen();
            Display::apply(w);
        }
        if (req.toggleStats) showStats = !showStats;

        const glm::ivec2 pixels = window.drawableSize();
        UiScreen::setPixels(pixels);
        const float dpScale = std::max(1.0f, static_cast<float>(pixels.y) / 480.0f);
        if (screen.widthPx != pixels.x || screen.heightPx != pixels.y || screen.scale != dpScale) {
            screen = {pixels.x, pixels.y, dpScale, pixels.x};
            ads::MobileAds::setScreen(screen);
        }

        // Real time between frames, bounded so a stall (a dragged window) is not one huge step.
        double dt = first ? 1.0 / 60 : std::clamp(seconds(t0 - last), 1e-4, 0.1);
        last = t0;
        if (options.stats) stats.stages().beginFrame();
        engine.step(dt);
        FrameStages::lapCurrent(FrameStages::Step);

        draw(0, pixels, renderScale);
        stats.drawn(renderer->stats().triangles);
        if (options.stats) glFinish();  // count the GPU's work, not only the commands' submission
        ui.updateLabelCover([&](const glm::vec3& p) { return renderer->occluded(p); });
        if (options.stats) {
            FrameStages::lapCurrent(FrameStages::Finish);
            stats.stages().endFrame();
        }
        tail.frameTime(seconds(Clock::now() - t0));
        window.swap();
        if (first) {
            stats.firstPresented();
            first = false;
            presented = true;
        }
        input.afterFrame();

        if (Application::screenKeptAwake() != awake) {
            awake = Application::screenKeptAwake();
            if (awake) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        if (req.screenshot) {
            std::string path = nextScreenshotPath(dataDir.string());
            std::string err = screenshot(path, false);
            Log::write(err.empty() ? "screenshot: " + path : "screenshot failed: " + err);
        }

        if (demo) demo->frame(req.playerActed);
        if (auto end = tail.runEnds()) {
            status = *end;
            return false;
        }

        // Without vsync (the offscreen driver), keep to the game's frame rate instead of spinning.
        if (window.offscreen()) {
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            auto next = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
        return true;
    };
    // The end of the run, once the last frame is out.
    auto finish = [&] {
        demo.reset();  // a demo still playing hands back: the player's save is the current one again
        // A player at the window decides what happens to changes that cannot be saved; a scripted
        // or timed run leaves that to the program, which reports it.
        // A signal ends the run without asking; the program's final save reports a loss.
        const bool playerAsked = !script && options.seconds < 0 && !StopSignal::received();
        if (BrowserLoop::callsFrames()) {
            // Nothing after this function runs in the browser, and a dialog's own loop would never
            // show a frame there: one last try, and the page tells the player how it went.
            if (!FinalSave::runFor(StoredSettings::current(), 0)) {
                Log::write("showroom: " + FinalSave::failure(StoredSettings::current()));
                status = FinalSave::kProgressLostStatus;
            }
        } else if (playerAsked && StoredSettings::current().hasPending()) {
            auto drawFrame = [&](const std::function<void()>& o) {
                overlay = o;
                draw(0, window.drawableSize(), renderScale);
                overlay = nullptr;
                window.swap();
            };
            const bool saved = SaveDialog::run(StoredSettings::current(), window, ui, drawFrame);
            if (!saved) status = FinalSave::kProgressLostStatus;
        }
        // Sounds stop before the device goes away.
        AudioSystem::current().setBackend(nullptr);
        BrowserLoop::tellPageEnded(status);
    };
    BrowserLoop::run(frame, finish);
    return status;
}

}  // namespace sr::app::desktop
