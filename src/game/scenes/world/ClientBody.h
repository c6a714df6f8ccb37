#pragma once
#include <glm/glm.hpp>
#include <string>

namespace sr {
class SceneObject;
}

namespace game {

// A client's figure with human proportions: a shaped torso, legs that bend at the knee, arms
// that bend at the elbow, hands, a face and one of a few hair styles. The joints are the
// objects the walk and offer clips turn: Body/LegL, Body/LegL/KneeL, Body/ArmL, Body/ArmL/ElbowL
// (and R). Faces +Z, feet on y = 0.
class ClientBody {
public:
    enum class Hair { Short, Long, Bun, Cropped };
    struct Look {
        std::string name;
        glm::vec3 shirt, trousers, skin, hair;
        float height;  // scale of the whole body
        Hair hairStyle = Hair::Short;
    };
    static sr::SceneObject* build(sr::SceneObject* root, const Look& look);
};

}  // namespace game
