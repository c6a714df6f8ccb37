// The real scenes: going back and forth between the main menu and the showroom keeps exactly one
// of each run-wide manager, and the per-scene ones are made afresh with each scene.
#include "game/GameFixture.h"
#include "game/Ads/AdsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Menu/TopBar.h"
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

using RunWideManagers = GameTest;

TEST_F(RunWideManagers, OneOfEachAfterReturningToTheMainMenuTwice) {
    start("MainMenu");
    AppDataManager* data = AppDataManager::Instance.get();
    AdsManager* ads = AdsManager::Instance.get();
    ASSERT_TRUE(data && ads && LevelsManager::Instance && OrvSoundManager::Instance);

    for (const char* scene : {"GamePlay", "MainMenu", "GamePlay", "MainMenu"}) {
        engine->scenes().load(scene);
        frames(3);
        SCOPED_TRACE(scene);
        expectOneOfEach<AppDataManager, LevelsManager, AdsManager, OrvSoundManager, OrvMusicManager, OrvRateManager,
                        OrvVibrationsManager, OrvSceneLoader, GUIManager>();
        EXPECT_EQ(count<GameManager>(), std::string(scene) == "GamePlay" ? 1u : 0u);
        // Each scene's own top bar, registered once the other scene's has gone.
        expectOneOfEach<TopBar>();
        ASSERT_TRUE(TopBar::Instance);
        EXPECT_EQ(TopBar::Instance->object(), find("TopBar"));
        EXPECT_EQ(AppDataManager::Instance.get(), data);
        EXPECT_EQ(AdsManager::Instance.get(), ads);
    }
}

}  // namespace
}  // namespace game_test
