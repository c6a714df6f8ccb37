/*
 * Runs coroutine routines through whole engine frames and checks when they wake, in what order
 * they hand over and what ends them. A behaviour on a fresh object starts each routine; the
 * routine writes to a log or counter that the test holds, and stepping frames lets its waits run
 * out. The live and waiting counts of the engine's scheduler then show whether anything was left
 * behind. Frame counts are chosen from the wait lengths at 60 frames a second, so changing one
 * means working out the other again.
 */
#include "EngineFixture.h"
#include "engine/core/Time.h"

namespace sr::test {
namespace {

class Routines : public EngineTest {
protected:
    // Each call makes a separate object, so routines started on two owners can be ended
    // independently.
    Behaviour* owner() {
        auto* o = SceneObject::create("owner");
        return o->add<Behaviour>();
    }
};

// The coroutine frame keeps copies of the parameters, but out is still a pointer: the vector must
// live for as long as the routine can be resumed.
Routine stamped(std::vector<double>* out, bool real, double wait, int times) {
    for (int i = 0; i < times; ++i) {
        if (real)
            co_await waitRealtime(wait);
        else
            co_await waitGameTime(wait);
        out->push_back(real ? Time::realtime() : Time::time());
    }
}

struct ScaleCase {
    double scale;
    bool real;
    int framesToRun;
    // Worked out from the clock waited on: 600 frames are 10 real seconds, at scale 0.1 one game
    // second, which holds five waits of 0.2 s. At scale 0 game time stands still and none ends.
    int expectedWakes;
};

class RoutineTimeScale : public Routines, public ::testing::WithParamInterface<ScaleCase> {};

// 0.2 s waits over 1 s of frames: real-time waits ignore the scale, game-time waits follow it.
TEST_P(RoutineTimeScale, WakesFollowTheirClock) {
    auto c = GetParam();
    Time::setTimeScale(c.scale);
    std::vector<double> wakes;
    owner()->startRoutine(stamped(&wakes, c.real, 0.2, 100));
    frames(c.framesToRun);
    EXPECT_EQ(static_cast<int>(wakes.size()), c.expectedWakes);
    // The allowance is one frame for every wake, not one per wait, so lateness must not add up: a
    // frame lost on each wait would put the fifth wake five frames late.
    for (std::size_t i = 0; i < wakes.size(); ++i)
        EXPECT_NEAR(wakes[i], 0.2 * static_cast<double>(i + 1), 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1, true, 60, 5}, ScaleCase{0, true, 60, 5},
                                           ScaleCase{0.1, true, 60, 5}, ScaleCase{1, false, 60, 5},
                                           ScaleCase{0, false, 600, 0}, ScaleCase{0.1, false, 600, 5}),
                         [](const auto& info) {
                             // Test names take only letters, digits and underscores, so the scale
                             // is written in tenths: 0.1 gives 1 and 1 gives 10, without a decimal
                             // point.
                             const ScaleCase& c = info.param;
                             return std::string(c.real ? "real" : "game") + "_scale" +
                                    std::to_string(static_cast<int>(c.scale * 10)) + "tenths";
                         });

Routine sequence(std::vector<std::string>* out) {
    out->push_back("start");
    co_await nextFrame();
    out->push_back("frame");
    co_await waitRealtime(0.5);
    out->push_back("half");
}

TEST_F(Routines, RunsToFirstWaitAtOnceThenResumesAfterFrameCallbacks) {
    std::vector<std::string> log;
    auto* b = owner();
    auto h = b->startRoutine(sequence(&log));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_TRUE(h.running());
    frames(1);
    EXPECT_EQ(log.size(), 2u);
    // The half second starts when nextFrame resumes in frame 1 and lasts 30 frames, which makes
    // frame 31 the first that can end it.
    frames(29);
    EXPECT_EQ(log.size(), 2u) << "0.5 s not over until frame 31";
    frames(1);
    EXPECT_EQ(log.back(), "half");
    EXPECT_FALSE(h.running());
}

TEST_F(Routines, EndWhenTheObjectIsDeactivatedOrDestroyedAndNeverStartOnInactive) {
    std::vector<double> a, b;
    auto* ba = owner();
    auto* bb = owner();
    ba->startRoutine(stamped(&a, true, 0.1, 100));
    bb->startRoutine(stamped(&b, true, 0.1, 100));
    // A wait of 0.1 s is six frames, so seven frames hold the first wake but not the second.
    frames(7);
    ASSERT_EQ(a.size(), 1u);
    ba->object()->setActive(false);
    destroy(bb->object());
    frames(30);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    ba->object()->setActive(true);
    frames(30);
    EXPECT_EQ(a.size(), 1u) << "a stopped routine does not come back";
    ba->object()->setActive(false);
    EXPECT_TRUE(ba->startRoutine(stamped(&a, true, 0.1, 1)).empty());
    EXPECT_EQ(engine->routines().liveCount(), 0u);
}

TEST_F(Routines, StopThroughHandleAndStopFromInside) {
    std::vector<double> a;
    auto* b = owner();
    auto h = b->startRoutine(stamped(&a, true, 0.1, 100));
    frames(7);
    b->stopRoutine(h);
    EXPECT_TRUE(h.empty());
    frames(30);
    EXPECT_EQ(a.size(), 1u);

    struct Selfish {
        static Routine run(Behaviour* self, int* after) {
            co_await nextFrame();
            // The coroutine frame must outlive this call although the routine is being ended,
            // because the next line still reads the after pointer from it.
            self->object()->setActive(false);  // ends this very routine
            ++*after;                          // runs on until the next wait
            co_await nextFrame();
            ++*after;
        }
    };
    int after = 0;
    auto* c = owner();
    c->startRoutine(Selfish::run(c, &after));
    frames(5);
    EXPECT_EQ(after, 1);
}

Routine child(std::vector<std::string>* out) {
    co_await waitRealtime(0.1);
    out->push_back("child");
}
Routine parent(std::vector<std::string>* out) {
    co_await child(out);
    out->push_back("parent");
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItToItsEnd) {
    std::vector<std::string> log;
    owner()->startRoutine(parent(&log));
    frames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

Routine quick(std::vector<std::string>* out, std::string name) {
    out->push_back(name);
    co_return;
}
Routine waiting(std::vector<std::string>* out, std::string name) {
    co_await waitRealtime(0.1);
    out->push_back(name);
}
Routine middle(std::vector<std::string>* out) {
    co_await quick(out, "quick1");
    co_await waiting(out, "inner");
    out->push_back("middle");
}
Routine deep(std::vector<std::string>* out) {
    // The log order follows from the nesting: quick1 at once, inner and middle after the first 0.1
    // s, then quick2, and last and deep after the second. Two waits of six frames fit into the 20
    // given.
    co_await middle(out);
    co_await quick(out, "quick2");
    co_await waiting(out, "last");
    out->push_back("deep");
}
Routine manyQuick(std::vector<std::string>* out) {
    for (int i = 0; i < 100000; ++i) co_await quick(out, "");
    // Cuts the 100000 empty entries down to one, so the log can be compared with a single word.
    out->resize(1);
    out->back() = "many";
}

struct NestCase {
    const char* name;
    Routine (*make)(std::vector<std::string>*);
    int frames;
    std::vector<std::string> log;
};

class RoutineNesting : public Routines, public ::testing::WithParamInterface<NestCase> {};

// Sub-routines that end at once or after waits, nested, hand control back to their awaiter in
// order; a long run of sub-routines that never wait does not deepen the stack.
TEST_P(RoutineNesting, SubRoutinesHandBackInOrder) {
    const auto& c = GetParam();
    std::vector<std::string> log;
    owner()->startRoutine(c.make(&log));
    frames(c.frames);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(engine->routines().liveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoutineNesting,
    ::testing::Values(NestCase{"quick", [](std::vector<std::string>* o) { return quick(o, "q"); }, 1, {"q"}},
                      NestCase{"middle", middle, 10, {"quick1", "inner", "middle"}},
                      NestCase{"deep", deep, 20, {"quick1", "inner", "middle", "quick2", "last", "deep"}},
                      NestCase{"many", manyQuick, 1, {"many"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, StoppedWhileASubRoutineWaitsNothingAfterRuns) {
    std::vector<std::string> log;
    auto* b = owner();
    auto h = b->startRoutine(deep(&log));
    frames(1);
    // The handle belongs to the outermost routine, while the wait is two levels further in;
    // stopping must end the whole chain, or inner would still be logged.
    b->stopRoutine(h);
    frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"quick1"});
    EXPECT_EQ(engine->routines().liveCount(), 0u);
}

// A watch that waits, starts a new run of itself and ends, repeated for a long time.
class Watch : public Behaviour {
public:
    int runs = 0;
    Routine watch() {
        co_await waitRealtime(5);
        ++runs;
        // The new run reaches its own wait before this one returns, so two runs overlap for a
        // moment; once this one ends, a single run is left.
        startRoutine(watch());
    }
};

TEST_F(Routines, SelfRestartingRoutineDoesNotGrow) {
    auto* o = SceneObject::create("w");
    auto* w = o->add<Watch>();
    w->startRoutine(w->watch());
    // 3600 s divided into waits of 5 s gives 720 runs, provided each new wait begins in the very
    // frame in which the old one ended.
    engine->run(3600, 1.0);  // an hour of 1 s frames
    EXPECT_EQ(w->runs, 720);
    EXPECT_EQ(engine->routines().liveCount(), 1u);
    EXPECT_EQ(engine->routines().waitingCount(), 1u);
}

}  // namespace
}  // namespace sr::test
