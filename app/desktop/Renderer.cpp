#include "desktop/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "desktop/GlDialect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PictureKind.h"
#include "shell/FrameStages.h"

namespace sr::app::desktop {
namespace {

// Sizes the uniform arrays in setLighting; init clamps the maxPoints setting to it, so the lamp
// list cannot outgrow them.
constexpr int kMaxPoints = 8;
// The lit shader has two sun slots, and the first of them is the one that casts shadows.
constexpr int kMaxSuns = 2;

// world * translate(centre) * scale(size), without the two full matrix products.
glm::mat4 placed(const glm::mat4& world, const glm::vec3& centre, const glm::vec3& size) {
    // Scaling the first three columns equals multiplying by a scale on the right, and the centre
    // is not scaled by size. With world moved to (5,0,0), centre (0,1,0) and size (2,2,2), the box
    // sits at (5,1,0) and is two units wide.
    glm::mat4 m = world;
    m[3] = world * glm::vec4(centre, 1.0f);
    m[0] *= size.x;
    m[1] *= size.y;
    m[2] *= size.z;
    return m;
}

// A light that maps everything to the near plane of the shadow picture, so each test passes:
// pictures drawn without the scene's shadows (model pictures, the test picture).
const glm::mat4 kNoShadow(glm::vec4(0), glm::vec4(0), glm::vec4(0), glm::vec4(0, 0, -1, 1));

// The lit shader. A software rasteriser runs both sides of every branch, so the surface
// families are chosen with weights computed per vertex instead of branches per pixel, and the
// optional parts (shadow taps, lamps) are compiled in or out with defines.
const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iExtra;
layout(location = 9) in vec4 aTint;  // the corner's colour and ambient occlusion
uniform mat4 uViewProj;
invariant gl_Position;
// Few outputs: a software rasteriser sets up every output of every triangle (the shadow's
// coordinate is worked out per pixel from the world position: the frame thread sets up the
// triangles, the shading threads have room).
out vec4 vWorld;  // xyz: the position, w: the noise cells per metre
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmission;  // rgb: the glow, a: how much of the surroundings the surface mirrors
// specular strength, gloss, tile pattern weight, noise amount
flat out vec4 vSurface;
out vec4 vTint;
// Per surface family (see Renderer::surfaceKind): the surface, and (noise scale, mirror).
uniform vec4 uSurfaces[6];
uniform vec2 uSurfaces2[6];
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    // The inverse transpose of a rotation-and-scale matrix, without inverting: divide by the
    // squared scale of each axis.
    mat3 r = mat3(m);
    vNormal = r * (aNormal / vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2])));
    // Colours arrive as the game writes them (sRGB); lighting works in linear light
    // (gamma 2: a square here, a square root at the end).
    vColor = vec4(iColor.rgb * iColor.rgb, iColor.a);
    vTint = vec4(aTint.rgb * aTint.rgb, aTint.a);
    int kind = clamp(int(iExtra.w + 0.5), 0, 5);
    vSurface = uSurfaces[kind];
    vec2 s2 = uSurfaces2[kind];
    vWorld = vec4(w.xyz, s2.x);
    vEmission = vec4(iExtra.rgb, s2.y);
    gl_Position = uViewProj * w;
}
)";

const char* kLitFs = R"(
in vec4 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vSurface;
in vec4 vTint;
#if SHADOW_TAPS > 0
uniform mat4 uLightViewProj;
uniform float uShadowOffset;  // along the normal, about two shadow texels: no acne on lit faces
uniform sampler2DShadow uShadowMap;  // what stands still, and over it what moved this frame
uniform float uShadowTexel;
#endif
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSun2Dir;
uniform vec3 uSun2Color;
#if MAX_POINTS > 0
uniform int uPointCount;
uniform vec4 uPoint[MAX_POINTS];
uniform vec3 uPointColor[MAX_POINTS];
#endif
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

// x^n without exp and log (Schlick's approximation).
float powApprox(float x, float n) { return x / (n - n * x + x); }
float g5(float x) { float x2 = x * x; return x2 * x2 * x; }

void main() {
    vec3 world = vWorld.xyz;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 v = normalize(uEye - world);
    vec3 albedo = vColor.rgb * vTint.rgb;

#if GROUND
    // Tiles every metre with grout lines, and a faint variation per cell (a cheap hash).
    vec2 cell = floor(world.xz * vWorld.w);
    float h = fract(dot(cell, vec2(0.7548776, 0.5698403)) + 0.31 * fract(cell.x * 0.1031 * cell.y));
    // The lines (2 cm, centred on whole metres) are box-filtered over the pixel's footprint:
    // far away, where a line is thinner than a pixel, it fades to its share of the pixel
    // instead of being hit or missed from one pixel to the next (dotted seams).
    const float kGrout = 0.02;
    vec2 fw = fwidth(world.xz) + 1e-4;
    vec2 ga = world.xz + 0.5 * kGrout + 0.5 * fw;
    vec2 gb = world.xz + 0.5 * kGrout - 0.5 * fw;
    vec2 grout = (floor(ga) * kGrout + min(fract(ga), kGrout) - floor(gb) * kGrout - min(fract(gb), kGrout)) / fw;
    float line = 1.0 - (1.0 - grout.x) * (1.0 - grout.y);
    albedo *= mix(1.0, 0.72, line * vSurface.z) * (1.0 + vSurface.w * (h - 0.5) * 2.0);
#endif

    // Hemisphere ambient, with a little occlusion toward the floor so objects sit on it.
    float floorOcclusion = mix(0.55, 1.0, clamp(world.y * 1.2 + 0.35, 0.0, 1.0));
    vec3 color = albedo * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * (n.y > 0.7 ? 1.0 : floorOcclusion) * vTint.a;

    float shadow = 1.0;
#if SHADOW_TAPS > 0
    vec3 vShadow = (uLightViewProj * vec4(world + normalize(vNormal) * uShadowOffset, 1.0)).xyz * 0.5 + 0.5;  // orthographic: no divide
#endif
#if SHADOW_TAPS == 1
    shadow = texture(uShadowMap, vShadow);
#elif SHADOW_TAPS == 4
    float r = uShadowTexel * 1.25;
    shadow = 0.25 * (texture(uShadowMap, vShadow + vec3(-r, -r, 0.0)) + texture(uShadowMap, vShadow + vec3(r, -r, 0.0)) +
                     texture(uShadowMap, vShadow + vec3(-r, r, 0.0)) + texture(uShadowMap, vShadow + vec3(r, r, 0.0)));
#endif
    vec3 l = -uSunDir;
    float diff = max(dot(n, l), 0.0);
    float specular = powApprox(max(dot(n, normalize(l + v)), 0.0), vSurface.y) * vSurface.x;
    color += (albedo * diff + specular) * uSunColor * shadow;
    color += albedo * max(dot(n, -uSun2Dir), 0.0) * uSun2Color;

#if MAX_POINTS > 0
    // Lamps light diffusely, with a soft falloff to nothing at their range.
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPoint[i].xyz - world;
        float dd = dot(d, d);
        float q = clamp(1.0 - dd * uPoint[i].w, 0.0, 1.0);
        color += albedo * uPointColor[i] * (max(dot(n, d), 0.0) * inversesqrt(dd + 1e-6) * q * q);
    }
#endif
    color += vEmission.rgb * vTint.rgb;  // a lamp mesh glows in each corner's colour

    // A clear coat mirrors its surroundings, most at grazing angles (Schlick's Fresnel): a dark
    // ground below a bright horizon line, and the sky or the ceiling's lights overhead.
#if REFLECTIONS
    vec3 rd = reflect(-v, n);
    float f5 = g5(1.0 - max(dot(n, v), 0.0));
    vec3 env = mix(uGroundAmbient * 0.5, uSkyAmbient * 1.8, smoothstep(-0.3, 0.4, rd.y)) +
               uSunColor * 0.6 * smoothstep(0.82, 0.96, rd.y);
    color += env * ((0.05 + 0.95 * f5) * vEmission.a * vTint.a);
#endif

    float alpha = vColor.a;
    // Glass (the glossiest surface): clearer head-on, more reflective at grazing angles.
    float g = 1.0 - max(dot(n, v), 0.0);
    alpha = clamp(alpha + g * g * g * 0.45 * step(100.0, vSurface.y), 0.0, 1.0);
    vec3 e = uEye - world;
    float k = dot(e, e) * uFogDensity * uFogDensity;
    color = mix(color, uFogColor, k / (1.0 + k));
    // A filmic curve keeps highlights from clipping flat.
    color = clamp((color * (2.51 * color + 0.03)) / (color * (2.43 * color + 0.59) + 0.14), 0.0, 1.0);
    fragColor = vec4(sqrt(color), alpha);
}
)";

// Depth only, for the sun's shadow map and for the view's depth pre-pass; the position is
// computed exactly as the lit shader does, so the later pass finds the same depths.
const char* kDepthVs = R"(layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
}
)";

const char* kDepthFs = R"(void main() {}
)";

const char* kSkyVs = R"(out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uZenith, sqrt(d.y)) : mix(uHorizon, uGround, sqrt(-d.y));
    float sun = max(dot(d, -uSunDir), 0.0);
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    c += vec3(1.0, 0.9, 0.7) * (smoothstep(0.9993, 0.9997, sun) * 2.0 + s16 * 0.12);
    fragColor = vec4(sqrt(c), 1.0);
}
)";

const char* kSpriteVs = R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iExtra;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out int vShape;
void main() {
    vUv = aUv;
    vColor = iColor;
    vShape = int(iExtra.w + 0.5);
    gl_Position = uViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
}
)";

// Pictures drawn from their shape: 0 rounded panel, 1 soft glow dot, 2 arrow, 3 ring,
// 4 coin, 5 confetti strip.
const char* kSpriteFs = R"(in vec2 vUv;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    float a = 1.0;
    vec3 c = vColor.rgb;
    if (vShape == 1) {
        a = pow(clamp(1.0 - r, 0.0, 1.0), 1.5);
        c = mix(c, vec3(1.0), pow(clamp(1.0 - r * 2.0, 0.0, 1.0), 2.0));
    } else if (vShape == 2) {
        // Arrow pointing down: a shaft and a head.
        float shaft = step(abs(p.x), 0.22) * step(-0.05, p.y);
        float head = step(p.y, 0.05) * step(abs(p.x), (p.y + 1.0) * 0.75) * step(-1.0, p.y);
        a = max(shaft, head);
    } else if (vShape == 3) {
        a = smoothstep(0.62, 0.7, r) * (1.0 - smoothstep(0.9, 1.0, r));
    } else if (vShape == 4) {
        a = 1.0 - smoothstep(0.92, 1.0, r);
        float rim = smoothstep(0.68, 0.74, r);
        c = mix(vec3(1.0, 0.86, 0.25), vec3(0.85, 0.6, 0.1), rim);
        c *= 0.85 + 0.3 * (1.0 - vUv.y);
    } else if (vShape == 0) {
        vec2 q = abs(p) - vec2(0.8);
        float d = length(max(q, 0.0)) - 0.2;
        a = 1.0 - smoothstep(-0.02, 0.02, d);
    }
    a *= vColor.a;
    if (a < 0.01) discard;
    fragColor = vec4(c, a);
}
)";

glm::vec3 toLinear(glm::vec3 c) { return c * c; }  // gamma 2, as the shaders use

// The sprite shader's shape for a world picture (see kSpriteFs).
float shapeForPicture(const std::string& picture) {
    // The numbers returned must match the branches on vShape in kSpriteFs. A picture without a
    // shape of its own becomes the rounded panel, 0.
    switch (pictureKind(picture)) {
        case PictureKind::ArrowLeft:
        case PictureKind::ArrowRight:
        case PictureKind::ArrowDown: return 2;
        case PictureKind::Coin: return 4;
        case PictureKind::Ring: return 3;
        case PictureKind::Glow:
        case PictureKind::Dot: return 1;
        default: return 0;
    }
}

// The six planes of a view-projection's frustum (inside: dot(plane, (p, 1)) >= 0).
struct Frustum {
    // Each plane comes from one clip-space limit: -w <= x, for instance, means row 3 plus row 0
    // dotted with the point is not negative. glm stores columns first, so a row has to be gathered
    // across them.
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
        // Unit normals turn the dot products into distances in world units, which sees needs to
        // compare them with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // A sphere is rejected when it lies wholly behind one plane. One just outside a corner of the
    // frustum can still pass, which costs a needless draw but does not drop a visible object.
    bool sees(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// A sphere around a unit primitive placed by a model matrix: half its box's diagonal.
float boundingRadius(const glm::mat4& m) {
    // The column lengths are the box's side lengths, so a box of 2 by 1 by 2 gives half of sqrt(4
    // + 1 + 4), which is 1.5.
    return 0.5f * std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) + glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) +
                            glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
}

// How far a model matrix stretches its longest axis.
float largestScale(const glm::mat4& m) {
    // Compares squared lengths, so one square root is enough. A mesh's radius times this covers it
    // under uneven scaling as well.
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

std::string withDefines(const char* body, int shadowTaps, int maxPoints, bool reflections, bool ground = true) {
    std::string s = reflections ? "#define REFLECTIONS 1\n" : "#define REFLECTIONS 0\n";
    s += ground ? "#define GROUND 1\n" : "#define GROUND 0\n";
    s += "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
    s += "#define MAX_POINTS " + std::to_string(maxPoints) + "\n";
    return s + body;
}

}  // namespace

// Needs the GL context still current. The two arrays may hold zeros when shadows were never set
// up, which the GL delete calls ignore.
Renderer::~Renderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    GLuint fbos[] = {shadowFbo_, staticFbo_}, texs[] = {shadowTex_, staticTex_};
    glDeleteFramebuffers(2, fbos);
    glDeleteTextures(2, texs);
}

// Takes a copy of the settings, makes the shadow targets and builds the six programs. Returns
// false at the first program that does not build, with error passed to that build.
bool Renderer::init(const Settings& settings, std::string& error) {
    settings_ = settings;
    settings_.maxPoints = std::clamp(settings_.maxPoints, 0, kMaxPoints);
    // The targets come before the shaders because makeShadowTarget sets shadowSize to 0 when a
    // framebuffer is not usable. The tap count below then becomes 0 and the shaders are built
    // without shadows.
    if (settings_.shadowSize > 0) {
        makeShadowTarget(shadowTex_, shadowFbo_);
        makeShadowTarget(staticTex_, staticFbo_);
    }
    // The shader has code for 1 and 4 taps, so other settings are rounded to those: 2 or 3 gives
    // 1, and 8 gives 4.
    const int taps = settings_.shadowSize > 0 ? (settings_.shadowTaps >= 4 ? 4 : 1) : 0;
    const bool refl = settings_.reflections;
    const auto build = [&](GlProgram& p, bool reflections, bool ground) {
        return p.build(withDefines(kLitVs, taps, settings_.maxPoints, reflections, ground),
                       withDefines(kLitFs, taps, settings_.maxPoints, reflections, ground), error);
    };
    // Three builds of the lit shader, from the dearest to the cheapest: ground pattern with
    // reflections, reflections alone, and neither. Reflections are also left out of the first two
    // when the setting is off.
    if (!build(lit_, refl, true) || !build(litCoat_, refl, false) || !build(litPlain_, false, false) ||
        !depth_.build(kDepthVs, kDepthFs, error) || !sky_.build(kSkyVs, kSkyFs, error) ||
        !sprite_.build(kSpriteVs, kSpriteFs, error))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &skyVao_);
    return true;
}

int Renderer::drawRank(int shader) {
    constexpr int kRank[3] = {2, 0, 1};  // the ground's build last, paint and glass first, plain between
    return kRank[shader];
}

// Gives the index into the builds array of drawByShader: 0 is lit_, 1 litCoat_ and 2 litPlain_.
// The kind travels as a float in the instance data, so half is added to round it before the cast.
int Renderer::shaderFor(float surfaceKind) {
    const int kind = static_cast<int>(surfaceKind + 0.5f);
    return kind == 0 ? 2 : kind == 5 || kind == 2 ? 1 : 0;  // plain; paint, metal and glass; the ground
}

// These numbers index the surface tables in setLighting and are clamped to 0..5 in kLitVs. A new
// family needs a row in both tables, larger uniform arrays and a choice in shaderFor.
float Renderer::surfaceKind(const Material& m) {
    // The lit shader's numbering of its surface families.
    switch (m.surface) {
        case SurfaceKind::Plain: return 0;
        case SurfaceKind::FloorTiles: return 1;
        case SurfaceKind::Glass: return 2;
        case SurfaceKind::Grass: return 3;
        case SurfaceKind::Asphalt: return 4;
        case SurfaceKind::Paint: return 5;
    }
    return 0;
}

// Clears the target and sets the state every opaque pass starts from, with the shadow and
// static-shadow maps bound; sorts the opaque list by build of the lit shader, then by mesh.
void Renderer::beginOpaquePass(unsigned framebuffer, glm::ivec2 pixels, glm::vec4 clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, pixels.x, pixels.y);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world is left-handed: outward faces wind clockwise on screen
    // Each build of the lit shader draws one run; within it, near to far for each mesh. The
    // vehicles go first and the ground last: what stands on the floor then hides much of the
    // floor from the depth test before it is shaded, instead of being drawn over it after
    // (processor time a frame shading on one thread, medium, 40 ramps: 0.75-0.98x, median
    // 0.87x, in four alternating pairs).
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        const int sa = drawRank(shaderFor(a.data.extra.w)), sb = drawRank(shaderFor(b.data.extra.w));
        if (sa != sb) return sa < sb;
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.depth < b.depth;
    });
}

// Rebuilds the frame's lists from the current scene. Opaque and transparent items are those the
// camera can see; casters are gathered whether seen or not, because something off screen can throw
// a shadow into view. pixelsPerRadian turns an angular size into pixels for the choice of detail.
void Renderer::collect(const glm::vec3& eye, const glm::mat4& viewProj, float pixelsPerRadian) {
    const Frustum view(viewProj);
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    sprites_.clear();
    points_.clear();
    sunDirs_.clear();
    sunColors_.clear();

    // Each kind in creation order; isShown already means enabled on an active object.
    const Scene& scene = Scene::current();
    for (MeshRenderer* mr : scene.componentsOfType<MeshRenderer>()) {
        if (!mr->isShown() || mr->materials.empty()) continue;
        const bool custom = mr->primitive == Primitive::Custom;
        if (custom && !mr->mesh) continue;
        const glm::mat4 model = placed(mr->transform().localToWorld(), mr->center, mr->size);
        // The translation column of the model matrix is the shape's centre in the world, used for
        // the frustum test and for sorting.
        const glm::vec3 centre(model[3]);
        const float radius = custom ? mr->mesh->radius() * largestScale(model) : boundingRadius(model);
        const float depth = glm::length(centre - eye);
        // Detail by size on screen: the radius in pixels, roughly.
        const float pixels = radius / std::max(depth, 0.01f) * pixelsPerRadian;
        // A larger detailScale raises the thresholds below, so meshes turn simple sooner. A ball
        // of radius 0.5 at 10 m with 900 pixels per radian measures 45 pixels: with k = 1 that
        // passes 40 and gets detail 0, with k = 2 it needs 80 and gets detail 1.
        const float k = settings_.detailScale;
        // A large built mesh (a whole vehicle body) has small parts within its radius: it
        // keeps its finest triangles for closer views than a primitive or a wheel does.
        // A mesh of small parts goes by the size of one part.
        const bool parts = custom && mr->mesh->partRadius > 0;
        // Scales the whole mesh's pixels down to one part. A mesh of radius 2 with parts of 0.1
        // that measures 300 pixels gives 15, which is detail 1 when k is 1.
        const float partPixels = parts ? pixels * mr->mesh->partRadius / std::max(mr->mesh->radius(), 1e-4f) : pixels;
        const bool large = custom && !parts && radius > 1.0f;
        // A wheel's round outline shows its facets sooner than a sphere's shading does.
        const int detail = large   ? (pixels > 90 * k ? 0 : pixels > 30 * k ? 1 : 2)
                           : parts ? (partPixels > 20 * k ? 0 : partPixels > 7 * k ? 1 : 2)
                                   : (pixels > 40 * k ? 0 : pixels > 14 * k ? 1 : 2);
        const Mesh* built = mr->mesh.get();
        // Walks down the chain of simpler meshes and stops at its end, so a mesh with fewer levels
        // than asked for uses its simplest.
        for (int d = 0; custom && d < detail && built->simpler; ++d) built = built->simpler.get();
        const int mesh = custom ? meshes_.keyFor(*built) : MeshLibrary::keyFor(mr->primitive, mr->size, detail);
        // What the camera cannot see costs only the sphere test; it may still cast a shadow.
        const bool seen = !mr->shadowOnly && view.sees(centre, radius);
        // However many solid materials a renderer has, it adds one caster, taken from the last of
        // them. The depth shader reads just the position and the matrix, so a second would draw
        // the same shadow again.
        bool solid = false;
        Item caster{};
        for (const auto& mat : mr->materials) {
            if (!mat) continue;
            // Each material draws the whole mesh once more, so a second one works as an overlay.
            // The id joins the component's slot and generation, by which shadowPass recognises the
            // same renderer from one frame to the next.
            Item it{mesh, depth,
                    {model, mat->color, glm::vec4(toLinear(mat->emission) * mat->emissionStrength, surfaceKind(*mat))},
                    static_cast<std::uint64_t>(mr->slot()) << 32 | mr->generation()};
            // A material marked transparent but with alpha of 0.999 or more is treated as solid:
            // it then writes depth, casts a shadow and needs no sorting.
            if (mat->transparent && mat->color.a < 0.999f) {
                // Fully clear glass still shows its reflections; other clear things show nothing.
                if (seen && (mat->color.a > 0.002f || it.data.extra.w == 2)) transparent_.push_back(it);
            } else {
                // Alpha may be below 1 on a material that is not marked transparent, so it is
                // forced to 1 for the target.
                it.data.color.a = 1;
                if (seen) opaque_.push_back(it);
                caster = it;
                solid = true;
            }
        }
        if (solid && mr->castShadows) {
            caster.depth = radius;  // the shadow pass culls with it
            // A shadow shows only the outline: the simplest stand-in casts it.
            if (custom) {
                const Mesh* simplest = mr->mesh.get();
                while (simplest->simpler) simplest = simplest->simpler.get();
                caster.mesh = meshes_.keyFor(*simplest);
            } else {
                caster.mesh = MeshLibrary::keyFor(mr->primitive, mr->size, MeshLibrary::kDetailLevels - 1);
            }
            casters_.push_back(caster);
        }
    }
    // The first two directional lights in creation order become the suns and further ones are
    // dropped. Other lights are gathered as lamps and cut down to the limit after sorting.
    for (Light* l : scene.componentsOfType<Light>()) {
        if (!l->isShown()) continue;
        glm::vec3 col = toLinear(l->color) * l->intensity;
        if (l->kind == Light::Kind::Directional) {
            if (static_cast<int>(sunDirs_.size()) < kMaxSuns) {
                sunDirs_.push_back(glm::normalize(l->transform().forward()));
                sunColors_.push_back(col);
            }
        } else {
            glm::vec3 p = l->transform().position();
            points_.push_back({p, col, l->range, glm::length(p - eye)});
        }
    }
    for (ParticleEffect* pe : scene.componentsOfType<ParticleEffect>()) {
        if (!pe->isShown() || !pe->isPlaying()) continue;
        float shape = pe->kind == ParticleEffect::Kind::Coins ? 4.0f : pe->kind == ParticleEffect::Kind::Confetti ? 0.0f : 1.0f;
        unsigned index = 0;
        for (const auto& p : pe->particles()) {
            const float d = glm::length(p.position - eye);
            float size = p.size;
            // Beyond 12 m every second particle is drawn and beyond 24 m every fourth, enlarged to
            // make up for the missing ones. Of 100 particles at 30 m, 25 are drawn at 1.6 times
            // their size. The index counts far particles alone, so near ones do not disturb the
            // pattern.
            if (settings_.thinFarParticles && d > 12) {
                const unsigned every = d > 24 ? 4 : 2;
                if (index++ % every != 0) continue;
                size *= every == 4 ? 1.6f : 1.3f;
            }
            // Holds just the position for now. The width and height travel in extra until
            // spritePass knows the camera's axes and builds the real matrix.
            glm::mat4 m(1);
            m[3] = glm::vec4(p.position, 1);
            sprites_.push_back({0, d, {m, p.color, glm::vec4(size, size, 0, shape)}, 0});
        }
    }
    for (Billboard* bb : scene.componentsOfType<Billboard>()) {
        if (!bb->isShown()) continue;
        glm::mat4 m(1);
        m[3] = glm::vec4(bb->anchor(), 1);
        // Upright signs turn about y only: marked by a negative height, resolved in spritePass.
        float sy = bb->upright ? -bb->size.y : bb->size.y;
        sprites_.push_back({0, glm::length(bb->anchor() - eye),
                            {m, bb->color, glm::vec4(bb->size.x, sy, 0, shapeForPicture(bb->picture))}, 0});
    }
    // The lamps that reach nearest to the eye.
    std::sort(points_.begin(), points_.end(),
              [](const PointLight& a, const PointLight& b) { return a.distance - a.range < b.distance - b.range; });
    // Sorting by distance minus range favours a lamp whose light reaches the eye: range 10 at 12 m
    // scores 2 and goes before range 3 at 6 m, which scores 3.
    if (static_cast<int>(points_.size()) > settings_.maxPoints) points_.resize(static_cast<std::size_t>(settings_.maxPoints));
    if (sunDirs_.empty()) {
        // A scene without lights is still readable: a soft default sun from the upper left.
        sunDirs_.push_back(glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f)));
        // setLighting, shadowPass and skyPass read the first sun without checking, so the lists
        // must not stay empty.
        sunColors_.push_back(glm::vec3(1.0f, 0.96f, 0.9f) * 1.1f);
    }
}

// Copies the items' instance data into the shared buffer from its start. This replaces what the
// buffer held, so the draws of one list must be issued before the next list goes up.
void Renderer::upload(const std::vector<Item>& items) {
    staging_.clear();
    staging_.reserve(items.size());
    for (const auto& it : items) staging_.push_back(it.data);
    const std::size_t bytes = staging_.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows to at least double, so a slowly rising count does not resize each frame: from a
    // capacity of 1000 bytes, a need of 1200 gives 2000 and a need of 3000 gives 3000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // Fresh storage each time, so the driver need not wait for the draws that used the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void Renderer::drawBatches(const std::vector<Item>& items) { drawRun(items, 0, items.size()); }

// Draws items[from, to) with the program in use. The offsets count from the start of the list, so
// a list drawn in several runs must begin with the run at 0, which uploads it, and no other list
// may be uploaded in between.
void Renderer::drawRun(const std::vector<Item>& items, std::size_t from, std::size_t to) {
    if (from >= to) return;
    // The whole list goes up once, with its first run.
    if (from == 0) upload(items);
    std::size_t i = from;
    while (i < to) {
        // Joins neighbours with the same mesh key and does not reorder. A list sorted by mesh
        // gives one draw for each mesh; one sorted by depth as A A B A gives three, which keeps
        // the blending order.
        std::size_t j = i + 1;
        while (j < to && items[j].mesh == items[i].mesh) ++j;
        const auto& mesh = meshes_.get(items[i].mesh);
        glBindVertexArray(mesh.vao);
        // The instance attributes are pointed at the batch's first item, so instance 0 of this
        // draw reads items[i].
        MeshLibrary::bindInstances(instanceBuffer_, i * sizeof(Instance));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
        ++stats_.batches;
        stats_.instances += static_cast<int>(j - i);
        const long triangles = static_cast<long>(mesh.indexCount / 3) * static_cast<long>(j - i);
        stats_.triangles += triangles;
        // A software rasteriser shades what it was handed at a flush on its own threads while
        // this thread goes on preparing the rest of the frame.
        unflushed_ += triangles;
        // The count carries over from one run to the next and restarts at a flush. A
        // flushTriangles of 0 turns this off.
        if (settings_.flushTriangles > 0 && unflushed_ >= settings_.flushTriangles) {
            glFlush();
            unflushed_ = 0;
        }
        i = j;
    }
    // Unbinds the vertex array, so that later buffer calls cannot change the last mesh's state.
    glBindVertexArray(0);
}

void Renderer::sortByMesh(std::vector<Item>& items) {
    // Near to far within each mesh, so the depth test spares most of the hidden pixels.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.mesh != b.mesh ? a.mesh < b.mesh : a.depth < b.depth; });
}

void Renderer::makeShadowTarget(GLuint& tex, GLuint& fbo) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, settings_.compactShadows ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, settings_.shadowSize, settings_.shadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);  // the form both GL 3.3 and ES 3.0 have
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) settings_.shadowSize = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the casters' depth as seen from the sun, using lightViewProj_, which must be set before.
// Sorts the given list in place, and leaves fbo bound with face culling off; beginOpaquePass sets
// both again.
void Renderer::drawCasters(GLuint fbo, std::vector<Item>& casters, bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, settings_.shadowSize, settings_.shadowSize);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // thin shapes (planes) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, more on steep slopes, so a lit surface
    // does not shade itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uViewProj", lightViewProj_);
    sortByMesh(casters);
    drawBatches(casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::shadowPass(const glm::vec3& eye, const glm::vec3& forward) {
    shadowValid_ = false;
    if (settings_.shadowSize <= 0) return;
    const glm::vec3 l = sunDirs_.front();
    const float r = settings_.shadowRadius;
    // The covered square follows the view in coarse steps, so it stays put while the player
    // looks and walks about, and the picture of what does not move can be kept.
    glm::vec3 flat(forward.x, 0, forward.z);
    if (glm::dot(flat, flat) < 1e-6f) flat = glm::vec3(0, 0, 1);
    glm::vec3 ahead = eye + glm::normalize(flat) * (r * 0.3f);
    const float step = r * 0.25f;
    glm::vec3 centre(std::round(ahead.x / step) * step, 0, std::round(ahead.z / step) * step);
    glm::vec3 up = std::abs(l.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtRH(centre - l * 60.0f, centre, up);
    glm::mat4 proj = glm::orthoRH_NO(-r, r, -r, r, 1.0f, 140.0f);
    const glm::mat4 lightViewProj = proj * view;
    const bool moved = lightViewProj != lightViewProj_;
    lightViewProj_ = lightViewProj;

    // Split the casters into those that have stood still a while and those that moved lately.
    const Frustum light(lightViewProj_);
    std::erase_if(casters_, [&](const Item& it) { return !light.sees(glm::vec3(it.data.model[3]), it.depth); });
    movers_.clear();
    std::uint64_t stillHash = 1469598103934665603ull;
    std::size_t kept = 0;
    lastMatrices_.swap(matrices_);
    matrices_.clear();
    for (auto& it : casters_) {
        auto prev = lastMatrices_.find(it.id);
        // Something new counts as settled: it is drawn into the kept picture at once.
        int still = kSettleFrames;
        if (prev != lastMatrices_.end()) still = prev->second.model == it.data.model ? prev->second.stillFrames + 1 : 0;
        matrices_[it.id] = {it.data.model, std::min(still, kSettleFrames)};
        if (still < kSettleFrames) {
            movers_.push_back(it);
            continue;
        }
        std::uint64_t h = it.id;
        const float* f = &it.data.model[0][0];
        for (int i = 0; i < 16; ++i) {
            std::uint32_t bits;
            std::memcpy(&bits, f + i, 4);
            h = (h ^ bits) * 1099511628211ull;
        }
        stillHash ^= h + 0x9e3779b97f4a7c15ull + (stillHash << 6) + (stillHash >> 2);
        casters_[kept++] = it;
    }
    casters_.resize(kept);

    if (moved || stillHash != stillHash_ || !staticValid_) {
        drawCasters(staticFbo_, casters_, true);
        stillHash_ = stillHash;
        staticValid_ = true;
        shadowStale_ = true;
        ++stats_.shadowRedraws;
    }
    // What moved is drawn over a copy of the still picture, so the lit shader reads one
    // picture at every shaded pixel, not two; a software rasteriser makes the copy as a plain
    // copy of memory (same size and format).
    if (!movers_.empty() || moversDrawn_ || shadowStale_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
        const GLint n = settings_.shadowSize;
        glBlitFramebuffer(0, 0, n, n, 0, 0, n, n, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        drawCasters(shadowFbo_, movers_, false);
        moversDrawn_ = !movers_.empty();
        shadowStale_ = false;
    }
    shadowValid_ = true;
}

void Renderer::setLightingAll(const glm::mat4& viewProj, const glm::vec3& eye) {
    for (GlProgram* p : {&lit_, &litCoat_, &litPlain_}) setLighting(*p, viewProj, eye);
}

// Splits the list where the shader build changes and draws each stretch with its own program.
// Opaque items arrive grouped by build; transparent ones arrive by depth and may switch back and
// forth. Lighting uniforms belong to each program, so setLightingAll must have run for this frame.
void Renderer::drawByShader(const std::vector<Item>& items) {
    // The order here must agree with the numbers shaderFor returns.
    GlProgram* builds[] = {&lit_, &litCoat_, &litPlain_};
    for (std::size_t i = 0; i < items.size();) {
        const int shader = shaderFor(items[i].data.extra.w);
        std::size_t j = i;
        while (j < items.size() && shaderFor(items[j].data.extra.w) == shader) ++j;
        builds[shader]->use();
        drawRun(items, i, j);
        i = j;
    }
}

void Renderer::skyPass(const glm::mat4& invViewProj) {
    // The sky's colours derive from the camera's clear colour in linear light. The horizon uses
    // the same mix as uFogColor in setLighting, so distant objects fade into it without an edge.
    glm::vec3 base = toLinear(glm::vec3(clearColor_));
    sky_.use();
    sky_.set("uInvViewProj", invViewProj);
    sky_.set("uZenith", base * 0.75f);
    sky_.set("uHorizon", glm::mix(base, glm::vec3(1.0f), 0.55f));
    sky_.set("uGround", glm::mix(base, glm::vec3(0.3f, 0.3f, 0.32f), 0.7f));
    sky_.set("uSunDir", sunDirs_.front());
    // Drawn at the far plane where nothing else was: only the uncovered pixels pay for it.
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the value the target was cleared to, so LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The triangle has no vertex data, but the core profile still requires a vertex array to be
    // bound for a draw.
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void Renderer::setLighting(GlProgram& p, const glm::mat4& viewProj, const glm::vec3& eye) {
    const glm::vec3 skyLin = toLinear(glm::vec3(clearColor_));
    p.use();
    p.set("uViewProj", viewProj);
    p.set("uLightViewProj", lightViewProj_);
    p.set("uEye", eye);
    p.set("uSunDir", sunDirs_[0]);
    p.set("uSunColor", sunColors_[0]);
    p.set("uSun2Dir", sunDirs_.size() > 1 ? sunDirs_[1] : glm::vec3(0, -1, 0));
    p.set("uSun2Color", sunDirs_.size() > 1 ? sunColors_[1] : glm::vec3(0));
    glm::vec4 pts[kMaxPoints];
    glm::vec3 cols[kMaxPoints];
    for (std::size_t i = 0; i < points_.size(); ++i) {
        float range = std::max(points_[i].range, 0.01f);
        pts[i] = glm::vec4(points_[i].position, 1.0f / (range * range));
        cols[i] = points_[i].color;
    }
    p.set("uPointCount", static_cast<int>(points_.size()));
    if (!points_.empty()) {
        glUniform4fv(p.uniform("uPoint[0]"), static_cast<GLsizei>(points_.size()), &pts[0][0]);
        glUniform3fv(p.uniform("uPointColor[0]"), static_cast<GLsizei>(points_.size()), &cols[0][0]);
    }
    p.set("uSkyAmbient", glm::mix(skyLin, glm::vec3(1), 0.5f) * 0.45f);
    p.set("uGroundAmbient", glm::vec3(0.16f, 0.15f, 0.14f));
    p.set("uFogColor", glm::mix(skyLin, glm::vec3(1.0f), 0.55f));
    p.set("uFogDensity", 1.0f / 140.0f);
    p.set("uShadowTexel", settings_.shadowSize > 0 ? 1.0f / static_cast<float>(settings_.shadowSize) : 0.0f);
    p.set("uShadowOffset", settings_.shadowSize > 0 ? 4.0f * settings_.shadowRadius / static_cast<float>(settings_.shadowSize) : 0.0f);
    p.set("uShadowMap", 0);
    // Specular strength, gloss, tile weight, noise amount; then noise cells per metre and mirror.
    static const glm::vec4 surfaces[6] = {
        {0.12f, 24.0f, 0.0f, 0.0f},  // plain
        {0.35f, 60.0f, 1.0f, 0.06f},  // polished floor tiles
        {1.2f, 120.0f, 0.0f, 0.0f},  // glass
        {0.02f, 8.0f, 0.0f, 0.3f},   // grass
        {0.05f, 8.0f, 0.0f, 0.15f},  // asphalt
        {0.8f, 90.0f, 0.0f, 0.0f},   // clear-coated paint and metal
    };
    static const glm::vec2 surfaces2[6] = {{1, 0}, {1, 0.5f}, {1, 0.9f}, {3, 0}, {8, 0}, {1, 1}};
    glUniform4fv(p.uniform("uSurfaces[0]"), 6, &surfaces[0][0]);
    glUniform2fv(p.uniform("uSurfaces2[0]"), 6, &surfaces2[0][0]);
}

// Turns the stored positions and sizes into quads facing the camera and draws them far to near.
// Rewrites sprites_ in place, so it can run once for each collect.
void Renderer::spritePass(const glm::mat4& viewProj, const glm::vec3& eye, const glm::vec3& camRight,
                          const glm::vec3& camUp) {
    if (sprites_.empty()) return;
    for (auto& s : sprites_) {
        glm::vec3 pos(s.data.model[3]);
        glm::vec3 right = camRight, up = camUp;
        float sx = s.data.extra.x, sy = s.data.extra.y;
        if (sy < 0) {  // upright: turns about y only
            sy = -sy;
            glm::vec3 toEye = eye - pos;
            toEye.y = 0;
            // With the eye straight above or below the sign there is no direction to turn to, so
            // it keeps the camera's axes.
            if (glm::dot(toEye, toEye) > 1e-8f) {
                // The order of the cross product suits a left-handed world: with the eye at z = -5
                // and the sign at the origin, (0,1,0) crossed with (0,0,1) gives (1,0,0), the
                // viewer's right.
                right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), -glm::normalize(toEye)));
                up = glm::vec3(0, 1, 0);
            }
        }
        // The quad's first axis runs up the picture and its second to the right (see MeshLibrary::quad).
        glm::mat4 m(1);
        m[0] = glm::vec4(up * sy, 0);
        m[1] = glm::vec4(right * sx, 0);
        m[2] = glm::vec4(glm::cross(right, up), 0);
        m[3] = glm::vec4(pos, 1);
        s.data.model = m;
        // The size is now in the matrix, so just the shape number stays for the shader.
        s.data.extra = glm::vec4(0, 0, 0, s.data.extra.w);
        s.mesh = MeshLibrary::kQuadKey;
    }
    // Blending needs the farthest first. The sprites share one mesh key, so the sorted list still
    // goes out as a single draw.
    std::sort(sprites_.begin(), sprites_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    sprite_.use();
    sprite_.set("uViewProj", viewProj);
    glEnable(GL_DEPTH_TEST);
    // Sprites are tested against the scene's depth but leave it alone, so they do not cut holes in
    // each other and occluded does not see them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawBatches(sprites_);
    stats_.particles = static_cast<int>(sprites_.size());
}

void Renderer::render(glm::ivec2 pixels) {
    stats_ = {};
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    last_.depthReadable = false;
    Camera* cam = Camera::main();
    if (!cam) {
        glClearColor(0.08f, 0.09f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    clearColor_ = cam->clearColor;
    const Transform& ct = cam->transform();
    const glm::vec3 eye = ct.position(), forward = glm::normalize(ct.forward());
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(std::max(pixels.y, 1));
    const glm::mat4 viewProj = cam->projection(aspect) * cam->view();
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    last_ = {static_cast<GLuint>(target), pixels, viewProj, cam->nearPlane, cam->farPlane,
             sampleBuffers == 0 && GlDialect::readsDepth(), eye};

    collect(eye, viewProj, static_cast<float>(pixels.y) / (2.0f * std::tan(glm::radians(cam->fov) * 0.5f)));
    stats_.lights = static_cast<int>(points_.size() + sunDirs_.size());
    FrameStages::lapCurrent(FrameStages::Collect);
    shadowPass(eye, forward);
    FrameStages::lapCurrent(FrameStages::Shadows);

    beginOpaquePass(static_cast<unsigned>(target), pixels, glm::vec4(glm::vec3(clearColor_), 1));
    if (settings_.depthPrepass) {
        // Depth first, so the lit shader runs once per visible pixel.
        depth_.use();
        depth_.set("uViewProj", viewProj);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawBatches(opaque_);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    setLightingAll(viewProj, eye);
    drawByShader(opaque_);
    FrameStages::lapCurrent(FrameStages::Opaque);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);

    glEnable(GL_CULL_FACE);
    skyPass(glm::inverse(viewProj));

    if (!transparent_.empty()) {
        std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        // LEQUAL: an overlay material on an opaque mesh (the glow pulse) lies exactly on its surface.
        glDepthFunc(GL_LEQUAL);
        drawByShader(transparent_);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    spritePass(viewProj, eye, glm::normalize(ct.right()), glm::normalize(ct.up()));

    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    FrameStages::lapCurrent(FrameStages::Rest3D);
}

// Adds the shapes of o and its children to the lists, in the frame of the model's root, and widens
// modelLo_ and modelHi_ to hold them. It tests the component's own enabled flag and each child's
// activeSelf rather than isShown, so the state of the root and of its parents does not matter.
void Renderer::collectModel(const SceneObject& o, const glm::mat4& toRoot) {
    for (const auto& c : o.components()) {
        auto* mr = dynamic_cast<const MeshRenderer*>(c.get());
        if (!mr || !mr->enabled() || mr->materials.empty() || mr->shadowOnly) continue;
        const glm::mat4 model = placed(toRoot * mr->transform().localToWorld(), mr->center, mr->size);
        const bool custom = mr->primitive == Primitive::Custom;
        if (custom && !mr->mesh) continue;
        // Detail 0, the finest: the picture is drawn close up, and no distance is known here.
        const int mesh = custom ? meshes_.keyFor(*mr->mesh) : MeshLibrary::keyFor(mr->primitive, mr->size, 0);
        // The shape's box in the model's frame, for framing the picture.
        const glm::vec3 lo = custom ? mr->mesh->boundsMin() : glm::vec3(-0.5f), hi = custom ? mr->mesh->boundsMax() : glm::vec3(0.5f);
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose low or high on each axis: i = 5 is binary 101 and gives
            // hi.x, lo.y, hi.z. The corners are transformed one by one because a turned box has
            // other extremes than its untransformed low and high points.
            const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            const glm::vec3 p(model * glm::vec4(corner, 1));
            modelLo_ = glm::min(modelLo_, p);
            modelHi_ = glm::max(modelHi_, p);
        }
        for (const auto& mat : mr->materials) {
            if (!mat) continue;
            // Depth and id stay 0, as a model picture has neither sorting by distance nor shadows
            // that follow an object between frames.
            Item it{mesh, 0, {model, mat->color, glm::vec4(toLinear(mat->emission) * mat->emissionStrength, surfaceKind(*mat))}, 0};
            if (mat->transparent && mat->color.a < 0.999f) {
                if (mat->color.a > 0.002f || it.data.extra.w == 2) transparent_.push_back(it);
            } else {
                it.data.color.a = 1;
                opaque_.push_back(it);
            }
        }
    }
    for (const SceneObject* ch : o.children())
        if (ch->activeSelf()) collectModel(*ch, toRoot);
}

void Renderer::renderModel(const SceneObject& root, GLuint framebuffer, glm::ivec2 pixels) {
    // The portrait's own meshes go once it is drawn (13 models: some 3 MB).
    const int mark = meshes_.customMark();
    opaque_.clear();
    transparent_.clear();
    points_.clear();
    modelLo_ = glm::vec3(1e9f);
    modelHi_ = glm::vec3(-1e9f);
    collectModel(root, glm::inverse(root.transform().localToWorld()));

    // Frame the shapes' bounds: a view from the front (models face -Z) and one side, a little above.
    const glm::vec3 lo = modelLo_, hi = modelHi_;
    const glm::vec3 centre = opaque_.empty() && transparent_.empty() ? glm::vec3(0) : (lo + hi) * 0.5f;
    const float radius = opaque_.empty() && transparent_.empty() ? 1.0f : std::max(glm::length(hi - lo) * 0.5f, 0.1f);
    const float yaw = glm::radians(40.0f), pitch = glm::radians(18.0f), fov = glm::radians(30.0f);
    const glm::vec3 toEye(std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(std::max(pixels.y, 1));
    // Far enough that the bounding sphere fits the narrower side of the picture.
    const float halfView = std::min(fov * 0.5f, std::atan(std::tan(fov * 0.5f) * aspect));
    // The sphere is loose around a long low body: come in closer than it asks.
    const float distance = radius / std::sin(halfView) * 0.72f;
    const glm::vec3 eye = centre + toEye * distance;
    const glm::mat4 viewProj = glm::perspectiveLH_NO(fov, aspect, distance * 0.1f, distance * 3.0f) *
                               glm::lookAtLH(eye, centre, glm::vec3(0, 1, 0));

    // Studio light: a key from above the viewer's left, no shadows.
    sunDirs_.assign(1, glm::normalize(glm::vec3(-0.3f, -1.0f, 0.6f)));
    sunColors_.assign(1, glm::vec3(1.0f, 0.97f, 0.92f) * 1.2f);
    clearColor_ = glm::vec4(0.6f, 0.65f, 0.72f, 1);
    const glm::mat4 keptLight = lightViewProj_;
    lightViewProj_ = kNoShadow;

    beginOpaquePass(framebuffer, pixels, glm::vec4(0));
    setLighting(lit_, viewProj, eye);
    drawBatches(opaque_);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        drawBatches(transparent_);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    lightViewProj_ = keptLight;
    opaque_.clear();
    transparent_.clear();
    meshes_.dropCustomSince(mark);
}

// Draws a fixed test scene that does not depend on the loaded one: a floor, 150 spheres and 250
// boxes, with as many lamps as the settings allow. Their kinds 1, 5 and 0 bring all three lit
// builds into use.
void Renderer::renderProbe(GLuint framebuffer, glm::ivec2 pixels) {
    opaque_.clear();
    points_.clear();
    const auto add = [&](int mesh, glm::vec3 at, glm::vec3 size, glm::vec3 rgb, float kind, float depth) {
        glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), at), size);
        opaque_.push_back({mesh, depth, {m, glm::vec4(rgb, 1), glm::vec4(0, 0, 0, kind)}, 0});
    };
    add(static_cast<int>(Primitive::Plane), glm::vec3(0, 0, 20), glm::vec3(60, 1, 60), glm::vec3(0.8f), 1, 20);
    // Rows of round shapes at their finest facets (vehicles), and small boxes among them.
    for (int i = 0; i < 150; ++i) {
        // Fifteen to a row: i = 17 is column 2 of row 1, so x is 2 * 2.2 - 15.4 = -11 and z is 6.
        // The z value is also passed as the depth, which sorts near rows first.
        const glm::vec3 at(static_cast<float>(i % 15) * 2.2f - 15.4f, 0.9f, 3.0f + static_cast<float>(i / 15) * 3.0f);
        add(MeshLibrary::keyFor(Primitive::Sphere, glm::vec3(1), 0), at, glm::vec3(1.8f, 1.2f, 2.4f), glm::vec3(0.7f, 0.2f, 0.2f), 5, at.z);
    }
    for (int i = 0; i < 250; ++i) {
        // Twenty-five to a row: i = 30 is column 5 of row 1, at x = -9.5 and z = 5.
        const glm::vec3 at(static_cast<float>(i % 25) * 1.3f - 16.0f, 0.2f, 2.0f + static_cast<float>(i / 25) * 3.0f);
        add(static_cast<int>(Primitive::Box), at, glm::vec3(0.5f, 0.4f, 0.5f), glm::vec3(0.5f), 0, at.z);
    }
    for (int i = 0; i < settings_.maxPoints; ++i)
        points_.push_back({glm::vec3(static_cast<float>(i % 4) * 8.0f - 12.0f, 4.0f, 4.0f + static_cast<float>(i / 4) * 10.0f),
                           glm::vec3(0.5f), 9.0f, 0.0f});
    const glm::vec3 eye(0, 3.0f, -6.0f);
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(std::max(pixels.y, 1));
    const glm::mat4 viewProj = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.1f, 200.0f) *
                               glm::lookAtLH(eye, glm::vec3(0, 0.5f, 14.0f), glm::vec3(0, 1, 0));
    sunDirs_.assign(1, glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f)));
    sunColors_.assign(1, glm::vec3(1.0f));
    clearColor_ = glm::vec4(0.6f, 0.7f, 0.85f, 1);
    const glm::mat4 keptLight = lightViewProj_;
    lightViewProj_ = kNoShadow;
    // Binds and clears the target and sorts the list by build, which drawByShader counts on to
    // keep program switches few.
    beginOpaquePass(framebuffer, pixels, clearColor_);
    setLightingAll(viewProj, eye);
    drawByShader(opaque_);
    glDisable(GL_CULL_FACE);
    lightViewProj_ = keptLight;
    opaque_.clear();
    points_.clear();
}

bool Renderer::occluded(const glm::vec3& world) const {
    if (!GlDialect::readsDepth()) {
        // No depth read-back (WebGL2): a solid between the eye and the point covers it.
        const glm::vec3 d = world - last_.eye;
        const float distance = glm::length(d);
        RaycastHit hit;
        return distance > 0.6f &&
               PhysicsWorld::current().raycast(last_.eye, d, distance - 0.5f, hit, QueryTriggers::Ignore);
    }
    if (!last_.depthReadable) return false;
    const glm::vec4 clip = last_.viewProj * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-4f) return false;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (std::abs(ndc.x) >= 1.0f || std::abs(ndc.y) >= 1.0f || ndc.z >= 1.0f) return false;
    const auto x = static_cast<GLint>((ndc.x * 0.5f + 0.5f) * static_cast<float>(last_.pixels.x));
    const auto y = static_cast<GLint>((ndc.y * 0.5f + 0.5f) * static_cast<float>(last_.pixels.y));
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, last_.framebuffer);
    float depth = 1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Window depth back to distance along the view (the projection maps depth to -1..1).
    const float n = last_.nearPlane, f = last_.farPlane;
    auto distance = [&](float ndcZ) { return 2.0f * f * n / (f + n - ndcZ * (f - n)); };
    return distance(depth * 2.0f - 1.0f) < distance(ndc.z) - 0.5f;
}

}  // namespace sr::app::desktop
