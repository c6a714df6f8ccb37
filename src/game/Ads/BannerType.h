#pragma once

// How AdmobImplementation sizes its banner: the standard strip, the smart (full-width) strip, or
// the anchored adaptive size for the screen's width.
enum class BannerType { Normal = 0, Smart = 1, Adaptive = 2 };
