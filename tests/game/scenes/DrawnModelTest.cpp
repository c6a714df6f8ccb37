// What the scenes tell the front end to draw is said in the model, not left to names: every
// picture they name is in the picture table, and a material's surface follows what it is.
#include <map>
#include <string>

#include "game/GameFixture.h"
#include "engine/render/Billboard.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureKind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game_test {
namespace {

class DrawnModel : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Owned, with one ramp holding a vehicle: its model, labels and offer marker are built.
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("RampNumber", 1);
        store->setFloat("RampPosX0", -4);
        store->setFloat("RampPosZ0", 6);
        store->setFloat("SalePrice0", 12500);
    }
    // Returns how many pictures were named.
    int expectKnownPictures(const char* scene) {
        SCOPED_TRACE(scene);
        auto known = [](const std::string& name) { return name.empty() || sr::findPicture(name).has_value(); };
        int named = 0;
        auto check = [&](const auto& components) {
            for (auto* c : components) {
                EXPECT_TRUE(known(c->picture)) << c->object()->path() << " names \"" << c->picture << "\"";
                named += !c->picture.empty();
            }
        };
        check(sr::Scene::current().findComponents<sr::Image>(true));
        check(sr::Scene::current().findComponents<sr::Button>(true));
        check(sr::Scene::current().findComponents<sr::Billboard>(true));
        return named;
    }
    std::map<std::string, sr::SurfaceKind> surfaces() const {
        std::map<std::string, sr::SurfaceKind> out;
        for (auto* m : sr::Scene::current().findComponents<sr::MeshRenderer>(true))
            for (const auto& mat : m->materials)
                if (mat) out[mat->name] = mat->surface;
        return out;
    }
};

TEST_F(DrawnModel, EveryPictureTheScenesNameIsInThePictureTable) {
    start("MainMenu");
    int named = expectKnownPictures("MainMenu");
    engine->scenes().load("GamePlay");
    frames(2);
    runUntil(2.0);  // the stored ramp is back, with its offer marker
    named += expectKnownPictures("GamePlay");
    EXPECT_GT(named, 5);
}

TEST_F(DrawnModel, SurfacesFollowWhatAMaterialIsNotItsName) {
    start("GamePlay");
    runUntil(2.0);  // the stored ramp is back, with its vehicles
    const std::map<std::string, sr::SurfaceKind> s = surfaces();
    using K = sr::SurfaceKind;
    const std::pair<const char*, K> cases[] = {
        {"room.floor", K::FloorTiles},
        {"room.glass", K::Glass},
        {"vehicle.windows", K::Glass},
        {"lot.asphalt", K::Asphalt},
        {"vehicle.chrome", K::Paint},
        {"vehicle.Car_MiniHatch", K::Paint},
        // Names that only contain a family's word are not of that family.
        {"vehicle.Car_RoadsterGT", K::Paint},
        {"vehicle.Car_OffroadSuv", K::Paint},
        {"vehicle.Bike_Street250", K::Plain},
        {"env.carrot", K::Plain},
        {"env.roadsign", K::Plain},
        {"env.ground.Environment_CityStreet", K::Plain},
        {"room.joint", K::Plain},
    };
    for (const auto& [name, kind] : cases) {
        auto it = s.find(name);
        ASSERT_NE(it, s.end()) << name << " is not in the scene";
        EXPECT_EQ(it->second, kind) << name;
    }
}

}  // namespace
}  // namespace game_test
