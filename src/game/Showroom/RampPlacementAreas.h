#pragma once
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The showroom floor that ramps may stand on: the floor under the volumes tagged "RampShow",
// as the physics world holds them now. A ramp belongs there by its centre; a spot is free when
// a ramp's footprint there lies within one area and touches no placed ramp ("Ramp"), no
// obstacle ("RampHurdle") and none of the given other footprints.
class RampPlacementAreas {
public:
    // Reads the shown areas of the current physics world.
    RampPlacementAreas();

    bool empty() const { return areas_.empty(); }
    // Whether the point stands over one of the areas (height does not matter: the areas are
    // thin layers above the floor).
    bool contains(glm::vec3 p) const;
    // Whether a ramp `half` wide each way (x, z) at `at` stands over the areas to its edges: its
    // middle and the middles of its four sides. One whose middle alone is over them reaches
    // through the showroom's walls.
    bool holds(glm::vec3 at, glm::vec2 half) const;
    // The free spot nearest to p on a 0.25 m grid, keeping p's height; none when no spot is
    // free. footprint is the ramp's box (its size, centred footprint.y/2 above the floor);
    // others are the centres of ramps that are stored but not standing yet. The point
    // frontReach in front of a spot (toward -z, where a ramp's zone and its player's spot are)
    // must lie over the floor too, or nobody could reach the ramp's zone.
    // offset moves the footprint's box from the spot (a ramp with its zone in front of it);
    // the ramp itself, of ramp's size, stays within one area.
    std::optional<glm::vec3> nearestFreeSpot(glm::vec3 p, glm::vec3 footprint, const std::vector<glm::vec3>& others,
                                             float frontReach, glm::vec3 offset, glm::vec3 ramp) const;

private:
    struct Area {
        glm::vec2 min, max;  // x, z
    };
    bool free(glm::vec3 at, glm::vec3 footprint, glm::vec3 offset, const std::vector<glm::vec3>& others) const;
    std::vector<Area> areas_;
};
