/*
 * Turns a fixed table of cars and bikes into scene models assembled from boxes and cylinders.
 * entries() holds the table, and build() walks it, has buildModel() make each model, switches the
 * model off and records it with its name, price and type. buildModel() chooses buildCar() or
 * buildBike() by the entry's type; these take their measurements from carShape() or bikeShape() by
 * its style and finish with wheels(). The models stand on y = 0 of their root and face -Z before
 * the root is turned. Materials come from the shared palette of paint(), so vehicles reuse the
 * same tyre, rim and trim materials.
 */
#include "game/scenes/catalogue/VehicleCatalogue.h"

#include "engine/core/SceneObject.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::catalogue {
namespace {

using namespace kit;
using sr::Primitive;

// Cars are lacquered; a bike's frame paint is matte.
sr::MaterialPtr bodyPaint(const Entry& e) {
    // The object name is part of the palette key, and paint() keeps the first colour it sees for a
    // key. Two entries with the same objectName would therefore both wear the first one's colour
    // and finish.
    return paint("vehicle." + e.objectName, e.color, e.type == VehicleType::Car ? sr::SurfaceKind::Paint : sr::SurfaceKind::Plain);
}
// The materials with fixed names from here on are shared by the vehicles that use them, so
// changing one at run time shows on all of those at once.
sr::MaterialPtr tyre() { return paint("vehicle.tyre", glm::vec3(0.08f, 0.08f, 0.09f)); }
sr::MaterialPtr rim() { return paint("vehicle.rim", glm::vec3(0.72f, 0.74f, 0.78f)); }
// Dark tinted glass: nothing shows through it, so it is drawn solid (with a glass sheen).
sr::MaterialPtr windows() { return paint("vehicle.windows", glm::vec3(0.12f, 0.17f, 0.22f), sr::SurfaceKind::Glass); }
sr::MaterialPtr chrome() { return paint("vehicle.chrome", glm::vec3(0.8f, 0.82f, 0.86f), sr::SurfaceKind::Paint); }
sr::MaterialPtr blackTrim() { return paint("vehicle.trim", glm::vec3(0.1f, 0.1f, 0.11f)); }
sr::MaterialPtr seatLeather() { return paint("vehicle.seat", glm::vec3(0.16f, 0.11f, 0.08f)); }
sr::MaterialPtr headlight() {
    // The static runs the setup once, on the first call. paint() has no parameter for emission, so
    // the glow is set on the palette's own instance, and anything else that asks for this name
    // gets the glow too.
    static sr::MaterialPtr m = [] {
        auto p = paint("vehicle.headlight", glm::vec3(1.0f, 0.97f, 0.85f));
        p->emission = {1.0f, 0.95f, 0.8f};
        p->emissionStrength = 0.8f;
        return p;
    }();
    return m;
}
sr::MaterialPtr taillight() {
    static sr::MaterialPtr m = [] {
        auto p = paint("vehicle.taillight", glm::vec3(0.8f, 0.05f, 0.05f));
        p->emission = {1.0f, 0.1f, 0.1f};
        p->emissionStrength = 0.6f;
        return p;
    }();
    return m;
}

// Wheels lie on their side: the "Wheels" object is turned 90 degrees about Z, so a cylinder's
// axis (its local Y) runs across the vehicle. In that frame a wheel at world offset (x, y, z)
// from the object sits at (y, -x, z).
sr::SceneObject* wheels(sr::SceneObject* model, float radius, float width, const std::vector<glm::vec2>& xz) {
    // Raising the object by the radius makes the tyres touch y = 0, which is why callers give only
    // x and z for each wheel.
    sr::SceneObject* w = node("Wheels", model, glm::vec3(0, radius, 0), glm::vec3(0, 0, 90));
    for (const auto& p : xz) {
        // A cylinder's size is diameter, length, diameter, hence twice the radius. With the
        // quarter turn, a wheel at x = 0.745 goes to local y = -0.745.
        addShape(w, Primitive::Cylinder, glm::vec3(0, -p.x, p.y), glm::vec3(2 * radius, width, 2 * radius), tyre());
        // The rim is 0.02 longer than the tyre, so it shows 0.01 beyond each side instead of being
        // buried in the rubber. For a radius of 0.31 the tyre is 0.62 across and the rim 0.341.
        addShape(w, Primitive::Cylinder, glm::vec3(0, -p.x, p.y), glm::vec3(1.1f * radius, width + 0.02f, 1.1f * radius),
                 rim());
    }
    return w;
}

// carShape() fills this by position, so reordering the fields silently changes the vehicles.
// clearance is the gap between the ground and the underside of the body, and cabinZ is the cabin's
// centre, negative toward the front.
struct CarShape {
    float length, width, bodyHeight, clearance;
    float cabinLength, cabinHeight, cabinZ;
    float wheelRadius;
    bool bed = false;      // a pickup's load bed behind the cabin
    bool openTop = false;  // a roadster: windscreen only
    bool spoiler = false;
};

// The numbers follow the field order of CarShape; flags that are not set stay false. A style
// without a case, which includes the bike styles, gets the measurements in the default branch.
CarShape carShape(Style s) {
    switch (s) {
        case Style::Hatch: return {3.6f, 1.65f, 0.62f, 0.18f, 2.0f, 0.58f, 0.25f, 0.31f};
        case Style::Sedan: return {4.5f, 1.8f, 0.6f, 0.17f, 2.3f, 0.55f, 0.1f, 0.33f};
        case Style::Wagon: return {4.7f, 1.82f, 0.62f, 0.18f, 3.0f, 0.58f, 0.45f, 0.33f};
        case Style::Pickup: {
            // The cabin is pushed forward to make room for the bed: centred at -0.9 and 1.7 long,
            // it ends at z = -0.05, while the bed walls in buildCar() start at z = 0.1.
            CarShape c{5.2f, 1.95f, 0.75f, 0.32f, 1.7f, 0.7f, -0.9f, 0.4f};
            c.bed = true;
            return c;
        }
        case Style::Suv: return {4.6f, 1.95f, 0.8f, 0.3f, 2.8f, 0.7f, 0.3f, 0.4f};
        case Style::Roadster: {
            CarShape c{4.0f, 1.75f, 0.5f, 0.12f, 0.9f, 0.35f, -0.1f, 0.32f};
            c.openTop = true;
            return c;
        }
        case Style::Coupe: {
            CarShape c{4.4f, 1.9f, 0.5f, 0.1f, 1.7f, 0.42f, 0.35f, 0.34f};
            c.spoiler = true;
            return c;
        }
        default: return {4.2f, 1.8f, 0.6f, 0.18f, 2.2f, 0.55f, 0.1f, 0.33f};
    }
}

// A car faces -Z: headlights at the front (-Z), tail lights at the back (+Z).
void buildCar(sr::SceneObject* model, const Entry& e) {
    const CarShape c = carShape(e.style);
    const auto body = bodyPaint(e);
    // Shapes added to the body are offset from its centre, not from the ground. For the hatch the
    // centre is 0.18 + 0.31 = 0.49, so a light at lightY = 0.093 ends up 0.583 above the ground.
    const float bodyY = c.clearance + c.bodyHeight * 0.5f;
    sr::SceneObject* b = box("Body", model, glm::vec3(0, bodyY, 0), glm::vec3(c.width, c.bodyHeight, c.length), body);
    const float front = -c.length * 0.5f, back = c.length * 0.5f;
    const float lightY = c.bodyHeight * 0.15f;
    for (float x : {-c.width * 0.33f, c.width * 0.33f}) {
        // The lamps are pushed 0.01 past the end faces and are 0.04 deep, so they stand out by
        // 0.03 and do not share a plane with the body.
        addShape(b, Primitive::Box, glm::vec3(x, lightY, front - 0.01f), glm::vec3(0.34f, 0.12f, 0.04f), headlight());
        addShape(b, Primitive::Box, glm::vec3(x, lightY, back + 0.01f), glm::vec3(0.3f, 0.1f, 0.04f), taillight());
    }
    // The bumper bars hang low on the body, sunk 0.01 into the end face and standing out 0.09.
    addShape(b, Primitive::Box, glm::vec3(0, -c.bodyHeight * 0.35f, front - 0.04f),
             glm::vec3(c.width * 0.96f, 0.14f, 0.1f), blackTrim());
    addShape(b, Primitive::Box, glm::vec3(0, -c.bodyHeight * 0.35f, back + 0.04f),
             glm::vec3(c.width * 0.96f, 0.14f, 0.1f), blackTrim());

    // The cabin is a child of the model, so its height counts from the ground: its bottom rests on
    // top of the body. The hatch gives 0.18 + 0.62 + 0.29 = 1.09 for the centre. With an open top
    // the same box is only 0.08 deep and serves as the windscreen.
    const float cabinY = c.clearance + c.bodyHeight + c.cabinHeight * 0.5f;
    sr::SceneObject* cabin = box("Cabin", model, glm::vec3(0, cabinY, c.cabinZ),
                                 glm::vec3(c.width * (c.openTop ? 0.9f : 0.86f), c.cabinHeight,
                                           c.openTop ? 0.08f : c.cabinLength),
                                 windows());
    if (!c.openTop) {
        // The roof is placed in the cabin's frame. It is 0.06 thick and raised by half of that, so
        // it lies exactly on the glass.
        addShape(cabin, Primitive::Box, glm::vec3(0, c.cabinHeight * 0.5f + 0.03f, 0),
                 glm::vec3(c.width * 0.88f, 0.06f, c.cabinLength * 0.92f), body);
    } else {
        // Seats in the open cockpit.
        for (float x : {-0.4f, 0.4f})
            addShape(b, Primitive::Box, glm::vec3(x, c.bodyHeight * 0.5f + 0.2f, 0.45f), glm::vec3(0.5f, 0.4f, 0.5f),
                     seatLeather());
    }
    if (c.bed) {
        // The bed's origin is on top of the body, and walls 0.4 high centred at 0.2 stand on it.
        // The position 1.2 and length 2.2 are fixed numbers that fit the pickup's length of 5.2;
        // another length or cabin needs them adjusted.
        sr::SceneObject* bed = node("Bed", model, glm::vec3(0, c.clearance + c.bodyHeight, 1.2f));
        for (float x : {-c.width * 0.47f, c.width * 0.47f})
            addShape(bed, Primitive::Box, glm::vec3(x, 0.2f, 0), glm::vec3(0.08f, 0.4f, 2.2f), body);
        addShape(bed, Primitive::Box, glm::vec3(0, 0.2f, 1.1f), glm::vec3(c.width, 0.4f, 0.08f), body);
    }
    if (c.spoiler) {
        // The blade is centred 0.25 above the body. The two posts below run from 0 to 0.24 and the
        // blade starts at 0.225, so they meet without a gap.
        addShape(b, Primitive::Box, glm::vec3(0, c.bodyHeight * 0.5f + 0.25f, back - 0.25f),
                 glm::vec3(c.width * 0.9f, 0.05f, 0.35f), blackTrim());
        for (float x : {-0.6f, 0.6f})
            addShape(b, Primitive::Box, glm::vec3(x, c.bodyHeight * 0.5f + 0.12f, back - 0.25f),
                     glm::vec3(0.06f, 0.24f, 0.1f), blackTrim());
    }

    // Insetting the wheel centres by 0.08 with a tyre 0.26 wide leaves 0.05 of each tyre outside
    // the body. For the hatch wx is 0.825 - 0.08 = 0.745.
    const float wx = c.width * 0.5f - 0.08f;
    // This keeps 0.3 between the tyre's edge and the end of the car: 1.8 - 0.31 - 0.3 = 1.19 for
    // the hatch.
    const float wz = c.length * 0.5f - c.wheelRadius - 0.3f;
    wheels(model, c.wheelRadius, 0.26f, {{-wx, -wz}, {wx, -wz}, {-wx, wz}, {wx, wz}});
}

// Filled by position in bikeShape(). Heights count from the ground. With both flags false the
// result is a bicycle: thin seat, no headlight, no engine.
struct BikeShape {
    float wheelbase, wheelRadius, tyreWidth, seatHeight;
    bool motor;    // tank and engine block
    bool scooter;  // floorboard and front shield instead of a tube frame
};

// The default covers StreetBike and also any car style that reaches it.
BikeShape bikeShape(Style s) {
    switch (s) {
        case Style::Bicycle: return {1.05f, 0.34f, 0.06f, 0.95f, false, false};
        case Style::Scooter: return {1.25f, 0.24f, 0.12f, 0.78f, false, true};
        case Style::Cruiser: return {1.6f, 0.33f, 0.16f, 0.7f, true, false};
        case Style::SportBike: return {1.4f, 0.31f, 0.18f, 0.85f, true, false};
        default: return {1.35f, 0.31f, 0.12f, 0.8f, true, false};  // street bike
    }
}

// A bike faces -Z: the fork and handlebar at the front.
void buildBike(sr::SceneObject* model, const Entry& e) {
    const BikeShape s = bikeShape(e.style);
    const auto body = bodyPaint(e);
    // The hubs lie half a wheelbase before and behind the origin, at the height to which wheels()
    // lifts them. The frame node sits at the origin, so the frame's parts use ground heights
    // directly.
    const float half = s.wheelbase * 0.5f;
    const float hubY = s.wheelRadius;

    sr::SceneObject* frame = node("Frame", model);
    if (s.scooter) {
        addShape(frame, Primitive::Box, glm::vec3(0, hubY + 0.05f, 0.05f), glm::vec3(0.36f, 0.1f, s.wheelbase * 0.7f),
                 body);                                                                                    // floorboard
        addShape(frame, Primitive::Box, glm::vec3(0, hubY + 0.35f, half - 0.2f), glm::vec3(0.4f, 0.45f, 0.6f), body);  // rear body
        addShape(frame, Primitive::Box, glm::vec3(0, hubY + 0.45f, -half + 0.12f), glm::vec3(0.4f, 0.8f, 0.1f), body);  // front shield
    } else {
        // Top tube, down tube (as a lower rail), seat post and fork.
        addShape(frame, Primitive::Box, glm::vec3(0, s.seatHeight - 0.12f, -0.05f), glm::vec3(0.07f, 0.07f, s.wheelbase * 0.62f),
                 body);
        addShape(frame, Primitive::Box, glm::vec3(0, hubY + 0.12f, 0), glm::vec3(0.06f, 0.06f, s.wheelbase * 0.55f), body);
        // Taking the midpoint as centre and the difference as height makes the post reach exactly
        // from hub to seat. The bicycle has 0.34 and 0.95, so a centre of 0.645 and a height of
        // 0.61. The fork below is fitted the same way.
        addShape(frame, Primitive::Box, glm::vec3(0, (hubY + s.seatHeight) * 0.5f, half * 0.35f),
                 glm::vec3(0.06f, s.seatHeight - hubY, 0.06f), body);
        if (s.motor) {
            addShape(frame, Primitive::Box, glm::vec3(0, s.seatHeight - 0.02f, -0.2f), glm::vec3(0.34f, 0.24f, 0.5f), body);  // tank
            addShape(frame, Primitive::Box, glm::vec3(0, hubY + 0.12f, 0.0f), glm::vec3(0.3f, 0.32f, 0.45f),
                     paint("vehicle.engine", glm::vec3(0.25f, 0.25f, 0.27f)));
            addShape(frame, Primitive::Cylinder, glm::vec3(0.2f, hubY - 0.05f, 0.35f), glm::vec3(0.09f, 0.55f, 0.09f), chrome());
        }
    }
    // Fork, handlebar and seat are shared by all bikes, the scooter included, so they stay outside
    // the branches above.
    const float forkTop = s.seatHeight + 0.1f;
    addShape(frame, Primitive::Box, glm::vec3(0, (hubY + forkTop) * 0.5f, -half + 0.05f), glm::vec3(0.05f, forkTop - hubY, 0.05f),
             chrome());
    addShape(frame, Primitive::Box, glm::vec3(0, forkTop, -half + 0.08f), glm::vec3(s.motor ? 0.75f : 0.6f, 0.04f, 0.04f),
             blackTrim());
    if (s.motor || s.scooter)
        addShape(frame, Primitive::Box, glm::vec3(0, forkTop - 0.12f, -half - 0.02f), glm::vec3(0.16f, 0.12f, 0.06f), headlight());

    // Half the cushion's thickness is added, so its underside lies at seatHeight. The scooter's
    // seat moves back over the rear body, while the others sit near the seat post.
    box("Seat", model, glm::vec3(0, s.seatHeight + 0.04f, s.scooter ? half - 0.3f : half * 0.3f),
        glm::vec3(s.motor || s.scooter ? 0.3f : 0.16f, 0.08f, s.motor || s.scooter ? 0.55f : 0.26f), seatLeather());

    wheels(model, s.wheelRadius, s.tyreWidth, {{0, -half}, {0, half}});
}

}  // namespace

// The table is built on the first call and the same list is returned afterwards, so references to
// entries stay valid. The order matters: build() keeps it, which lets a position here match the
// same position in the VehicleList. Entries of one style, such as the two sedans, differ only in
// paint.
const std::vector<Entry>& entries() {
    using S = Style;
    static const std::vector<Entry> list = {
        {"Bike_CityBicycle", "City Bicycle", 1200, VehicleType::Bike, S::Bicycle, {0.15f, 0.55f, 0.35f}},
        {"Bike_Scooter50", "Scooter 50", 2400, VehicleType::Bike, S::Scooter, {0.95f, 0.75f, 0.2f}},
        {"Bike_Street250", "Street 250", 3800, VehicleType::Bike, S::StreetBike, {0.2f, 0.35f, 0.8f}},
        {"Car_MiniHatch", "Mini Hatch", 4500, VehicleType::Car, S::Hatch, {0.9f, 0.35f, 0.25f}},
        {"Bike_Cruiser750", "Cruiser 750", 5200, VehicleType::Bike, S::Cruiser, {0.1f, 0.1f, 0.12f}},
        {"Car_CompactSedan", "Compact Sedan", 6000, VehicleType::Car, S::Sedan, {0.75f, 0.78f, 0.82f}},
        {"Bike_Sport1000", "Sport 1000", 7500, VehicleType::Bike, S::SportBike, {0.85f, 0.1f, 0.12f}},
        {"Car_FamilyWagon", "Family Wagon", 7900, VehicleType::Car, S::Wagon, {0.3f, 0.45f, 0.6f}},
        {"Car_ExecutiveSedan", "Executive Sedan", 9500, VehicleType::Car, S::Sedan, {0.08f, 0.09f, 0.12f}},
        {"Car_PickupTruck", "Pickup Truck", 11000, VehicleType::Car, S::Pickup, {0.55f, 0.35f, 0.18f}},
        {"Car_OffroadSuv", "Offroad SUV", 14000, VehicleType::Car, S::Suv, {0.3f, 0.42f, 0.25f}},
        {"Car_RoadsterGT", "Roadster GT", 18500, VehicleType::Car, S::Roadster, {0.95f, 0.55f, 0.1f}},
        {"Car_SuperCoupe", "Super Coupe", 26000, VehicleType::Car, S::Coupe, {0.95f, 0.95f, 0.97f}},
    };
    return list;
}

// The type chooses the builder and the style only the measurements, so a mismatched pair still
// builds: a car with a bike style gets the default car shape.
sr::SceneObject* buildModel(const Entry& entry, sr::SceneObject* parent) {
    // A three-quarter view toward the entrance; the rotate buttons turn it from here.
    sr::SceneObject* model = node(entry.objectName, parent, glm::vec3(0), glm::vec3(0, -30, 0));
    if (entry.type == VehicleType::Car)
        buildCar(model, entry);
    else
        buildBike(model, entry);
    return model;
}

VehicleList build(sr::SceneObject* vehicles) {
    VehicleList list;
    list.vehicles.reserve(entries().size());
    for (const Entry& e : entries()) {
        sr::SceneObject* model = buildModel(e, vehicles);
        // The models all stand at the origin of the same parent and would overlap if they were
        // left active.
        model->setActive(false);
        Vehicle v;
        v.vehicleObject = model;
        v.vehicleName = e.displayName;
        v.vehiclePrice = e.price;
        v.currentVehicleType = e.type;
        list.vehicles.push_back(std::move(v));
    }
    return list;
}

}  // namespace game::catalogue
