/*
 * Builds one display ramp as a tree of nodes under a root called "Ramp" and offers it to the rest
 * of the game as a template. The small helpers make glowing paint, hidden particle effects and
 * floating labels; buildRamp puts them together with the turntable, the vehicles, the marker spots
 * and the trigger zone. Its last step hands these parts to the RampHandler on the root. All
 * positions are relative to that root, with the front toward -Z, so the parts keep their
 * arrangement wherever the ramp is placed or turned.
 */
#include "game/scenes/world/RampTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/render/Billboard.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/WorldLabel.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/world/RampSpot.h"

namespace game {
namespace {

using namespace kit;
using sr::Primitive;

constexpr float kZoneDepth = 2.6f;
// Distance from the ramp's middle to the zone's middle: 1.8 radius + 0.1 gap + 1.3 half depth =
// 3.2. The zone thus runs from 1.9 to 4.5 in front of the middle, and the gap keeps it off the
// turntable's volume, which ends at 1.8.
constexpr float kZoneCenter = kRampDiameter * 0.5f + 0.1f + kZoneDepth * 0.5f;
// Must stay under 1.6, where the showroom's placement areas begin.
constexpr float kZoneHeight = 1.5f;

sr::MaterialPtr glowing(const std::string& name, glm::vec3 rgb, float strength) {
    auto m = paint(name, rgb);
    m->emission = rgb;
    m->emissionStrength = strength;
    return m;
}

// Adds a particle effect on a node of its own that starts inactive, so nothing plays until the
// node is activated.
sr::SceneObject* effect(const std::string& name, sr::SceneObject* parent, sr::ParticleEffect::Kind kind, glm::vec3 at,
                        bool loop, glm::vec4 tint) {
    sr::SceneObject* o = node(name, parent, at);
    auto* p = o->add<sr::ParticleEffect>(kind);
    p->loop = loop;
    p->tint = tint;
    p->spread = 1.2f;
    p->realtime = true;
    o->setActive(false);
    return o;
}

sr::SceneObject* label(const std::string& name, sr::SceneObject* parent, float height, glm::vec4 color, float size) {
    sr::SceneObject* o = node(name, parent, glm::vec3(0, height, 0));
    auto* l = o->add<sr::WorldLabel>("0");
    // With no offset the text sits at the node itself, so the height passed in is the label's real
    // height above the ramp's root.
    l->offset = glm::vec3(0);
    l->color = color;
    l->fontSize = size;
    // At its ramp the player looks at the vehicle, under the signs: they come down into the view.
    l->keepInViewWithin = 6.0f;
    return o;
}

sr::SceneObject* buildRamp() {
    sr::SceneObject* root = sr::SceneObject::create("Ramp");
    auto* ramp = root->add<RampHandler>();

    // The turntable; its volume is what a new ramp may not overlap.
    sr::SceneObject* platform = node("Platform", root);
    platform->setTag("Ramp");
    addShape(platform, Primitive::Cylinder, glm::vec3(0, kRampHeight * 0.5f, 0),
             glm::vec3(kRampDiameter, kRampHeight, kRampDiameter), paint("ramp.base", glm::vec3(0.16f, 0.17f, 0.19f)));
    // The disc is 0.02 thick and centred 0.01 above the base, so its upper face lies at 0.32.
    addShape(platform, Primitive::Cylinder, glm::vec3(0, kRampHeight + 0.01f, 0),
             glm::vec3(kRampDiameter - 0.3f, 0.02f, kRampDiameter - 0.3f), paint("ramp.top", kRampTopColor));
    // The ring is 0.08 wider than the base and so stands 0.04 proud of its side all round; at
    // equal width the two surfaces would coincide.
    addShape(platform, Primitive::Cylinder, glm::vec3(0, 0.05f, 0), glm::vec3(kRampDiameter + 0.08f, 0.06f, kRampDiameter + 0.08f),
             glowing("ramp.ring", glm::vec3(0.25f, 0.65f, 1.0f), 0.7f));
    // The volume reaches 1.2 high, well above the 0.3 turntable, and its square footprint takes in
    // the corners outside the round platform.
    kit::solid(platform, glm::vec3(kRampDiameter, 1.2f, kRampDiameter), glm::vec3(0, 0.6f, 0))->layer = kit::layer::Obstacle;
    RampSpot::build(root);

    // 0.3 + 0.02 puts the vehicles' origin level with the top disc's upper face; change this along
    // with the disc's thickness.
    sr::SceneObject* vehicles = node("Vehicles", root, glm::vec3(0, kRampHeight + 0.02f, 0));
    auto* handler = vehicles->add<VehicleHandler>();
    handler->vehicleList = catalogue::build(vehicles);

    sr::SceneObject* sale = label("text_VehicleSalePrice", root, 3.0f, {0.55f, 1.0f, 0.6f, 1}, 40);
    sr::SceneObject* offer = label("text_VehicleOffer", root, 2.55f, {1.0f, 0.78f, 0.3f, 1}, 32);

    sr::SceneObject* marker = node("sprite_Offer", root, glm::vec3(0, 3.55f, 0));
    auto* sprite = marker->add<sr::Billboard>("offer", glm::vec2(0.7f, 0.7f));
    sprite->color = {1.0f, 0.8f, 0.2f, 1};
    marker->setActive(false);

    sr::SceneObject* sold = effect("particle_VehicleSold", root, sr::ParticleEffect::Kind::Confetti, glm::vec3(0, 1.5f, 0), false,
                                   {1, 1, 1, 1});
    sr::SceneObject* onOffer = effect("particle_OnOffer", root, sr::ParticleEffect::Kind::Sparkles, glm::vec3(0, 0.4f, 0), true,
                                      {1.0f, 0.85f, 0.3f, 1});
    sr::SceneObject* standup = effect("particle_Standup", root, sr::ParticleEffect::Kind::Sparkles, glm::vec3(0, 0.3f, 0), false,
                                      {0.5f, 0.8f, 1.0f, 1});

    // Where a client looks from (front right, facing the turntable), the close-up camera, and
    // the player's spot in the middle of the zone, facing the ramp.
    sr::SceneObject* clientSpot = node("clientPostion", root, glm::vec3(2.3f, 0, -2.2f), glm::vec3(0, -46, 0));
    // Yaw 0 looks along +Z, so -45 from (4.2, -4.2) aims at the ramp's axis. That is about 5.94
    // away, and a 15 degree downward pitch drops the view by about 1.6 on the way, so it meets the
    // axis near 0.8, at vehicle height.
    sr::SceneObject* cameraSpot = node("clientViewCameraPosition", root, glm::vec3(4.2f, 2.4f, -4.2f), glm::vec3(15, -45, 0));
    sr::SceneObject* playerSpot = node("playerPosition", root, glm::vec3(0, 0, -kZoneCenter));

    sr::SceneObject* arrows = node("instructionArrows", root, glm::vec3(0, 4.1f, 0));
    const auto arrowPaint = glowing("ramp.arrow", glm::vec3(1.0f, 0.85f, 0.1f), 0.9f);
    addShape(arrows, Primitive::Box, glm::vec3(0, 0.35f, 0), glm::vec3(0.18f, 0.7f, 0.18f), arrowPaint);
    // Each tip is 0.5 long and tilted 40 degrees, so its lower end shifts by 0.25 * sin 40 = 0.16
    // toward the middle. That cancels the 0.16 side offset, and both tips meet under the shaft as
    // an arrowhead pointing down.
    box("ArrowTipLeft", arrows, glm::vec3(-0.16f, -0.1f, 0), glm::vec3(0.14f, 0.5f, 0.18f), arrowPaint, glm::vec3(0, 0, 40));
    box("ArrowTipRight", arrows, glm::vec3(0.16f, -0.1f, 0), glm::vec3(0.14f, 0.5f, 0.18f), arrowPaint, glm::vec3(0, 0, -40));
    arrows->setActive(false);

    // The zone in front of the ramp; its centre is free floor and holds playerPosition. It
    // stops short of the turntable's volume and of head height (the placement areas lie
    // there), so that nothing static touches it and only a body walking in is reported.
    sr::SceneObject* zone = node("interactableItems", root, glm::vec3(0, 0, -kZoneCenter));
    kit::trigger(zone, glm::vec3(4.2f, kZoneHeight, kZoneDepth), glm::vec3(0, kZoneHeight * 0.5f, 0));
    auto* items = zone->add<InteractableItems>();
    items->currentItem = InteractableItems::ItemName::Ramp;
    // The painted mark is only 2.4 by 1.2 while the trigger is 4.2 by 2.6, so the zone already
    // reacts a little outside the mark. The 0.01 lift keeps it from flickering against the floor.
    addShape(zone, Primitive::Plane, glm::vec3(0, 0.01f, 0), glm::vec3(2.4f, 1, 1.2f),
             paint("ramp.zonemark", glm::vec4(0.25f, 0.65f, 1.0f, 0.25f), true));

    // The handler joined the root before its parts existed, so its references are filled in here,
    // once they are all built. Labels, vehicle handler and zone items are passed as components,
    // the others as plain nodes.
    ramp->text_VehicleSalePrice = sale->get<sr::WorldLabel>();
    ramp->text_VehicleOffer = offer->get<sr::WorldLabel>();
    ramp->sprite_Offer = marker;
    ramp->particle_VehicleSold = sold;
    ramp->particle_OnOffer = onOffer;
    ramp->particle_Standup = standup;
    ramp->rampVehicleHandler = handler;
    ramp->interactableItems = items;
    ramp->instructionArrows = arrows;
    ramp->clientPostion = clientSpot;
    ramp->clientViewCameraPosition = cameraSpot;
    ramp->playerPosition = playerSpot;
    return root;
}

}  // namespace

// Passes the builder function itself to the template, not a finished ramp.
sr::Template makeRampTemplate() { return sr::Template(buildRamp); }

}  // namespace game
