#pragma once
#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace sr {
class Image;
class Scene;
}

namespace sr::app::desktop {

class Renderer;

// Pictures of the scene's models for the UI: an image whose car picture names an object
// ("vehicle:<object name>") shows that object drawn by the renderer, turned three-quarters.
// Each is drawn once, after a scene that names it is loaded (one a frame, or all at once when
// an image naming one is on screen), and kept, so a panel full of them opens without drawing.
// They are drawn at twice the size the window shows them, up to kPixels, and again when the
// window or the UI grows past that.
class ModelPictures {
public:
    static constexpr glm::ivec2 kPixels{400, 220};  // twice the selection entry's picture at 1080p

    ModelPictures() = default;
    ~ModelPictures();
    ModelPictures(const ModelPictures&) = delete;
    ModelPictures& operator=(const ModelPictures&) = delete;

    // Looks through a newly loaded scene for the pictures its images name that are not kept
    // yet, and draws those still missing (see above). Call before the frame's UI is drawn.
    void prepare(Renderer& renderer);
    // The kept picture for a picture name; 0 for other names and models not found.
    GLuint texture(const std::string& picture) const;
    std::size_t kept() const { return textures_.size(); }

private:
    struct Pending {
        std::string picture;
        Ref<Image> image;
    };
    void scan(Scene& scene);
    GLuint draw(Renderer& renderer, const std::string& objectName, glm::ivec2 pixels);

    std::vector<Pending> pending_;
    std::unordered_map<std::string, GLuint> textures_;  // by picture name; 0: no such model
    // The scene last looked through, and one of its model images: when that image is gone
    // (a reload of the same scene), the new scene is looked through again.
    std::string scannedScene_;
    bool scanned_ = false;
    Ref<Image> witness_;
    bool witnessSet_ = false;
    GLuint fbo_ = 0, depth_ = 0;
    glm::ivec2 depthSize_{0};
    glm::ivec2 drawnFor_{0};  // the size the kept pictures were drawn at
};

}  // namespace sr::app::desktop
