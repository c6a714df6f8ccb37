#pragma once

// Graphics quality levels, stored under "GRAPHICS_QUALITY" as their integer values.
enum class QualityType {
    LOW = 1,
    MEDIUM = 2,
    HIGH = 3,
};
