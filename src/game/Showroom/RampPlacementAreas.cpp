/*
 * Answers where on the showroom floor a ramp may stand. The constructor flattens the tagged
 * volumes into rectangles, and the containment tests work on that snapshot, so areas that change
 * later need a new object. Obstacles are not part of the snapshot: the free test asks the physics
 * world each time. The search combines both, trying grid spots from the nearest outwards.
 */
#include "game/Showroom/RampPlacementAreas.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"

namespace {

constexpr float kGrid = 0.25f;

bool tagged(const sr::Volume& v, const char* tag) { return v.object() && v.object()->compareTag(tag); }

}  // namespace

RampPlacementAreas::RampPlacementAreas() {
    for (const sr::Volume* v : sr::PhysicsWorld::current().volumes()) {
        if (!tagged(*v, "RampShow")) continue;
        const sr::WorldBox box = v->worldBox();
        const glm::vec3 lo = box.boundsMin(), hi = box.boundsMax();
        // Area is two-dimensional: its y component holds world z.
        areas_.push_back({{lo.x, lo.z}, {hi.x, hi.z}});
    }
}

bool RampPlacementAreas::contains(glm::vec3 p) const {
    return std::any_of(areas_.begin(), areas_.end(), [&](const Area& a) {
        return p.x >= a.min.x && p.x <= a.max.x && p.z >= a.min.y && p.z <= a.max.y;
    });
}

// Each point may lie in a different area, so a ramp across the seam of two adjoining areas still
// holds.
bool RampPlacementAreas::holds(glm::vec3 at, glm::vec2 half) const {
    return contains(at) && contains(at + glm::vec3(half.x, 0, 0)) && contains(at - glm::vec3(half.x, 0, 0)) &&
           contains(at + glm::vec3(0, 0, half.y)) && contains(at - glm::vec3(0, 0, half.y));
}

bool RampPlacementAreas::free(glm::vec3 at, glm::vec3 footprint, glm::vec3 offset, const std::vector<glm::vec3>& others) const {
    // Two footprints of equal size overlap when their centres are closer than the full size on
    // both axes. At a width of 4, centres 3.9 apart can collide, while 4 apart only touch and
    // pass.
    const glm::vec3 half = footprint * 0.5f;
    // The others' boxes sit the same way about their spots.
    for (const glm::vec3& o : others)
        if (std::abs(o.x - at.x) < footprint.x && std::abs(o.z - at.z) < footprint.z) return false;
    // Raised by half its height, so that the box stands on the spot instead of being centred on
    // it.
    const auto hits = sr::PhysicsWorld::current().overlapBox(at + offset + glm::vec3(0, half.y, 0), half);
    return std::none_of(hits.begin(), hits.end(),
                        [](const sr::Volume* v) { return tagged(*v, "Ramp") || tagged(*v, "RampHurdle"); });
}

std::optional<glm::vec3> RampPlacementAreas::nearestFreeSpot(glm::vec3 p, glm::vec3 footprint, const std::vector<glm::vec3>& others,
                                                             float frontReach, glm::vec3 offset, glm::vec3 ramp) const {
    std::vector<glm::vec3> spots;
    const glm::vec2 half(ramp.x * 0.5f, ramp.z * 0.5f);
    for (const Area& a : areas_) {
        // Whole multiples of the grid step, so that a moved ramp stores round numbers.
        const glm::ivec2 lo(glm::ceil((a.min + half) / kGrid)), hi(glm::floor((a.max - half) / kGrid));
        // For an area from 0 to 10 and a ramp 3 wide, x runs from 6 to 34, which is 1.5 to 8.5 m.
        // An area narrower than the ramp gives lo above hi and adds no spots.
        for (int x = lo.x; x <= hi.x; ++x)
            for (int z = lo.y; z <= hi.y; ++z) spots.emplace_back(x * kGrid, p.y, z * kGrid);
    }
    const auto distance = [&](const glm::vec3& s) { return glm::vec2(s.x - p.x, s.z - p.z); };
    // Squared distances give the same order without a root, and the stable sort settles ties by
    // area and grid order, so equal input gives the same spot.
    std::stable_sort(spots.begin(), spots.end(), [&](const glm::vec3& l, const glm::vec3& r) {
        const glm::vec2 dl = distance(l), dr = distance(r);
        return dl.x * dl.x + dl.y * dl.y < dr.x * dr.x + dr.y * dr.y;
    });
    for (const glm::vec3& s : spots)
        if (contains(s - glm::vec3(0, 0, frontReach)) && free(s, footprint, offset, others)) return s;
    return std::nullopt;
}
