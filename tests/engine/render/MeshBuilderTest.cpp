// Meshes built in code: closed shells face outward everywhere, smooth parts share normals across
// their corners, and colours and occlusion reach the corners.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "engine/render/MeshBuilder.h"

namespace sr::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A closed mesh's signed volume: positive exactly when its faces point outward.
float signedVolume(const Mesh& m) {
    float v = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

// Every corner's normal points away from the shape's centre (true of convex shapes).
bool normalsPointOut(const Mesh& m, glm::vec3 centre) {
    for (const auto& v : m.vertices)
        if (glm::dot(v.normal, v.position - centre) <= 0) return false;
    return true;
}

MeshBuilder::Ring circle(float r, float z, int n = 16) {
    MeshBuilder::Ring ring;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        ring.push_back({r * std::cos(a), r * std::sin(a), z});
    }
    return ring;
}

TEST(MeshBuilder, ClosedPartsFaceOutwardWithTheVolumeTheyEnclose) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        float volume;  // expected, within 8%
    };
    const float cylinder16 = 0.5f * 16 * std::sin(2 * kPi / 16) * 0.25f * 2.0f;  // a 16-gon prism, r 0.5, length 2
    Case cases[] = {
        {"box", MeshBuilder().box({1, 2, 3}, {1, 2, 3}).build(), 6.0f},
        {"turned box", MeshBuilder().box({0, 0, 0}, {2, 1, 1}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 1, 0)))).build(), 2.0f},
        {"capped loft", MeshBuilder().loft({circle(0.5f, -1), circle(0.5f, 0), circle(0.5f, 1)}).build(), cylinder16},
        {"tube", MeshBuilder().tube({{0, 0, -1}, {0, 0, 1}}, 0.5f, 16).build(), cylinder16},
        {"bent tube", MeshBuilder().tube({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 0.1f, 12).build(), 2 * kPi * 0.01f * 0.95f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(signedVolume(*c.mesh), c.volume, c.volume * 0.08f);
    }
}

TEST(MeshBuilder, NormalsAreSmoothAcrossAPartAndSharpWhereItsCapsMeet) {
    MeshPtr m = MeshBuilder().loft({circle(1, 0), circle(1, 2)}).build();
    EXPECT_TRUE(normalsPointOut(*m, {0, 0, 1}));
    int side = 0, caps = 0;
    for (const auto& v : m->vertices) {
        if (std::abs(v.normal.z) > 0.999f) {
            ++caps;  // flat caps keep the axis as their normal
        } else {
            ++side;
            // The side's corners are shared between faces: radial normals, not face normals.
            EXPECT_NEAR(glm::dot(v.normal, glm::normalize(glm::vec3(v.position.x, v.position.y, 0))), 1.0f, 5e-3f);
        }
    }
    EXPECT_EQ(side, 32);
    EXPECT_EQ(caps, 2 * 17);
}

TEST(MeshBuilder, LatheTurnsAProfileAroundItsAxis) {
    // A ring on the x axis: outer face, the profile from -0.1 to 0.1 along the axis.
    MeshPtr m = MeshBuilder().lathe({{0.5f, -0.1f}, {0.5f, 0.1f}}, {2, 0, 0}, {1, 0, 0}, 12).build();
    ASSERT_EQ(m->vertices.size(), 24u);
    for (const auto& v : m->vertices) {
        EXPECT_NEAR(std::hypot(v.position.y, v.position.z), 0.5f, 1e-4f);
        EXPECT_NEAR(std::abs(v.position.x - 2.0f), 0.1f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, glm::vec3(0, v.position.y, v.position.z)), 0.0f) << "faces its axis";
    }
}

TEST(MeshBuilder, ColoursAndGroundOcclusionReachTheCorners) {
    MeshBuilder b;
    b.color({1, 0, 0}).box({0, 0.5f, 0}, {1, 1, 1});
    b.color({0, 0, 1}).box({0, 3.0f, 0}, {1, 1, 1});
    b.groundOcclusion(0.0f, 1.0f);
    MeshPtr m = b.build();
    float lowest = 1, highest = 0;
    for (const auto& v : m->vertices) {
        EXPECT_EQ(v.color, v.position.y < 2 ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
        if (v.position.y < 0.01f) lowest = std::min(lowest, v.occlusion);
        if (v.position.y > 3.4f) highest = std::max(highest, v.occlusion);
    }
    EXPECT_LT(lowest, 0.5f) << "the bottom face on the floor gets little ambient light";
    EXPECT_FLOAT_EQ(highest, 1.0f) << "a top face above the reach is open";
}

TEST(Mesh, EachMeshHasItsOwnSerialAndItsBounds) {
    MeshPtr a = MeshBuilder().box({0, 0, 0}, {2, 4, 6}).build();
    MeshPtr b = MeshBuilder().box({0, 0, 0}, {2, 4, 6}).build();
    EXPECT_NE(a->serial(), b->serial());
    EXPECT_NE(Mesh(*a).serial(), a->serial()) << "a copy is drawn as a mesh of its own";
    EXPECT_EQ(a->boundsMin(), glm::vec3(-1, -2, -3));
    EXPECT_EQ(a->boundsMax(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(a->radius(), std::sqrt(14.0f), 1e-5f);
    EXPECT_EQ(a->triangleCount(), 12u);
}

}  // namespace
}  // namespace sr::test
