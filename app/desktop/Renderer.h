#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/MeshLibrary.h"

namespace sr {
class Material;
class SceneObject;
}

namespace sr::app::desktop {

// Draws the loaded scene from the main camera: every shown mesh renderer with its materials
// (opaque ones near to far, then the sky behind them, then transparent ones far to near), the
// lights with a soft sun shadow, distance fog, particles and billboards. Shapes are batched by
// mesh and drawn instanced.
class Renderer {
public:
    static constexpr int kMaxPoints = 8;
    static constexpr int kMaxSuns = 2;

    struct Settings {
        int shadowSize = 2048;       // 0: no shadows
        int shadowTaps = 4;          // 1: one filtered comparison, 4: softer edges
        float shadowRadius = 32.0f;  // metres around the view that cast and take shadows
        int maxPoints = kMaxPoints;  // lamps per pixel
        bool depthPrepass = false;   // lay depth first, then shade each visible pixel once
        // Round shapes drop to fewer facets once smaller than 40 and 14 pixels times this.
        float detailScale = 1.0f;
        // Beyond 12 m only every second particle of an effect is drawn, beyond 24 m every
        // fourth, each a little larger: far sparkles read the same and cost a quarter.
        bool thinFarParticles = false;
        bool compactShadows = false;  // 16-bit shadow depth: half the memory, enough for 140 m
        bool reflections = true;      // paint, glass and the floor mirror their surroundings
        // Hand the driver what is drawn so far every this many triangles (0: never): a software
        // rasteriser then shades the first parts of the frame while the rest is prepared.
        long flushTriangles = 0;
    };
    struct Stats {
        int batches = 0;
        int instances = 0;
        long triangles = 0;
        int lights = 0;
        int particles = 0;
        int shadowRedraws = 0;
    };
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool init(const Settings& settings, std::string& error);
    // Draws into the bound framebuffer of `pixels` size (with a depth buffer).
    void render(glm::ivec2 pixels);

    // Draws the shapes under `root` alone (it may be inactive; its inactive children are left
    // out), in its own frame, turned three-quarters to the view (its front is -Z), filling a
    // transparent picture of `pixels` in `framebuffer`: a portrait of a model for the UI.
    void renderModel(const SceneObject& root, GLuint framebuffer, glm::ivec2 pixels);
    // A fixed test picture about as costly as the busiest showroom view (some 57,000 triangles
    // in 400 shapes over a tiled floor, lamps and a sun), drawn into `framebuffer` without a
    // scene: the first start times it to choose the quality level.
    void renderProbe(GLuint framebuffer, glm::ivec2 pixels);

    // Whether something solid drawn in the last render stands in front of `world` (by more
    // than half a metre). Reads one depth value back; false when that picture's depth cannot be
    // read (multisampled) or the point is off the picture.
    bool occluded(const glm::vec3& world) const;

    const Settings& settings() const { return settings_; }
    const Stats& stats() const { return stats_; }

private:
    // One drawn shape as the instance attributes take it: model matrix, colour, and
    // (emission rgb in linear light with its strength applied, surface kind).
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 extra;
    };
    struct Item {
        int mesh;
        float depth;  // distance to the eye, for sorting (casters: their bounding radius)
        Instance data;
        std::uint64_t id;  // the mesh renderer's registry slot and generation
    };
    struct PointLight {
        glm::vec3 position;
        glm::vec3 color;
        float range;
        float distance;
    };

    void collect(const glm::vec3& eye, const glm::mat4& viewProj, float pixelsPerRadian);
    static void sortByMesh(std::vector<Item>& items);
    void upload(const std::vector<Item>& items);
    void drawBatches(const std::vector<Item>& items);
    // The frame's lights and view into every build of the lit shader.
    void setLightingAll(const glm::mat4& viewProj, const glm::vec3& eye);
    // A list in its order, each run of one build of the lit shader drawn by that build.
    void drawByShader(const std::vector<Item>& items);
    // Items [from, to) of a list whose instances went up with its run from 0.
    void drawRun(const std::vector<Item>& items, std::size_t from, std::size_t to);
    void shadowPass(const glm::vec3& eye, const glm::vec3& forward);
    void beginOpaquePass(unsigned framebuffer, glm::ivec2 pixels, glm::vec4 clear);
    void makeShadowTarget(GLuint& texture, GLuint& framebuffer);
    void drawCasters(GLuint framebuffer, std::vector<Item>& casters, bool clear);
    void skyPass(const glm::mat4& invViewProj);
    void setLighting(GlProgram& program, const glm::mat4& viewProj, const glm::vec3& eye);
    void spritePass(const glm::mat4& viewProj, const glm::vec3& eye, const glm::vec3& camRight, const glm::vec3& camUp);
    static float surfaceKind(const Material& m);
    void collectModel(const SceneObject& o, const glm::mat4& toRoot);

    Settings settings_;
    Stats stats_;
    MeshLibrary meshes_;
    // The lit shader in three builds: every surface feature (the ground's tiles and noise, and
    // mirroring: the floor and the ground outside), mirroring only (paint, metal and glass),
    // and neither (plain surfaces, most of the room).
    GlProgram lit_, litCoat_, litPlain_, depth_, sky_, sprite_;
    static int shaderFor(float surfaceKind);
    // Where a build's run comes in the opaque pass.
    static int drawRank(int shader);
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint skyVao_ = 0;
    // The sun's shadow: a kept picture of the casters that stand still (static*), and a copy of
    // it with those that moved this frame drawn over it (shadow*), the one sampled.
    GLuint shadowFbo_ = 0, shadowTex_ = 0, staticFbo_ = 0, staticTex_ = 0;
    glm::mat4 lightViewProj_{1};
    bool shadowValid_ = false, staticValid_ = false, moversDrawn_ = true;
    bool shadowStale_ = true;  // the still picture changed since it was last copied under the movers
    std::uint64_t stillHash_ = 0;
    long unflushed_ = 0;  // triangles drawn since the last flush
    // Each caster's last matrix and the frames it has kept it: something that moved rejoins the
    // kept shadow picture only once it has stood still a while, so a client pausing between
    // steps does not redraw every caster.
    struct CasterPose {
        glm::mat4 model;
        int stillFrames;
    };
    static constexpr int kSettleFrames = 90;
    std::unordered_map<std::uint64_t, CasterPose> matrices_, lastMatrices_;
    std::vector<Item> movers_;
    glm::vec4 clearColor_{0.55f, 0.7f, 0.85f, 1};
    // What the last render drew, for occluded().
    struct LastView {
        GLuint framebuffer = 0;
        glm::ivec2 pixels{0};
        glm::mat4 viewProj{1};
        float nearPlane = 0.1f, farPlane = 500.0f;
        bool depthReadable = false;
        glm::vec3 eye{0};
    } last_;

    // Per frame, kept to avoid allocations.
    std::vector<Item> opaque_, transparent_, casters_, sprites_;
    std::vector<Instance> staging_;
    std::vector<PointLight> points_;
    std::vector<glm::vec3> sunDirs_, sunColors_;
    glm::vec3 modelLo_{0}, modelHi_{0};  // the bounds of what renderModel collected
};

}  // namespace sr::app::desktop
