#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The script of one level environment: puts the player at the start, types one instruction per
// point into the gameplay's instruction label, shows the footstep trail toward the current goal
// and completes the level after the last point. Points are passed by picked-up keys.
class LevelHandler : public sr::Behaviour {
public:
    static sr::Ref<LevelHandler> Instance;
    static constexpr double kSecondsPerCharacter = 0.065;  // real time

    sr::Ref<sr::SceneObject> playerPosition;
    std::vector<sr::Ref<sr::SceneObject>> footSteps;  // one trail per point; may be empty
    std::vector<std::string> instructionText;         // one per point
    sr::Ref<sr::SceneObject> finsihTrigger;
    int totalPointNumber = 0;
    bool isKeyLevel = false;
    bool isRingLevel = false;
    int arrayIndex = 0;

    // The next point, or completion after the last one.
    void GotoNextPoint();
    // Types instruction messageIndex afresh; an index without an instruction clears the label.
    void Animate_InstructionText(int messageIndex);
    // The text being typed.
    const std::string& AnimatedText() const { return animatedText; }

    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Routine PlayText();
    void StartTyping(std::string text);
    void ShowFootStep(int index);
    // The configuration holds this point's instruction (and trail, when it has trails).
    bool PointConfigured(int index) const;

    std::string animatedText;
    sr::RoutineHandle textRoutine;
};
