#pragma once
#include <glm/glm.hpp>
#include <string>

namespace sr {
class SceneObject;
}

namespace game {

// A client's figure with human proportions: hips, a shaped chest with a collar, legs that bend
// at the knee and the ankle, arms that bend at the elbow, hands with a thumb, a face (eyes,
// brows, nose, mouth, ears) and one of a few hair styles. Each rigid piece of a limb is one mesh
// coloured per corner (one shared white material), so a figure is 13 mesh renderers whatever
// its clothes; far away the meshes drop their small parts. The joints are the objects
// ClientPose turns (ClientPose.h lists them). Faces +Z, feet on y = 0.
class ClientBody {
public:
    enum class Hair { Short, Long, Bun, Cropped };
    struct Look {
        std::string name;
        glm::vec3 shirt, trousers, skin, hair;
        float height;  // scale of the whole body
        Hair hairStyle = Hair::Short;
        glm::vec3 shoes{0.12f, 0.1f, 0.09f};
        glm::vec3 accent{0.95f, 0.95f, 0.93f};  // collar and cuffs
        glm::vec3 belt{0.16f, 0.12f, 0.1f};
    };
    static sr::SceneObject* build(sr::SceneObject* root, const Look& look);
};

}  // namespace game
