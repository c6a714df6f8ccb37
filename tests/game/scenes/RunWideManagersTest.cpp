// The real scenes: going back and forth between the main menu and the showroom keeps exactly one
// of each run-wide manager, and the per-scene ones are made afresh with each scene.
#include "game/GameFixture.h"
#include "game/Ads/AdsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Levels/LevelsManager.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Services/OrvRateManager.h"
#include "game/Services/OrvSceneLoader.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"

namespace game_test {
namespace {

class RunWideManagers : public GameTest {
protected:
    template <class T>
    std::size_t count() {
        return sr::Scene::current().findComponents<T>(true).size();
    }
};

TEST_F(RunWideManagers, OneOfEachAfterReturningToTheMainMenuTwice) {
    start("MainMenu");
    AppDataManager* data = AppDataManager::Instance.get();
    AdsManager* ads = AdsManager::Instance.get();
    ASSERT_TRUE(data && ads && LevelsManager::Instance && OrvSoundManager::Instance);

    for (const char* scene : {"GamePlay", "MainMenu", "GamePlay", "MainMenu"}) {
        engine->scenes().load(scene);
        frames(3);
        SCOPED_TRACE(scene);
        EXPECT_EQ(count<AppDataManager>(), 1u);
        EXPECT_EQ(count<LevelsManager>(), 1u);
        EXPECT_EQ(count<AdsManager>(), 1u);
        EXPECT_EQ(count<OrvSoundManager>(), 1u);
        EXPECT_EQ(count<OrvMusicManager>(), 1u);
        EXPECT_EQ(count<OrvRateManager>(), 1u);
        EXPECT_EQ(count<OrvVibrationsManager>(), 1u);
        EXPECT_EQ(count<OrvSceneLoader>(), 1u);
        EXPECT_EQ(count<GUIManager>(), 1u);
        EXPECT_EQ(count<GameManager>(), std::string(scene) == "GamePlay" ? 1u : 0u);
        EXPECT_EQ(AppDataManager::Instance.get(), data);
        EXPECT_EQ(AdsManager::Instance.get(), ads);
    }
}

}  // namespace
}  // namespace game_test
