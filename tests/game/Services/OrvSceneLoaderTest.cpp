/*
 * Checks when a scene change takes effect, how the transition covers the screen meanwhile, and
 * what becomes of extra or hidden loaders. Two small scenes each hold a marker object and their
 * own loader, so finding a marker tells which scene is current. Time is advanced in frames, 60 to
 * the second, and the two-second delay is tested by looking just before and just after 120 frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenFade.h"
#include "game/Services/OrvSceneLoader.h"
#include "game/Services/ServicesFixture.h"
#include "game/scenes/ServicesSetup.h"

namespace services_test {
namespace {

class OrvSceneLoaderTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* name : {"A", "B"}) {
            // The name is captured by value because the builder runs later, at load time, when the
            // loop variable is gone.
            engine->scenes().registerScene(name, [name] {
                sr::BuildScope build;
                sr::SceneObject::create(std::string("In") + name);
                game::addSceneServices();
            });
        }
        engine->scenes().load("A");
        frames(1);
    }
    bool inScene(const char* marker) { return sr::Scene::current().find(marker) != nullptr; }
    // Looks the loader up in the current scene on every call. After the change it therefore
    // returns the new scene's controller, not the one that played the transition.
    sr::AnimationController* transition() {
        return sr::Scene::current().find("OrvSceneLoader")->get<sr::AnimationController>();
    }
};

TEST_F(OrvSceneLoaderTest, LoadsTwoRealSecondsLaterEvenWithTheGamePaused) {
    ASSERT_TRUE(OrvSceneLoader::Instance);
    // With game time stopped, the delay and the animation can only advance on real time.
    sr::Time::setTimeScale(0);
    OrvSceneLoader::Instance->LoadScene("B");
    EXPECT_EQ(transition()->currentClip(), "SceneFadeOut") << "the \"start\" trigger plays the transition";
    EXPECT_FALSE(transition()->isTriggerSet("start")) << "the trigger is used up by its clip";

    frames(60);
    EXPECT_FLOAT_EQ(transition()->value(game::kTransitionFadeValue), 1.0f) << "black after one real second";
    // That makes 119 frames in all, about 1.98 s. The next two bring it to 121, just past the two
    // seconds.
    frames(59);
    EXPECT_TRUE(inScene("InA")) << "still the old scene just before 2 s";
    frames(2);
    EXPECT_TRUE(inScene("InB"));
    EXPECT_FALSE(inScene("InA"));
    ASSERT_TRUE(OrvSceneLoader::Instance) << "the new scene's loader registers itself";
    EXPECT_FLOAT_EQ(transition()->value(game::kTransitionFadeValue), 0.0f) << "the new scene starts clear";
    EXPECT_EQ(sr::Time::timeScale(), 0.0) << "the loader leaves the time scale alone";
}

// The front end draws the loader's fade component, which the transition drives.
TEST_F(OrvSceneLoaderTest, TheTransitionCoversTheScreenThroughTheLoadersFade) {
    // Looked up again at each use, since the scene change replaces the loader and its fade.
    auto fade = [] { return sr::Scene::current().find("OrvSceneLoader")->get<sr::ScreenFade>(); };
    ASSERT_NE(fade(), nullptr);
    EXPECT_EQ(fade()->amount(), 0.0f);
    OrvSceneLoader::Instance->LoadScene("B");
    frames(30);
    const float half = fade()->amount();
    // Half a second in, the fade must be partly closed. The wide bounds leave the exact shape of
    // the curve open.
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 0.9f);
    frames(30);
    EXPECT_FLOAT_EQ(fade()->amount(), 1.0f) << "covered after one real second";
    // Together with the 60 frames already run this gives 121, just past the change of scene.
    frames(61);
    ASSERT_TRUE(inScene("InB"));
    EXPECT_EQ(fade()->amount(), 0.0f) << "the new scene starts clear";
}

TEST_F(OrvSceneLoaderTest, ASecondLoaderIsNeitherRegisteredNorDestroyed) {
    OrvSceneLoader* first = OrvSceneLoader::Instance.get();
    // A Ref rather than a plain pointer, so the check below can tell whether the object still
    // exists.
    sr::Ref<OrvSceneLoader> second;
    {
        sr::BuildScope build;
        second = sr::SceneObject::create("Loader2")->add<OrvSceneLoader>();
    }
    frames(2);
    EXPECT_TRUE(second);
    EXPECT_EQ(OrvSceneLoader::Instance.get(), first);
    // Without a transition of its own it still changes the scene.
    second->LoadScene("B");
    frames(121);
    EXPECT_TRUE(inScene("InB"));
}

TEST_F(OrvSceneLoaderTest, AHiddenLoaderLoadsAtOnce) {
    // The hidden loader is still the registered Instance. Its change of scene shows after a single
    // frame instead of 121, so no delay or transition is waited for.
    sr::Scene::current().find("OrvSceneLoader")->setActive(false);
    OrvSceneLoader::Instance->LoadScene("B");
    frames(1);
    EXPECT_TRUE(inScene("InB"));
}

}  // namespace
}  // namespace services_test
