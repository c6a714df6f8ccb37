#pragma once

namespace sr::ads {

// What the front end reports about the screen (pixels).
struct ScreenMetrics {
    int widthPx = 1280;
    int heightPx = 720;
    float scale = 1.0f;       // pixels per density-independent pixel
    int safeAreaWidthPx = 0;  // 0: not known
};

}  // namespace sr::ads
