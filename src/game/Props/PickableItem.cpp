/*
 * Handles the use action by item kind: a key hides itself and moves the level script on at once,
 * while a safe box opens, activates its first child and completes the level after a wait.
 */
#include "game/Props/PickableItem.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Props/LevelHandler.h"
#include "game/Common/OneInstance.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/GameManager.h"

bool PickableItem::receiveMessage(std::string_view name) {
    if (name != "PickUpItem") return false;
    PickUpItem();
    return true;
}

void PickableItem::PickUpItem() {
    // Both kinds play a sound, so the manager is fetched up front; a debug build asserts that it
    // exists.
    OrvSoundManager& sound = game::runWide(OrvSoundManager::Instance);
    if (currentItem == ItemName::Key) {
        object()->setActive(false);
        if (auto* handler = LevelHandler::Instance.get()) handler->GotoNextPoint();
        else sr::Log::write("PickableItem: " + object()->name() + " picked up without a level script");
        sound.Play(SoundType::Collect);
        return;
    }
    // The use action serves tagged objects only: an opened box cannot be used again.
    object()->setTag("Untagged");
    if (auto* anim = object()->get<sr::AnimationController>()) anim->setBool("SafeBoxOpen", true);
    if (object()->childCount() > 0) object()->childAt(0)->setActive(true);
    sound.Play(SoundType::Collect);
    startRoutine(CompleteAfterOpening());
}

sr::Routine PickableItem::CompleteAfterOpening() {
    co_await sr::waitRealtime(kSafeBoxSeconds);
    // Looked up after the wait, since the manager may have changed by then.
    if (auto* gm = GameManager::Instance.get()) gm->LevelCompleted();
}
