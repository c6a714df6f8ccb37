#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/Levels/LevelsList.h"

namespace sr {
class Image;
class TextLabel;
}  // namespace sr

// The level selection panel (panel LevelSelect): every level on swipeable pages of five,
// locked ones shown with a lock; any unlocked level starts from its button.
class Screen_LevelSelect : public sr::Behaviour {
public:
    std::string titleName;
    sr::Template levelPageItem;     // one page
    sr::Template levelItem;         // one level button: "Image_Lock", "Text_LevelNumber", "Text_LevelSummary"
    sr::Template scrollSnapPrefab;  // the paged view; its first child's first child takes the pages
    sr::Ref<sr::TextLabel> text_levelsCategory;
    sr::Ref<sr::TextLabel> text_unlockedLevel;
    sr::Ref<sr::Image> image_bg;

    // Starts the next level of the progression.
    void Button_LetsGoClicked();
    // Starts the level whose button is named `buttonName` (its 0-based index).
    void LevelButtonClicked(const std::string& buttonName);
    void LoadGameScene();

    sr::SceneObject* ScrollSnapObject() const { return scrollSnapObject.get(); }
    sr::SceneObject* ContentRoot() const { return contentRoot.get(); }

    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    void BuildPages();

    LevelsList levels;
    sr::Ref<sr::SceneObject> contentRoot;
    sr::Ref<sr::SceneObject> scrollSnapObject;
    int pageSize = 5;
};
