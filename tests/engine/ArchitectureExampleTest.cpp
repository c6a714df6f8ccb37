// The example behaviour of docs/ARCHITECTURE.md, kept compiling and correct here.
#include "core/EngineFixture.h"
#include "engine/physics/Volume.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

namespace sr::test {
namespace {

// A till: when the player steps on its mat it waits a moment, then counts the label up.
class Till : public Behaviour {
public:
    Ref<TextLabel> label;
    int balance = 100;

    void onTriggerEnter(Volume& other) override {
        if (other.tag() == "Player") startRoutine(payOut());
    }

private:
    Routine payOut() {
        co_await waitRealtime(0.5);  // real time: runs on while the game is paused
        int before = balance;
        balance += 2400;
        Tween::count(label.get(), before, balance, 1.0, /*realtime=*/true);
    }
};

class ArchitectureExample : public EngineTest {};

TEST_F(ArchitectureExample, TillCountsAfterThePlayerStepsOnTheMat) {
    Till* till;
    SceneObject* player;
    {
        BuildScope build;
        auto* mat = SceneObject::create("TillMat");
        mat->add<Volume>(glm::vec3(2, 0.2f, 2), /*trigger=*/true);
        till = mat->add<Till>();
        auto* text = SceneObject::create("TillText")->add<TextLabel>("100");
        till->label = text;
        player = SceneObject::create("Player");
        player->setTag("Player");
        player->add<Volume>(glm::vec3(0.6f, 1.8f, 0.6f));
        player->transform().setPosition({10, 0, 0});
    }
    frames(5);
    player->transform().setPosition({0, 0, 0});
    frames(2 + 30 + 61);  // enter, 0.5 s wait, 1 s count
    EXPECT_EQ(till->label->text, "2,500");
}

}  // namespace
}  // namespace sr::test
