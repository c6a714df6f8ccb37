#include "desktop/ModelPictures.h"

#include <algorithm>

#include "desktop/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PictureKind.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScreen.h"

namespace sr::app::desktop {
namespace {
// A car picture with a detail names the model to portray.
bool namesModel(const std::string& picture) {
    return findPicture(picture) == PictureKind::Car && !pictureDetail(picture).empty();
}

// Twice the size the window shows the entry's picture at (the smaller levels smooth its
// edges), up to kPixels: a 720p window keeps pictures of 267x147, half the memory.
glm::ivec2 pictureSize(float uiScale) {
    const glm::vec2 s = glm::vec2(ModelPictures::kPixels) * std::clamp(uiScale, 0.1f, 1.0f);
    return glm::max(glm::ivec2(glm::round(s)), glm::ivec2(1));
}
}  // namespace

ModelPictures::~ModelPictures() {
    for (auto& [name, tex] : textures_)
        if (tex) glDeleteTextures(1, &tex);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void ModelPictures::prepare(Renderer& renderer) {
    const glm::ivec2 size = pictureSize(UiScreen::scale());
    if (size.x * 10 > drawnFor_.x * 11) {
        // Shown larger than drawn: every picture is drawn again, at the new size.
        for (auto& [name, tex] : textures_)
            if (tex) glDeleteTextures(1, &tex);
        textures_.clear();
        drawnFor_ = size;
        scanned_ = false;
    }
    Scene& scene = Scene::current();
    const bool reloaded = scanned_ && witness_.get() == nullptr && witnessSet_;
    if (!scanned_ || scene.name() != scannedScene_ || reloaded) scan(scene);
    if (pending_.empty()) return;

    // One picture a frame keeps the scene's first frames short; an image already on screen
    // (its panel opened early) gets every missing picture now.
    const bool wanted = std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) {
        const Image* img = p.image.get();
        return img && img->object()->activeInScene();
    });
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    do {
        const std::string picture = pending_.front().picture;
        pending_.erase(pending_.begin());
        if (!textures_.contains(picture)) textures_[picture] = draw(renderer, std::string(pictureDetail(picture)), drawnFor_);
    } while (wanted && !pending_.empty());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void ModelPictures::scan(Scene& scene) {
    scanned_ = true;
    scannedScene_ = scene.name();
    witness_.reset();
    witnessSet_ = false;
    pending_.clear();
    // Models missing last time may exist in this scene.
    std::erase_if(textures_, [](const auto& kv) { return kv.second == 0; });
    for (Image* img : scene.findComponents<Image>(true)) {
        if (!namesModel(img->picture)) continue;
        // The first image that names a model becomes the witness even if its texture already
        // exists, so a reload is noticed when nothing is left to draw.
        if (!witnessSet_) {
            witness_ = img;
            witnessSet_ = true;
        }
        // Failed entries were erased above, so they queue again here, while finished textures from
        // earlier scenes are reused.
        if (!textures_.contains(img->picture)) pending_.push_back({img->picture, img});
    }
}

// Returns 0 for a picture that names no model, is still waiting or could not be drawn. The texture
// stays owned by this class, so the caller must not delete it.
GLuint ModelPictures::texture(const std::string& picture) const {
    if (!namesModel(picture)) return 0;
    auto it = textures_.find(picture);
    return it == textures_.end() ? 0 : it->second;
}

GLuint ModelPictures::draw(Renderer& renderer, const std::string& objectName, glm::ivec2 pixels) {
    const SceneObject* model = Scene::current().find(objectName);
    if (!model) return 0;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &depth_);
    }
    if (depthSize_ != pixels) {
        depthSize_ = pixels;
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteTextures(1, &tex);
        return 0;
    }
    renderer.renderModel(*model, fbo_, pixels);
    // Drawn at twice the size it is shown: the smaller levels smooth its edges.
    glBindTexture(GL_TEXTURE_2D, tex);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

}  // namespace sr::app::desktop
