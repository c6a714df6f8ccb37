#pragma once

namespace sr {

// Easing curves shared by tweens and animation clips.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// t in 0..1 to the eased 0..1 (the Back and Elastic curves overshoot a little).
double easeValue(Ease e, double t);

}  // namespace sr
