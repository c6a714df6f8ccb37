/*
 * Leads the player through a level's points, with arrayIndex holding the next point to present.
 * The first frame hands the start position to GameManager, presents the first point and advances
 * the index. Each GotoNextPoint call presents one more, until none is left and GameManager is told
 * that the level is completed. Texts pass through animatedText to the PlayText routine, which
 * types them into a label owned by the gameplay side.
 */
#include "game/Props/LevelHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Utf8.h"
#include "game/Showroom/GameManager.h"
#include "game/State/StoredKeys.h"

sr::Ref<LevelHandler> LevelHandler::Instance;

namespace {

// Null without a GameManager or a label, so callers check the result at each use.
sr::TextLabel* instructionLabel() {
    auto* gm = GameManager::Instance.get();
    return gm ? gm->instructionText.get() : nullptr;
}

sr::AudioSource* typingSound() {
    sr::TextLabel* label = instructionLabel();
    return label ? label->object()->get<sr::AudioSource>() : nullptr;
}

bool footStepsShown() { return game::stored::SHOW_FOOTSTEP.read() == 1; }

}  // namespace

// With 3 instructions and 2 trails index 2 is not configured; with 3 instructions and no trails it
// is.
bool LevelHandler::PointConfigured(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= instructionText.size()) return false;
    return footSteps.empty() || static_cast<std::size_t>(index) < footSteps.size();
}

void LevelHandler::onFirstFrame() {
    if (!Instance) Instance = this;
    auto* gm = GameManager::Instance.get();
    // Set ahead of the FPSMainController_Setting call below, so the start position is already in
    // place when that runs.
    if (gm) gm->playerSpwner = playerPosition;

    if (!PointConfigured(arrayIndex))
        sr::Log::write("LevelHandler: " + object()->name() + " has no instruction or trail for its first point");
    if (auto* label = instructionLabel()) label->text.clear();
    animatedText = PointConfigured(arrayIndex) ? instructionText[static_cast<std::size_t>(arrayIndex)] : std::string();
    if (gm) gm->FPSMainController_Setting();
    stopRoutine(textRoutine);
    textRoutine = startRoutine(PlayText());
    ShowFootStep(arrayIndex);
    ++arrayIndex;
}

// With 3 points, the first frame shows point 0 and leaves arrayIndex at 1; two calls show points 1
// and 2, and the third completes the level.
void LevelHandler::GotoNextPoint() {
    if (arrayIndex >= totalPointNumber) {
        if (auto* gm = GameManager::Instance.get()) gm->LevelCompleted();
        return;
    }
    if (!PointConfigured(arrayIndex)) {
        // Fewer instructions or trails than points: this is the last point the level can show.
        sr::Log::write("LevelHandler: " + object()->name() + " has no instruction or trail for point " +
                       std::to_string(arrayIndex) + " of " + std::to_string(totalPointNumber) + "; completing the level");
        if (auto* gm = GameManager::Instance.get()) gm->LevelCompleted();
        return;
    }
    // The old trails go off first, so at most the new point's trail remains visible.
    for (auto& step : footSteps)
        if (step) step->setActive(false);
    ShowFootStep(arrayIndex);
    StartTyping(instructionText[static_cast<std::size_t>(arrayIndex)]);
    // Key and ring levels leave the finish trigger as it is.
    if (!isKeyLevel && !isRingLevel)
        if (auto* trigger = finsihTrigger.get()) trigger->setActive(true);
    ++arrayIndex;
}

void LevelHandler::Animate_InstructionText(int messageIndex) {
    const bool known = messageIndex >= 0 && static_cast<std::size_t>(messageIndex) < instructionText.size();
    StartTyping(known ? instructionText[static_cast<std::size_t>(messageIndex)] : std::string());
}

// Shows nothing unless SHOW_FOOTSTEP is 1; LevelsManager stores 0 there after the last level.
void LevelHandler::ShowFootStep(int index) {
    if (!footStepsShown() || footSteps.empty()) return;
    if (index < 0 || static_cast<std::size_t>(index) >= footSteps.size()) return;
    if (auto* step = footSteps[static_cast<std::size_t>(index)].get()) step->setActive(true);
}

void LevelHandler::StartTyping(std::string text) {
    if (auto* label = instructionLabel()) label->text.clear();
    animatedText = std::move(text);
    // Two running routines would mix their characters in the one label, so the old one stops
    // first.
    stopRoutine(textRoutine);
    textRoutine = startRoutine(PlayText());
}

sr::Routine LevelHandler::PlayText() {
    sr::AudioSource* sound = typingSound();
    if (sound) sound->play();
    // A local copy keeps the index and the character view valid if animatedText changes between
    // waits. Twenty characters take 1.3 s.
    const std::string text = animatedText;
    // Whole characters: a byte at a time would show half of an accented letter for a frame.
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view character = sr::Utf8::characterAt(text, i);
        if (auto* label = instructionLabel()) label->text += character;
        i += character.size();
        co_await sr::waitRealtime(kSecondsPerCharacter);
    }
    if (auto* s = typingSound()) s->stop();
}
