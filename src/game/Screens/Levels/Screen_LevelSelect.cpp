/*
 * Builds the paged level buttons anew each time the panel is shown and starts the chosen level. A
 * button's object name carries its index into `levels`: BuildPages writes it, and
 * LevelButtonClicked parses it back. Both ways of starting a level store it in the manager's
 * currentSelectedLevel before LoadGameScene runs, as that method passes only the scene's name to
 * the loader.
 */
#include "game/Screens/Levels/Screen_LevelSelect.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "game/Common/OneInstance.h"
#include "game/Levels/LevelsManager.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvSceneLoader.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/State/AppDataManager.h"

namespace {

using game::runWide;

// The button's object name read back as an index; -1 when it is not a whole number.
int indexFromName(const std::string& name) {
    // The whole name must be consumed: "12" gives 12, while "12a" stops early and an empty name
    // fails, both giving -1. A name such as "-3" parses as -3, so callers have to reject all
    // negative values, not just -1.
    int v = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    return ec == std::errc() && end == name.data() + name.size() ? v : -1;
}

void setChildText(sr::SceneObject* parent, const char* child, const std::string& text) {
    if (sr::SceneObject* c = parent->child(child))
        if (auto* l = c->get<sr::TextLabel>()) l->text = text;
}

// Buttons of a page sit in a row; the page fills the view's viewport.
constexpr float kSlotWidth = 330.0f;

}  // namespace

void Screen_LevelSelect::onShown() {
    runWide(AppDataManager::Instance).currentGameMode = LevelType::EASY;
    BuildPages();
    if (auto* title = text_levelsCategory.get()) title->text = "LEVEL SELECTION";
}

void Screen_LevelSelect::BuildPages() {
    // The old view goes first, so showing the panel again does not stack a second set of pages.
    // Both references are cleared as well, so an early return below leaves them null, not pointing
    // at the old view.
    if (sr::SceneObject* old = scrollSnapObject.get()) sr::destroy(old);
    scrollSnapObject = nullptr;
    contentRoot = nullptr;

    const LevelsManager& manager = runWide(LevelsManager::Instance);
    levels = manager.easyLevels;
    if (auto* label = text_unlockedLevel.get()) {
        const int next = manager.NextLevelIndex();
        // The index is 0-based and the label counts from 1: index 3 of 20 levels reads "( 4 / 20
        // )".
        label->text = "( " + std::to_string(next + 1) + " / " + std::to_string(levels.size()) + " )";
    }

    sr::SceneObject* view = scrollSnapPrefab ? scrollSnapPrefab.instantiate(object()) : nullptr;
    if (!view) {
        sr::Log::write("Screen_LevelSelect: no paged view configured");
        return;
    }
    scrollSnapObject = view;
    if (view->childCount() > 0 && view->childAt(0)->childCount() > 0) contentRoot = view->childAt(0)->childAt(0);
    view->transform().setSiblingIndex(0);
    // Order matters: the background takes index 0 after the view did, so among the same siblings
    // it ends up ahead of the view.
    if (auto* bg = image_bg.get()) bg->object()->transform().setSiblingIndex(0);
    if (!contentRoot) {
        sr::Log::write("Screen_LevelSelect: the paged view has no content container");
        return;
    }

    // Divided as floats so that a part-filled page counts: 12 levels at 5 a page give 2.4, rounded
    // up to 3 pages. No levels give no pages.
    const int pages = static_cast<int>(std::ceil(static_cast<float>(levels.size()) / static_cast<float>(pageSize)));
    std::size_t i = 0;
    const sr::Ref<Screen_LevelSelect> self(this);
    for (int p = 1; p <= pages; ++p) {
        sr::SceneObject* page = levelPageItem ? levelPageItem.instantiate(contentRoot.get()) : nullptr;
        if (!page) {
            sr::Log::write("Screen_LevelSelect: no page template configured");
            return;
        }
        page->setName("Page - " + std::to_string(p));
        // `i` runs on across pages while `slot` starts again, so the second page begins with level
        // index 5. The last page stops when the levels run out.
        for (int slot = 0; slot < pageSize && i < levels.size(); ++slot, ++i) {
            sr::SceneObject* item = levelItem ? levelItem.instantiate(page) : nullptr;
            if (!item) return;
            item->transform().setLocalPosition({-525, 173, 0});
            // Centres the row on the page: with 5 slots, slot 0 lies at -660, slot 2 at 0 and slot
            // 4 at 660. Slots keep their places on a part-filled page.
            if (auto* w = item->get<sr::Widget>())
                w->layout.position.x = (static_cast<float>(slot) - static_cast<float>(pageSize - 1) * 0.5f) * kSlotWidth;
            item->setName(std::to_string(i));

            const bool unlocked = manager.IsLevelUnlocked(levels[i]);
            if (sr::SceneObject* lock = item->child("Image_Lock")) lock->setActive(!unlocked);
            auto* button = item->get<sr::Button>();
            if (button) button->interactable = unlocked;
            setChildText(item, "Text_LevelNumber", std::to_string(i + 1));
            const int k = indexFromName(item->name());
            if (k >= 0 && static_cast<std::size_t>(k) < manager.easyLevels.size())
                setChildText(item, "Text_LevelSummary", manager.easyLevels[static_cast<std::size_t>(k)]->levelDescription);
            if (button) {
                const sr::Ref<sr::SceneObject> itemRef(item);
                // The listener holds references and tests both, since either object may be gone by
                // the time of a press. The name is read at the press, so renaming an item changes
                // the level it starts.
                button->addListener([self, itemRef] {
                    if (self && itemRef) self->LevelButtonClicked(itemRef->name());
                });
            }
        }
    }
}

void Screen_LevelSelect::LevelButtonClicked(const std::string& buttonName) {
    LevelsManager& manager = runWide(LevelsManager::Instance);
    const int k = indexFromName(buttonName);
    // Guards the lookup below against names that are not an index and against indexes past the end
    // of the list.
    if (k < 0 || static_cast<std::size_t>(k) >= levels.size()) {
        sr::Log::write("Screen_LevelSelect: no level for button " + buttonName);
        return;
    }
    manager.currentSelectedLevel = levels[static_cast<std::size_t>(k)];
    const auto& prefab = manager.currentSelectedLevel->levelPrefab;
    sr::Log::info("Current Level=" + (prefab ? prefab->name() : std::string()));
    game::clickFeedback();
    LoadGameScene();
}

void Screen_LevelSelect::Button_LetsGoClicked() {
    LevelsManager& manager = runWide(LevelsManager::Instance);
    // The next level depends on the current game mode, which onShown sets to EASY.
    manager.currentSelectedLevel = manager.GetNextLevel(runWide(AppDataManager::Instance).currentGameMode);
    LoadGameScene();
    runWide(OrvSoundManager::Instance).Play(SoundType::SmallPopup);
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->MediumImpact();
}

void Screen_LevelSelect::LoadGameScene() {
    const std::string scene = runWide(AppDataManager::Instance).SCENE_GAMEPLAY;
    if (auto* loader = OrvSceneLoader::Instance.get()) loader->LoadScene(scene);
    else sr::Log::write("Screen_LevelSelect: no scene loader for " + scene);
}
