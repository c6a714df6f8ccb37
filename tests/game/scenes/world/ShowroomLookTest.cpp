// The showroom's drawn dressing: the back wall spells the showroom's name in solid letters that
// follow the name, the lettering fits its wall, and every vehicle model draws built meshes.
#include "game/GameFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/world/StrokeFont.h"
#include "game/scenes/world/WallLettering.h"

namespace game_test {
namespace {

// Extent along x only, taken from the mesh bounds, so it measures the lettering as built and not
// as placed in a scene.
float meshWidth(const sr::Mesh& m) { return m.boundsMax().x - m.boundsMin().x; }

TEST(StrokeFont, LettersKeepTheirHeightAndFitTheirWidth) {
    struct Case {
        const char* text;
        float height, maxWidth;
    };
    // Only the second case is given a tight limit; the 50-unit limits leave ample room, so those
    // cases check the unshrunk size.
    const Case cases[] = {{"SHOWROOM", 1.0f, 50.0f}, {"Show Room for Sale", 1.0f, 14.5f}, {"A1 & B2", 0.5f, 50.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sr::MeshPtr m = game::StrokeFont::text(c.text, c.height, 0.05f, c.maxWidth);
        ASSERT_GT(m->triangleCount(), 0u);
        const float natural = game::StrokeFont::width(c.text, c.height);
        // The factor is capped at 1, so text is shrunk to fit and never stretched to fill. A
        // natural width of 20 against a limit of 14.5, for example, gives 0.725, and the height is
        // then expected to be 0.725 of what was asked for, which keeps the proportions.
        const float scale = std::min(1.0f, c.maxWidth / natural);
        EXPECT_NEAR(meshWidth(*m), natural * scale, natural * scale * 0.04f);
        // Diagonal bars' square ends reach a little past the grid.
        EXPECT_NEAR(m->boundsMax().y - m->boundsMin().y, c.height * scale, c.height * scale * 0.08f);
        EXPECT_NEAR(m->boundsMin().y, 0.0f, c.height * 0.04f) << "the letters stand on y = 0";
        EXPECT_NEAR(m->boundsMin().x, -m->boundsMax().x, meshWidth(*m) * 0.03f) << "centred";
        EXPECT_LE(m->boundsMax().z, 1e-4f) << "the letters stand out toward -Z from their wall";
    }
}

TEST(StrokeFont, LowerCaseIsDrawnAsCapitalsAndUnknownCharactersAsSpaces) {
    EXPECT_EQ(game::StrokeFont::text("sale", 1, 0.05f, 50)->triangleCount(), game::StrokeFont::text("SALE", 1, 0.05f, 50)->triangleCount());
    EXPECT_EQ(game::StrokeFont::text("#%", 1, 0.05f, 50)->triangleCount(), 0u);
    // An unknown character draws nothing but does not advance by the same amount as a space: at
    // height 1 "A#B" must come out 1.5 / 6.7, about 0.224, wider than "A B".
    EXPECT_FLOAT_EQ(game::StrokeFont::width("A B", 1), game::StrokeFont::width("A#B", 1) - (5.5f - 4.0f) / 6.7f);
}

TEST_F(GameTest, TheBackWallSpellsTheShowroomsNameAndFollowsItsChanges) {
    start();
    frames(2);
    sr::SceneObject* letters = find("BackWallName");
    ASSERT_NE(letters, nullptr);
    auto* lettering = letters->get<game::WallLettering>();
    auto* renderer = letters->get<sr::MeshRenderer>();
    ASSERT_TRUE(lettering && renderer);
    auto* name = find("text_ShowRoomName")->get<sr::WorldLabel>();
    EXPECT_EQ(lettering->shown(), name->text);
    ASSERT_TRUE(renderer->mesh);
    // Held across the rename because the checks below need the old mesh twice, once for its
    // identity and once for its width.
    const sr::MeshPtr before = renderer->mesh;

    name->text = "ACE";
    frames(1);
    EXPECT_EQ(lettering->shown(), "ACE");
    // The rename has to put a different mesh in the renderer; altering the old one in place would
    // fail here and would also spoil the width comparison that follows.
    ASSERT_NE(renderer->mesh, before);
    EXPECT_LT(meshWidth(*renderer->mesh), meshWidth(*before)) << "three letters are narrower than the old name";
}

TEST_F(GameTest, EveryCatalogueModelDrawsBuiltMeshesWithACoarseStandIn) {
    start();
    for (const auto& e : game::catalogue::entries()) {
        SCOPED_TRACE(e.objectName);
        sr::SceneObject* model = game::catalogue::buildModel(e, nullptr);
        std::size_t triangles = 0;
        bool coarse = false;
        for (auto* r : model->getAllInChildren<sr::MeshRenderer>(true)) {
            // Renderers with other primitives are passed over, so they add nothing to the triangle
            // total, and a model made only of them fails both checks after the loop.
            if (r->primitive != sr::Primitive::Custom) continue;
            ASSERT_TRUE(r->mesh);
            triangles += r->mesh->triangleCount();
            // A simpler mesh is optional for each part, but one that exists must have strictly
            // fewer triangles, and at least one part of the model must have one.
            if (r->mesh->simpler) {
                coarse = true;
                EXPECT_LT(r->mesh->simpler->triangleCount(), r->mesh->triangleCount());
            }
        }
        EXPECT_GT(triangles, 800u) << "a shaped model, not a few boxes";
        EXPECT_TRUE(coarse);
    }
}

}  // namespace
}  // namespace game_test
