#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sr {

// The transcendental functions of everything a seeded run computes. Each toolchain's C library
// rounds sin, cos, atan2 and the rest its own way in the last bit, and a game that plays for
// hours turns one such bit into another sale; these are computed here, from additions,
// multiplications, divisions and square roots only (which IEEE arithmetic rounds the same
// everywhere), so the desktop and the browser builds get the same numbers.
// Single-precision results are evaluated in double precision and rounded once: within one unit
// in the last place of the exact value (nearly always the nearest float). The angle reduction
// is exact enough for |x| up to about 10^5 radians, far beyond any angle the game makes.
// The picture (shaders, the renderer's own matrices) may use the C library: it stores nothing.
class PortableMath {
public:
    static float sin(float x);
    static float cos(float x);
    static float tan(float x);
    static float asin(float x);
    static float acos(float x);
    static float atan(float x);
    static float atan2(float y, float x);
    static float exp(float x);
    static float pow(float base, float exponent);

    // glm's quaternion helpers, on the functions above.
    static glm::quat angleAxis(float angle, const glm::vec3& axis);
    static glm::quat slerp(const glm::quat& from, const glm::quat& to, float t);
};

}  // namespace sr
