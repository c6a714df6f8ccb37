#pragma once

namespace sr {
class SceneObject;
}

// The menu, bar and utility panels, each laid out in its own file and added to a canvas in the
// order given by the scene (later ones draw over earlier ones).
namespace game::panels {

void buildMainPanel(sr::SceneObject* canvas);
void buildTopBar(sr::SceneObject* canvas);
void buildBottomBar(sr::SceneObject* canvas);
void buildSettingsPanel(sr::SceneObject* canvas);
// The settings panel's desktop page, inside the page object it is given.
void buildDesktopSettingsPage(sr::SceneObject* page);
void buildStorePanel(sr::SceneObject* canvas);
void buildPrivacyPolicyPanel(sr::SceneObject* canvas);
void buildRatingPopUpPanel(sr::SceneObject* canvas);
void buildInternetCheckPanel(sr::SceneObject* canvas);
void buildExitPanel(sr::SceneObject* canvas);
void buildPausePanel(sr::SceneObject* canvas);
// The controls page (F1), in both scenes.
void buildControlsPanel(sr::SceneObject* canvas);
void buildAvatarPanel(sr::SceneObject* canvas);
void buildLoaderPanel(sr::SceneObject* canvas);
// The balance's history and where the money came from (both scenes: the top bar and the pause panel open it).
void buildFinancesPanel(sr::SceneObject* canvas);

}  // namespace game::panels
