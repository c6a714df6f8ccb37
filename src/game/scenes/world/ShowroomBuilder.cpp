#include "game/scenes/world/ShowroomBuilder.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/WorldLabel.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/DoorAnimator.h"
#include "game/Showroom/GlowMaterial.h"
#include "game/Showroom/InteractableItems.h"
#include "game/scenes/world/LoungeFurniture.h"
#include "game/scenes/world/RampTemplate.h"
#include "game/scenes/world/ShowroomDecor.h"
#include "game/scenes/world/WallLettering.h"
#include "game/scenes/kit/SceneKit.h"

namespace game {
namespace {

using namespace kit;
using sr::Primitive;

constexpr float kDoorHalfGap = 1.5f;   // the doorway spans x -1.5..1.5
constexpr float kDoorHeight = 3.0f;
constexpr float kUpgradeDoorX = 8.0f;  // the lounge doorway in the back wall spans x 6.5..9.5
constexpr float kUpgradeDoorHalf = 1.5f;

sr::MaterialPtr wallPaint() { return paint("room.wall", glm::vec3(0.93f, 0.93f, 0.91f)); }
// The shell, the main door and the sale sign share this paint, so its name and colour stay paired
// in one place.
sr::MaterialPtr framePaint() { return paint("room.frame", glm::vec3(0.22f, 0.23f, 0.26f)); }
sr::MaterialPtr glassPaint() { return paint("room.glass", glm::vec4(0.62f, 0.8f, 0.9f, 0.22f), true, sr::SurfaceKind::Glass); }
sr::MaterialPtr emissive(const std::string& name, glm::vec3 rgb, float strength) {
    auto m = paint(name, rgb);
    m->emission = rgb;
    m->emissionStrength = strength;
    return m;
}

// A wall piece standing on the floor, solid.
sr::SceneObject* wall(const std::string& name, sr::SceneObject* parent, glm::vec3 floorPos, glm::vec3 size,
                      const sr::MaterialPtr& material) {
    sr::SceneObject* w = standingBox(name, parent, floorPos, size, material);
    // The volume takes the box's full size, so what is seen is what blocks. A caller that needs
    // another height changes the volume afterwards, as the kerbs do.
    kit::solid(w, size);
    return w;
}

// Ground the player and the clients walk on; it carries the navigation surface.
sr::SceneObject* ground(const std::string& name, sr::SceneObject* parent, glm::vec3 center, glm::vec2 sizeXZ,
                        const sr::MaterialPtr& material) {
    // The slab is 0.2 thick and its node lies 0.1 below the given centre, so callers pass the
    // level of the walking surface. Shapes added to the slab as children therefore find its top at
    // local y 0.1.
    const glm::vec3 size(sizeXZ.x, 0.2f, sizeXZ.y);
    sr::SceneObject* g = box(name, parent, center + glm::vec3(0, -0.1f, 0), size, material);
    g->add<sr::NavSurface>(size);
    return g;
}

// Sets what the zone offers; the trigger volume itself has to come from the caller.
void offers(sr::SceneObject* zone, InteractableItems::ItemName kind) { zone->add<InteractableItems>()->currentItem = kind; }

// Something the player can act on pulses with the shared glow from the moment it is shown.
GlowMaterial* glowing(sr::SceneObject* o, const GameManager& gm) {
    auto* glow = o->add<GlowMaterial>();
    // Takes the glow material as gm holds it at this moment, so it has to be set before the
    // builders run. The component is returned so that a caller can end the glow later, as the
    // lounge door does.
    glow->glowMat = gm.glowMaterial;
    glow->AddGlow();
    return glow;
}

// Marks something a ramp must not be placed on. The tag names it as such, and Obstacle is the
// layer the ghost ramp's trigger is set up with in PlayerRig. `center` shifts the volume where the
// shapes are not centred on the node, as with the desk and the plants.
sr::SceneObject* hurdle(sr::SceneObject* o, glm::vec3 size, glm::vec3 center = glm::vec3(0)) {
    o->setTag("RampHurdle");
    kit::solid(o, size, center)->layer = kit::layer::Obstacle;
    return o;
}

sr::SceneObject* worldText(const std::string& name, sr::SceneObject* parent, glm::vec3 at, const std::string& text,
                           float size, glm::vec4 color) {
    sr::SceneObject* o = node(name, parent, at);
    auto* l = o->add<sr::WorldLabel>(text);
    l->offset = glm::vec3(0);
    l->fontSize = size;
    l->color = color;
    // One reference distance for the signs made here, so that their font sizes can be compared
    // with each other.
    l->referenceDistance = 8.0f;
    return o;
}

void buildLot(sr::SceneObject* env) {
    const auto asphalt = paint("lot.asphalt", glm::vec3(0.24f, 0.25f, 0.27f), sr::SurfaceKind::Asphalt);
    sr::SceneObject* lot = ground("LotFloor", env, glm::vec3(0, 0, (kLotFront + 0.0f) * 0.5f),
                                  glm::vec2(2 * kLotHalfWidth, -kLotFront), asphalt);
    // Parking bays either side of the walkway to the door, 2 m off the front wall (the parked cars stand in them).
    const auto line = paint("lot.line", glm::vec3(0.92f, 0.92f, 0.9f));
    for (int side : {-1, 1})
        for (int i = 0; i < 5; ++i) {
            float x = static_cast<float>(side) * (5.0f + 2.6f * static_cast<float>(i));
            addShape(lot, Primitive::Box, glm::vec3(x, 0.101f, 2.8f), glm::vec3(0.12f, 0.01f, 4.5f), line);
        }
    box("Walkway", env, glm::vec3(0, 0.005f, -5.0f), glm::vec3(3.2f, 0.01f, 10.0f), paint("lot.walkway", glm::vec3(0.62f, 0.6f, 0.56f)));

    // Low kerbs that keep the player on the lot (the clients' pavement spots lie inside them).
    const auto kerb = paint("lot.kerb", glm::vec3(0.6f, 0.6f, 0.58f));
    wall("KerbFront", env, glm::vec3(0, 0, kLotFront - 0.15f), glm::vec3(2 * kLotHalfWidth + 0.6f, 0.25f, 0.3f), kerb)
        ->get<sr::Volume>()->size.y = 3.0f;
    for (int side : {-1, 1}) {
        sr::SceneObject* k = wall(side < 0 ? "KerbLeft" : "KerbRight", env,
                                  glm::vec3(static_cast<float>(side) * (kLotHalfWidth + 0.15f), 0, (kLotFront + kShowroomDepth) * 0.5f),
                                  glm::vec3(0.3f, 0.25f, kShowroomDepth - kLotFront), kerb);
        k->get<sr::Volume>()->size.y = 3.0f;
    }
    // Hedges along the sides of the showroom.
    const auto hedge = paint("lot.hedge", glm::vec3(0.2f, 0.42f, 0.22f));
    for (int side : {-1, 1})
        standingBox(side < 0 ? "HedgeLeft" : "HedgeRight", env,
                    glm::vec3(static_cast<float>(side) * 16.0f, 0, 8.0f), glm::vec3(1.2f, 1.2f, 14.0f), hedge);
}

void buildShell(sr::SceneObject* room) {
    const auto floorTiles = paint("room.floor", glm::vec3(0.86f, 0.86f, 0.88f), sr::SurfaceKind::FloorTiles);
    sr::SceneObject* floor = ground("ShowroomFloor", room, glm::vec3(0, 0, kShowroomDepth * 0.5f),
                                    glm::vec2(2 * kShowroomHalfWidth, kShowroomDepth), floorTiles);
    // Tile joints: flat strips just over the floor. As boxes their unlit sides, seen edge-on
    // and thinner than a pixel, came and went along them as dotted dark seams.
    const auto joint = paint("room.joint", glm::vec3(0.75f, 0.75f, 0.78f));
    auto strip = [&](glm::vec3 at, glm::vec3 size) { addShape(floor, Primitive::Plane, at, size, joint)->castShadows = false; };
    // Seven strips 3.0 apart and, below, five strips 2.666 apart suit a floor 24 wide and 16 deep.
    // The spacing and the counts do not follow the size constants, so a change of those needs a
    // change here.
    for (int i = 1; i < 8; ++i)
        strip(glm::vec3(-kShowroomHalfWidth + 3.0f * static_cast<float>(i), 0.103f, 0), glm::vec3(0.03f, 1, kShowroomDepth));
    for (int i = 1; i < 6; ++i)
        strip(glm::vec3(0, 0.103f, -kShowroomDepth * 0.5f + 2.666f * static_cast<float>(i)), glm::vec3(2 * kShowroomHalfWidth, 1, 0.03f));

    // The wall thickness lies outside the floor: inner faces stand on the half width and the
    // depth, and t is added outward from there.
    const float t = 0.3f;
    const auto walls = wallPaint();
    // Back wall with the lounge doorway.
    const float backZ = kShowroomDepth + t * 0.5f;
    // From the outer corner to the lounge doorway's left edge at 6.5, which makes the half width
    // plus 6.8. With a half width of 12, for example, this part would be 18.8 long and the right
    // part 12.3 - 9.5 = 2.8.
    const float leftPart = (kUpgradeDoorX - kUpgradeDoorHalf) - (-kShowroomHalfWidth - t);
    // The stripe further down looks this wall up by its name, so the wall must be built first and
    // a new name must be changed in both places.
    wall("WallBackLeft", room, glm::vec3(-kShowroomHalfWidth - t + leftPart * 0.5f, 0, backZ), glm::vec3(leftPart, kWallHeight, t), walls);
    const float rightPart = (kShowroomHalfWidth + t) - (kUpgradeDoorX + kUpgradeDoorHalf);
    wall("WallBackRight", room, glm::vec3(kShowroomHalfWidth + t - rightPart * 0.5f, 0, backZ), glm::vec3(rightPart, kWallHeight, t), walls);
    // A shape without a volume: it begins at the door height of 3.0, out of reach of the player's
    // 1.8 high body.
    box("WallBackLintel", room, glm::vec3(kUpgradeDoorX, kDoorHeight + (kWallHeight - kDoorHeight) * 0.5f, backZ),
        glm::vec3(2 * kUpgradeDoorHalf, kWallHeight - kDoorHeight, t), walls);
    for (int side : {-1, 1})
        wall(side < 0 ? "WallLeft" : "WallRight", room, glm::vec3(static_cast<float>(side) * (kShowroomHalfWidth + t * 0.5f), 0, kShowroomDepth * 0.5f),
             glm::vec3(t, kWallHeight, kShowroomDepth + 2 * t), walls);
    // A feature wall behind the desk and a brand stripe along the back.
    addShape(room->child("WallBackLeft"), Primitive::Box, glm::vec3(0, 0.5f, -t * 0.5f - 0.01f), glm::vec3(leftPart - 0.2f, 0.5f, 0.02f),
             paint("room.stripe", glm::vec3(0.12f, 0.35f, 0.7f)));

    // Roof with light panels.
    sr::SceneObject* roof = box("Roof", room, glm::vec3(0, kWallHeight + 0.1f, kShowroomDepth * 0.5f),
                                glm::vec3(2 * kShowroomHalfWidth + 2 * t, 0.2f, kShowroomDepth + 2 * t), paint("room.ceiling", glm::vec3(0.96f, 0.96f, 0.96f)));
    const auto panel = emissive("room.lightpanel", glm::vec3(1.0f, 0.98f, 0.92f), 1.0f);
    // Nine panels, centred 7.0 apart across and 5.0 apart in depth. The roof's underside is at
    // local y -0.1, so a panel 0.02 thick centred at -0.11 hangs 2 cm below it. The lamps
    // themselves come from buildLights.
    for (int ix = -1; ix <= 1; ++ix)
        for (int iz = 0; iz < 3; ++iz)
            addShape(roof, Primitive::Box, glm::vec3(static_cast<float>(ix) * 7.0f, -0.11f, -5.0f + 5.0f * static_cast<float>(iz)),
                     glm::vec3(3.0f, 0.02f, 1.0f), panel);

    // Glass front either side of the doorway, with mullions and a fascia that carries the name.
    const float paneWidth = kShowroomHalfWidth + t - kDoorHalfGap;
    for (int side : {-1, 1}) {
        const float cx = static_cast<float>(side) * (kDoorHalfGap + paneWidth * 0.5f);
        sr::SceneObject* pane = standingBox(side < 0 ? "GlassFrontLeft" : "GlassFrontRight", room, glm::vec3(cx, 0, 0),
                                            glm::vec3(paneWidth, 4.2f, 0.06f), glassPaint());
        // The volume is 0.3 thick against 0.06 of glass and so reaches 0.15 out on either side.
        // The main door's open leaves have to pass in front of that.
        kit::solid(pane, glm::vec3(paneWidth, 4.2f, 0.3f));
        for (int i = 0; i < 3; ++i) {
            // i = 0, 1 and 2 put a mullion at the doorway's edge, in the pane's middle and at its
            // far end. The names count 0 to 2 on the left and 3 to 5 on the right, so no two are
            // alike.
            float x = static_cast<float>(side) * (kDoorHalfGap + paneWidth * static_cast<float>(i) / 2.0f);
            standingBox("Mullion" + std::to_string(side < 0 ? i : 3 + i), room, glm::vec3(x, 0, 0), glm::vec3(0.12f, 4.2f, 0.14f),
                        framePaint());
        }
    }
    // Covers the heights 4.2 to 5.0, starting where the panes end. The door header below it fills
    // 3.0 to 4.2 over the doorway.
    box("Fascia", room, glm::vec3(0, 4.6f, 0), glm::vec3(2 * kShowroomHalfWidth + 2 * t, 0.8f, 0.35f), framePaint());
    box("DoorHeader", room, glm::vec3(0, kDoorHeight + 0.6f, 0), glm::vec3(2 * kDoorHalfGap, 1.2f, 0.1f), glassPaint());
}

// Two glass leaves that slide apart on the flag "Open".
sr::SceneObject* buildMainDoor(sr::SceneObject* room, GameManager& gm) {
    sr::SceneObject* door = node("animator_MainDoor", room, glm::vec3(0, 0, -0.15f));
    auto* anim = door->add<sr::AnimationController>();
    const glm::vec3 leaf(kDoorHalfGap, kDoorHeight, 0.08f);
    for (int side : {-1, 1}) {
        // Each leaf's node lies at the leaf's own middle, x -0.75 or 0.75, so the two leaves, each
        // 1.5 wide, meet at x 0 when closed.
        sr::SceneObject* l = node(side < 0 ? "DoorLeft" : "DoorRight", door, glm::vec3(static_cast<float>(side) * kDoorHalfGap * 0.5f, 0, 0));
        addShape(l, Primitive::Box, glm::vec3(0, kDoorHeight * 0.5f, 0), leaf, paint("door.glass", glm::vec4(0.55f, 0.75f, 0.85f, 0.35f), true, sr::SurfaceKind::Glass));
        addShape(l, Primitive::Box, glm::vec3(static_cast<float>(side) * (kDoorHalfGap * 0.5f - 0.03f), kDoorHeight * 0.5f, 0),
                 glm::vec3(0.06f, kDoorHeight, 0.1f), framePaint());
        // The minus sign puts the handle on the inner side, 0.1 from where the leaves meet, while
        // the frame strip above sits on the outer edge.
        addShape(l, Primitive::Box, glm::vec3(-static_cast<float>(side) * (kDoorHalfGap * 0.5f - 0.1f), 1.1f, -0.07f), glm::vec3(0.05f, 0.6f, 0.05f),
                 paint("door.handle", glm::vec3(0.8f, 0.8f, 0.82f)));
        // The closed door blocks the player; it never carves the clients' floor.
        kit::solid(l, leaf, glm::vec3(0, kDoorHeight * 0.5f, 0), false);
    }
    sr::AnimClip open;
    open.name = "MainDoorOpen";
    open.duration = 0.9;
    // The leaves go to x -2.175 and 2.175 and then cover 1.425 to 2.925 on each side, which leaves
    // 2.85 of the 3.0 doorway open. The -0.12 in z brings them to -0.27, in front of the panes'
    // volumes, which reach out to -0.15.
    open.move("DoorLeft", glm::vec3(-kDoorHalfGap * 1.45f, 0, -0.12f)).move("DoorRight", glm::vec3(kDoorHalfGap * 1.45f, 0, -0.12f));
    sr::AnimClip close;
    close.name = "MainDoorClose";
    close.duration = 0.9;
    // These are the positions the leaves were built at. Keep both in step, or the door would come
    // to rest somewhere else after its first closing. The clips name the leaves, so the node names
    // above must match too.
    close.move("DoorLeft", glm::vec3(-kDoorHalfGap * 0.5f, 0, 0)).move("DoorRight", glm::vec3(kDoorHalfGap * 0.5f, 0, 0));
    anim->setFlagClips("Open", std::move(open), std::move(close));
    gm.animator_MainDoor = anim;
    return door;
}

void buildForSaleSign(sr::SceneObject* env, GameManager& gm) {
    sr::SceneObject* sign = node("showRoomPurchase", env, glm::vec3(-5.5f, 0, -3.0f));
    // An estate agent's board: white posts either side with capped tops and a crossbar, the
    // board hung from it on two hangers, a blue header band over the white face and a blue rule
    // under it. The forecourt side is -z. No two boxes share a face plane (coplanar faces
    // flicker): every part stands a few millimetres proud of what it lies on.
    const auto postPaint = paint("sign.post", glm::vec3(0.95f, 0.95f, 0.93f));
    constexpr float kPostX = 1.42f, kPostTop = 3.2f, kBarY = 3.1f;
    for (float x : {-kPostX, kPostX}) {
        addShape(sign, Primitive::Box, glm::vec3(x, kPostTop * 0.5f, 0), glm::vec3(0.1f, kPostTop, 0.1f), postPaint);
        addShape(sign, Primitive::Box, glm::vec3(x, kPostTop + 0.03f, 0), glm::vec3(0.15f, 0.06f, 0.15f), postPaint);
        // The hangers stand at 0.64 of the posts' distance, about 0.91 from the middle, and reach
        // from 2.94 to 3.08. That is 1 cm into the board, whose top is at 2.95, and 2 cm into the
        // crossbar, whose underside is at 3.06, so no gap shows.
        addShape(sign, Primitive::Box, glm::vec3(x * 0.64f, kBarY - 0.09f, 0), glm::vec3(0.035f, 0.14f, 0.035f), framePaint());
    }
    addShape(sign, Primitive::Box, glm::vec3(0, kBarY, 0), glm::vec3(2 * kPostX + 0.14f, 0.08f, 0.07f), postPaint);
    sr::SceneObject* board = box("SignBoard", sign, glm::vec3(0, 2.3f, 0), glm::vec3(2.6f, 1.3f, 0.08f), paint("sign.board", glm::vec3(0.7f, 0.1f, 0.09f)));
    glowing(board, gm);
    // The front faces step toward the forecourt: the board at z -0.04, this white face at -0.06,
    // the rule at -0.068, the header band at -0.07 and the texts at -0.1. A new part needs a depth
    // of its own in this order.
    addShape(sign, Primitive::Box, glm::vec3(0, 2.3f, -0.05f), glm::vec3(2.4f, 1.1f, 0.02f), paint("sign.face", glm::vec3(0.97f, 0.97f, 0.95f)));
    const auto band = paint("sign.header", glm::vec3(0.1f, 0.2f, 0.45f));
    addShape(sign, Primitive::Box, glm::vec3(0, 2.62f, -0.065f), glm::vec3(2.3f, 0.4f, 0.01f), band);
    addShape(sign, Primitive::Box, glm::vec3(0, 1.83f, -0.064f), glm::vec3(2.28f, 0.05f, 0.008f), band);
    // One volume serves the whole sign. Its front at z -0.11 also takes in the texts at -0.1.
    kit::solid(sign, glm::vec3(2 * kPostX + 0.15f, 3.3f, 0.3f), glm::vec3(0, 1.65f, 0.04f));
    worldText("ForSaleTitle", sign, glm::vec3(0, 2.62f, -0.1f), "FOR SALE", 44, {1.0f, 1.0f, 1.0f, 1});
    sr::SceneObject* price = worldText("text_ShowRoomPurchaseText", sign, glm::vec3(0, 2.1f, -0.1f), "Buy: 40000", 38, {0.1f, 0.1f, 0.12f, 1});
    gm.text_ShowRoomPurchaseText = price->get<sr::WorldLabel>();

    // The purchase zone on the forecourt in front of the sign.
    sr::SceneObject* zone = node("trigger_ShowRoomPurchase", sign, glm::vec3(0, 0, -2.2f));
    // Covers z -3.4 to -1.0 in the sign's frame, clear of the sign's own volume, which ends at
    // -0.11.
    kit::trigger(zone, glm::vec3(3.0f, 2.4f, 2.4f), glm::vec3(0, 1.2f, 0));
    offers(zone, InteractableItems::ItemName::ShowRoomPurchase);
    addShape(zone, Primitive::Plane, glm::vec3(0, 0.02f, 0), glm::vec3(2.0f, 1, 1.4f), paint("zone.mark", glm::vec4(1.0f, 0.85f, 0.2f, 0.35f), true));
    sign->setActive(false);  // the controller shows it while the showroom is for sale
    // The purchase zone and the price label hang under the sign, so showing or hiding this one
    // node takes them along.
    gm.showRoomPurchase = sign;
}

void buildUpgradeLounge(sr::SceneObject* room, GameManager& gm) {
    // The lounge behind the back wall; its door slides behind the wall when the upgrade is bought.
    sr::SceneObject* area = node("UpgradeArea", room, glm::vec3(kUpgradeDoorX, 0, kShowroomDepth));
    auto* anim = area->add<sr::AnimationController>();
    // At z 0.45 the door takes up 0.39 to 0.51, behind the back wall, which is 0.3 thick, so it
    // can slide along the wall without touching it.
    sr::SceneObject* door = node("UpgradeDoor", area, glm::vec3(0, 0, 0.45f));
    const glm::vec3 doorSize(2 * kUpgradeDoorHalf, kDoorHeight, 0.12f);
    addShape(door, Primitive::Box, glm::vec3(0, kDoorHeight * 0.5f, 0), doorSize, paint("lounge.door", glm::vec3(0.55f, 0.42f, 0.2f)));
    addShape(door, Primitive::Box, glm::vec3(0, kDoorHeight * 0.5f, -0.07f), glm::vec3(2.6f, 0.1f, 0.02f), paint("lounge.gold", glm::vec3(0.85f, 0.68f, 0.2f)));
    kit::solid(door, doorSize, glm::vec3(0, kDoorHeight * 0.5f, 0), false);
    // The lounge door glows until the upgrade opens it.
    const sr::Ref<GlowMaterial> glow(glowing(door, gm));
    sr::AnimClip open;
    open.name = "UpgradeDoorOpen";
    open.duration = 1.2;
    // The slide is the door's width of 3.0 plus 0.1: the open door covers x 1.6 to 4.6, past the
    // doorway's edge at 1.5. Clip positions are places in the parent's frame, not offsets, so the
    // z of 0.45 has to be repeated here and in the close clip.
    open.move("UpgradeDoor", glm::vec3(2 * kUpgradeDoorHalf + 0.1f, 0, 0.45f));
    // The callback runs after this function has returned, so it holds a Ref and tests it in case
    // the component is gone by then. The close clip does not bring the glow back.
    open.then([glow] {
        if (GlowMaterial* g = glow.get()) g->RemoveGlow();
    });
    sr::AnimClip close;
    close.name = "UpgradeDoorClose";
    close.duration = 1.2;
    close.move("UpgradeDoor", glm::vec3(0, 0, 0.45f));
    anim->setFlagClips("Open", std::move(open), std::move(close));
    worldText("UpgradeSign", area, glm::vec3(0, 3.6f, -0.25f), "VIP LOUNGE", 34, {0.95f, 0.8f, 0.3f, 1});

    // The lounge itself: floor, walls, sofa, table, a show car on a plinth.
    const glm::vec3 c(0, 0, 2.6f);
    // Covers x -3 to 3 and z 0.45 to 5.05, running 5 cm under the back wall, whose face is at 5.0.
    // Together with the side walls' inner faces at -3 and 3 this is the frame LoungeFurniture
    // works in, so walls and furniture have to move together.
    ground("LoungeFloor", area, c + glm::vec3(0, 0, 0.15f), glm::vec2(6.0f, 4.6f), paint("lounge.floor", glm::vec3(0.35f, 0.22f, 0.14f), sr::SurfaceKind::FloorTiles));
    const auto walls = paint("lounge.wall", glm::vec3(0.3f, 0.12f, 0.15f));
    wall("LoungeBack", area, c + glm::vec3(0, 0, 2.55f), glm::vec3(6.6f, kWallHeight, 0.3f), walls);
    wall("LoungeLeft", area, c + glm::vec3(-3.15f, 0, 0.1f), glm::vec3(0.3f, kWallHeight, 4.6f), walls);
    wall("LoungeRight", area, c + glm::vec3(3.15f, 0, 0.1f), glm::vec3(0.3f, kWallHeight, 4.6f), walls);
    box("LoungeRoof", area, c + glm::vec3(0, kWallHeight + 0.1f, 0.1f), glm::vec3(6.6f, 0.2f, 5.0f), paint("room.ceiling", glm::vec3(0.96f, 0.96f, 0.96f)));
    sr::SceneObject* sofa = standingBox("Sofa", area, c + glm::vec3(-1.2f, 0, 1.6f), glm::vec3(2.6f, 0.45f, 0.9f), paint("lounge.sofa", glm::vec3(0.12f, 0.12f, 0.14f)));
    // The sofa's node is at the middle of the seat box, 0.225 above the floor, so a local y of
    // 0.45 sets the backrest from 0.425 to 0.925, slightly sunk into the seat.
    addShape(sofa, Primitive::Box, glm::vec3(0, 0.45f, 0.35f), glm::vec3(2.6f, 0.5f, 0.2f), paint("lounge.sofa", glm::vec3(0.12f, 0.12f, 0.14f)));
    kit::solid(sofa, glm::vec3(2.6f, 0.9f, 0.9f), glm::vec3(0, 0.2f, 0));
    standingBox("LoungeTable", area, c + glm::vec3(-1.2f, 0, 0.4f), glm::vec3(1.2f, 0.4f, 0.6f), paint("lounge.gold", glm::vec3(0.85f, 0.68f, 0.2f)));
    sr::SceneObject* plinth = standingBox("ShowPlinth", area, c + glm::vec3(1.5f, 0, 0.6f), glm::vec3(1.6f, 0.5f, 1.6f),
                                          emissive("lounge.plinth", glm::vec3(0.9f, 0.75f, 0.35f), 0.3f));
    // The node is at the plinth's middle, 0.25 up, so a centre of 0.55 sets the volume from the
    // floor to 1.6. That is far higher than the plinth's 0.5 and keeps the player off it and away
    // from the trophy.
    kit::solid(plinth, glm::vec3(1.6f, 1.6f, 1.6f), glm::vec3(0, 0.55f, 0));
    // Stands on the plinth's top at 0.5. The ball, 0.55 across and centred at 1.2, sinks 7.5 cm
    // into the 1.0 high column, so they join without a gap.
    sr::SceneObject* trophy = node("Trophy", area, c + glm::vec3(1.5f, 0.5f, 0.6f));
    addShape(trophy, Primitive::Cylinder, glm::vec3(0, 0.5f, 0), glm::vec3(0.4f, 1.0f, 0.4f), paint("lounge.gold", glm::vec3(0.85f, 0.68f, 0.2f)));
    addShape(trophy, Primitive::Sphere, glm::vec3(0, 1.2f, 0), glm::vec3(0.55f), paint("lounge.gold", glm::vec3(0.85f, 0.68f, 0.2f)));
    LoungeFurniture::build(area);

    // The upgrade zone on the showroom floor in front of the lounge door.
    sr::SceneObject* zone = node("trigger_UpgradeShowroom", area, glm::vec3(0, 0, -1.8f));
    // On the showroom side, from 3.0 to 0.6 in front of the back wall's face and as wide as the
    // doorway. The plant at x 4.8 and the other furniture stay out of it.
    kit::trigger(zone, glm::vec3(3.0f, 2.4f, 2.4f), glm::vec3(0, 1.2f, 0));
    offers(zone, InteractableItems::ItemName::UpgradeShowRoom);
    addShape(zone, Primitive::Plane, glm::vec3(0, 0.02f, 0), glm::vec3(2.0f, 1, 1.4f), paint("zone.gold", glm::vec4(0.95f, 0.75f, 0.2f, 0.3f), true));
    gm.trigger_UpgradeShowroom = zone;
}

void buildFurniture(sr::SceneObject* room) {
    const auto pillar = paint("room.pillar", glm::vec3(0.9f, 0.9f, 0.88f));
    for (int side : {-1, 1}) {
        sr::SceneObject* p = standingBox(side < 0 ? "PillarLeft" : "PillarRight", room, glm::vec3(static_cast<float>(side) * 4.0f, 0, 8.0f),
                                         glm::vec3(0.7f, kWallHeight, 0.7f), pillar);
        hurdle(p, glm::vec3(0.7f, kWallHeight, 0.7f));
    }
    // The sales desk with its chair and screen.
    sr::SceneObject* desk = node("SalesDesk", room, glm::vec3(-8.5f, 0, 13.2f));
    addShape(desk, Primitive::Box, glm::vec3(0, 0.5f, 0), glm::vec3(3.2f, 1.0f, 0.9f), paint("desk.body", glm::vec3(0.95f, 0.95f, 0.96f), sr::SurfaceKind::Paint));
    addShape(desk, Primitive::Box, glm::vec3(0, 1.03f, 0), glm::vec3(3.4f, 0.06f, 1.1f), paint("desk.top", glm::vec3(0.45f, 0.3f, 0.18f)));
    addShape(desk, Primitive::Box, glm::vec3(0.7f, 1.35f, 0.15f), glm::vec3(0.7f, 0.45f, 0.05f), paint("desk.screen", glm::vec3(0.05f, 0.05f, 0.07f)));
    addShape(desk, Primitive::Box, glm::vec3(0, 0.5f, 1.1f), glm::vec3(0.55f, 1.0f, 0.55f), paint("desk.chair", glm::vec3(0.1f, 0.1f, 0.12f)));
    worldText("DeskSign", desk, glm::vec3(0, 1.45f, -0.5f), "SALES", 26, {0.12f, 0.35f, 0.7f, 1});
    // One volume from the front edge of the desk top at z -0.55 back to 1.35, which takes in the
    // chair and closes the gap between it and the desk.
    hurdle(desk, glm::vec3(3.4f, 1.4f, 1.9f), glm::vec3(0, 0.7f, 0.4f));

    // Plants in the corners.
    const auto pot = paint("room.pot", glm::vec3(0.85f, 0.85f, 0.82f));
    const auto leaves = paint("room.plant", glm::vec3(0.2f, 0.5f, 0.25f));
    // The fourth plant stands at x 4.8 instead of in its corner, because the lounge doorway and
    // the zone before it take up x 6.5 to 9.5 there.
    const glm::vec3 corners[] = {{-11, 0, 1.2f}, {11, 0, 1.2f}, {-11, 0, 15}, {4.8f, 0, 15}};
    for (int i = 0; i < 4; ++i) {
        sr::SceneObject* p = node("Plant" + std::to_string(i), room, corners[i]);
        addShape(p, Primitive::Cylinder, glm::vec3(0, 0.3f, 0), glm::vec3(0.6f, 0.6f, 0.6f), pot);
        addShape(p, Primitive::Sphere, glm::vec3(0, 1.05f, 0), glm::vec3(1.0f, 1.1f, 1.0f), leaves);
        // The volume is as high as the leaves, which end at 1.6, but at 0.8 it is narrower than
        // their 1.0, so a body can brush past them.
        hurdle(p, glm::vec3(0.8f, 1.6f, 0.8f), glm::vec3(0, 0.8f, 0));
    }
    worldText("BrandWall", room, glm::vec3(-2.75f, 2.82f, kShowroomDepth - 0.1f), "QUALITY CARS & BIKES", 30, {0.62f, 0.78f, 1.0f, 1});
}

// The office door in the back wall slides aside while the player stands in front of it.
void buildOfficeDoor(sr::SceneObject* room) {
    constexpr float kLeafWidth = 1.3f;
    constexpr float kLeafHeight = 2.4f;
    sr::SceneObject* door = node("OfficeDoor", room, glm::vec3(1.0f, 0, kShowroomDepth - 0.05f));
    // Ramps keep its approach free.
    door->setTag("RampHurdle");
    auto* anim = door->add<sr::AnimationController>();
    // Short of the placement areas' layer at head height, like the ramp zones.
    kit::trigger(door, glm::vec3(2.4f, 1.5f, 2.2f), glm::vec3(0, 0.75f, -1.15f));
    door->add<DoorAnimator>();
    // The back wall has no opening here: this dark panel in front of its face stands for the
    // doorway that the sliding leaf uncovers.
    box("OfficeDoorway", door, glm::vec3(0, kLeafHeight * 0.5f + 0.05f, 0.02f), glm::vec3(kLeafWidth + 0.1f, kLeafHeight + 0.1f, 0.02f),
        paint("office.dark", glm::vec3(0.08f, 0.08f, 0.1f)));
    // The leaf has no volume of its own; the wall behind it does the blocking.
    sr::SceneObject* leaf = node("OfficeDoorLeaf", door);
    addShape(leaf, Primitive::Box, glm::vec3(0, kLeafHeight * 0.5f, 0), glm::vec3(kLeafWidth, kLeafHeight, 0.05f),
             paint("office.door", glm::vec4(0.55f, 0.72f, 0.82f, 0.8f), true));
    addShape(leaf, Primitive::Box, glm::vec3(-0.5f, 1.05f, -0.04f), glm::vec3(0.04f, 0.5f, 0.04f), paint("door.handle", glm::vec3(0.8f, 0.8f, 0.82f)));
    worldText("OfficeSign", door, glm::vec3(0, kLeafHeight + 0.25f, -0.05f), "OFFICE", 24, {0.12f, 0.35f, 0.7f, 1});
    sr::AnimClip open;
    open.name = "OfficeDoorOpen";
    open.duration = 0.6;
    // A slide of 1.35 brings the leaf's left edge to x 0.7, which is the dark panel's right edge,
    // so the doorway is uncovered completely.
    open.move("OfficeDoorLeaf", glm::vec3(kLeafWidth + 0.05f, 0, 0));
    sr::AnimClip close;
    close.name = "OfficeDoorClose";
    close.duration = 0.6;
    close.move("OfficeDoorLeaf", glm::vec3(0, 0, 0));
    // Two flags with one clip each, unlike the main door and the lounge door, where the single
    // flag "Open" has an opening and a closing clip. The names must match the ones DoorAnimator
    // uses.
    anim->setFlagClips("DoorOpen", std::move(open));
    anim->setFlagClips("DoorClose", std::move(close));
}

void buildZonesAndMarkers(sr::SceneObject* room, GameManager& gm) {
    // Ramp placement is offered over the showroom floor: a front and a back area. They are
    // thin layers at head height (1.6-1.75 m), which the player's body reaches but ramps and
    // their zones do not, so standing ramps never keep contacts with them.
    const glm::vec3 areaSize(2 * kShowroomHalfWidth - 0.4f, 0.15f, 7.5f);
    const glm::vec3 areaCenter(0, 1.675f, 0);
    sr::SceneObject* front = node("RampShowArea_Front", room, glm::vec3(0, 0, 4.25f));
    front->setTag("RampShow");
    kit::trigger(front, areaSize, areaCenter);
    sr::SceneObject* back = node("RampShowArea_Back", room, glm::vec3(0, 0, 11.75f));
    back->setTag("RampShow");
    kit::trigger(back, areaSize, areaCenter);
    // Their footprint on the floor, lit while a ramp is being placed (the ghost ramp shows it
    // through its DisabledOtherObject, whose field names it).
    sr::SceneObject* marks = node("disabledObject", room);
    const auto markPaint = paint("zone.placement", glm::vec4(0.25f, 0.65f, 1.0f, 0.16f), true);
    for (sr::SceneObject* area : {front, back})
        addShape(marks, Primitive::Plane, area->transform().localPosition() + glm::vec3(0, 0.015f, 0),
                 glm::vec3(areaSize.x, 1, areaSize.z), markPaint);
    marks->setActive(false);

    // The way in from the main door stays clear: a ramp standing there shuts the clients out
    // (the path through the doorway is their only one). Only the ghost ramp meets this volume.
    sr::SceneObject* approach = node("EntranceApproach", room, glm::vec3(0, 0, 1.2f));
    approach->setTag("RampHurdle");
    kit::onLayer(kit::trigger(approach, glm::vec3(2 * kDoorHalfGap + 1.0f, 1.2f, 2.4f), glm::vec3(0, 0.6f, 0)), kit::layer::Obstacle,
                 sr::Volume::bit(kit::layer::Ghost));

    // The door zone on the forecourt in front of the main door.
    sr::SceneObject* door = node("trigger_DoorOpen", room, glm::vec3(0, 0, -2.2f));
    kit::trigger(door, glm::vec3(4.0f, 2.4f, 2.8f), glm::vec3(0, 1.2f, 0));
    offers(door, InteractableItems::ItemName::ShowroomDoor);
    addShape(door, Primitive::Plane, glm::vec3(0, 0.02f, 0), glm::vec3(2.6f, 1, 1.6f), paint("zone.mark", glm::vec4(1.0f, 0.85f, 0.2f, 0.35f), true));
    gm.trigger_DoorOpen = door;

    // The demonstration ramp: where the first ramp is meant to stand.
    sr::SceneObject* demo = node("dummyRamp", room, glm::vec3(0, 0, 5.5f));
    demo->setTag("DummyRamp");
    addShape(demo, Primitive::Cylinder, glm::vec3(0, 0.02f, 0), glm::vec3(kRampDiameter, 0.04f, kRampDiameter),
             paint("ramp.ghost.demo", glm::vec4(0.3f, 0.8f, 1.0f, 0.35f), true));
    kit::trigger(demo, glm::vec3(kRampDiameter, 2.0f, kRampDiameter), glm::vec3(0, 1.0f, 0));
    worldText("DummyRampLabel", demo, glm::vec3(0, 1.2f, 0), "PLACE YOUR FIRST RAMP HERE", 28, {0.3f, 0.8f, 1.0f, 1});
    glowing(demo, gm);
    demo->setActive(false);
    gm.dummyRamp = demo;

    // Rebuilt ramps face the entrance like the template. They stand on the grounds: the lot,
    // the showroom and the lounge behind it (saves hold ramps placed on the lot too).
    gm.RampPos = node("RampPos", room);
    gm.rampGroundsMin = glm::vec3(-kLotHalfWidth, -1.0f, kLotFront);
    gm.rampGroundsMax = glm::vec3(kLotHalfWidth, kWallHeight, kShowroomDepth + 3.0f);
    gm.currentPosition = node("currentPosition", room, glm::vec3(0, 0, 3.0f));

    sr::SceneObject* confetti = node("cenfitiParticle", room, glm::vec3(0, 3.5f, 8.0f));
    auto* fx = confetti->add<sr::ParticleEffect>(sr::ParticleEffect::Kind::Confetti);
    fx->count = 160;
    fx->spread = 6.0f;
    fx->duration = 2.0f;
    fx->lifetime = 3.0f;
    fx->realtime = true;
    confetti->setActive(false);
    gm.cenfitiParticle = confetti;
}

void buildClientPaths(sr::SceneObject* env, GameManager& gm) {
    gm.clientDestinationPoint = {node("clientDestinationPoint0", env, glm::vec3(-18.0f, 0, -12.5f)),
                                 node("clientDestinationPoint1", env, glm::vec3(18.0f, 0, -12.5f))};
    gm.firstClientPosition = node("firstClientPosition", env, glm::vec3(2.0f, 0, -8.0f), glm::vec3(0, -10, 0));
}

void buildCameras(sr::SceneObject* env, GameManager& gm) {
    // The client view: first from inside the showroom looking out through the door, then at
    // the served ramp (the second camera is moved there). Both outrank the player's camera.
    sr::SceneObject* one = node("camera_ClientView1", env, glm::vec3(3.5f, 3.2f, 7.0f));
    one->transform().lookAt(glm::vec3(0, 1.0f, -5.0f));
    // The first argument is the rank: 10 here and 11 for the second view against 0 for the
    // player's camera in PlayerRig. Activating one of them takes over the picture while the
    // player's camera stays on, and the second wins if both are active.
    auto* c1 = one->add<sr::Camera>(10, 55.0f);
    one->setActive(false);
    sr::SceneObject* two = node("camera_ClientView2", env, glm::vec3(4.0f, 2.4f, 4.0f));
    two->transform().lookAt(glm::vec3(0, 0.8f, 8.0f));
    auto* c2 = two->add<sr::Camera>(11, 50.0f);
    two->setActive(false);
    gm.camera_ClientView1 = c1;
    gm.camera_ClientView2 = c2;
}

void buildLights(sr::SceneObject* env) {
    sr::SceneObject* sun = node("Sun", env, glm::vec3(0, 30, -20), glm::vec3(50, -30, 0));
    // A directional light takes its direction from the node's rotation: 50 degrees down and turned
    // by -30, it shines from the forecourt side in through the glass front.
    sun->add<sr::Light>(sr::Light::Kind::Directional, glm::vec3(1.0f, 0.96f, 0.88f), 1.0f);
    for (int ix = -1; ix <= 1; ix += 2)
        for (int iz = 0; iz < 2; ++iz) {
            // ix is -1 or 1 and iz is 0 or 1, so (ix + 1) + iz gives the numbers 0 to 3 without a
            // repeat. The lamps hang at x -6 and 6, at z 4 and 12.
            sr::SceneObject* l = node("ShowroomLight" + std::to_string((ix + 1) + iz), env,
                                      glm::vec3(static_cast<float>(ix) * 6.0f, 4.6f, 4.0f + 8.0f * static_cast<float>(iz)));
            l->add<sr::Light>(sr::Light::Kind::Point, glm::vec3(1.0f, 0.97f, 0.9f), 1.2f, 14.0f);
        }
    // The same point as the lounge's middle `c` in buildUpgradeLounge, written out in full because
    // this node hangs on env and not on the lounge's area. Move the two together.
    sr::SceneObject* lounge = node("LoungeLight", env, glm::vec3(kUpgradeDoorX, 4.3f, kShowroomDepth + 2.6f));
    lounge->add<sr::Light>(sr::Light::Kind::Point, glm::vec3(1.0f, 0.85f, 0.6f), 1.0f, 7.0f);
}

}  // namespace

// The root and the room come first, since the builders hang their nodes on them. ShowroomDecor
// runs once the lot, the room and the lounge are in place, and the lettering comes last because it
// reads the name label.
void buildShowroom(GameManager& gm) {
    sr::SceneObject* env = sr::SceneObject::create("envirment");
    gm.envirment = env;
    buildLot(env);
    sr::SceneObject* room = node("Showroom", env);
    buildShell(room);
    buildMainDoor(room, gm);
    buildFurniture(room);
    buildUpgradeLounge(room, gm);
    buildOfficeDoor(room);
    buildZonesAndMarkers(room, gm);
    buildForSaleSign(env, gm);
    buildClientPaths(env, gm);
    buildCameras(env, gm);
    buildLights(env);
    ShowroomDecor::build(room, env);

    // Hangs at the middle height of the fascia, 7.5 cm in front of its face at z -0.175.
    sr::SceneObject* name = worldText("text_ShowRoomName", room, glm::vec3(0, 4.6f, -0.25f), "Show Room for Sale", 48, {1, 1, 1, 1});
    gm.text_ShowRoomName = name->get<sr::WorldLabel>();
    // The same name in lit letters across the back wall's dark band.
    sr::SceneObject* letters = node("BackWallName", room, glm::vec3(-2.75f, 3.1f, kShowroomDepth - 0.025f));
    // The node lies 5 mm in front of the stripe, which buildShell set 0.02 proud of the wall, so
    // the two do not share a plane.
    letters->add<sr::MeshRenderer>(Primitive::Custom, glm::vec3(1), emissive("room.lettering", glm::vec3(0.96f, 0.97f, 1.0f), 0.7f))
        ->castShadows = false;
    auto* lettering = letters->add<WallLettering>();
    // Takes the label stored in gm just above, so that line must stay before this one. The
    // lettering refers to the label itself and not to a copy of its text.
    lettering->source = gm.text_ShowRoomName;
    lettering->height = 1.0f;
    lettering->depth = 0.06f;
    lettering->maxWidth = 14.5f;
}

}  // namespace game
