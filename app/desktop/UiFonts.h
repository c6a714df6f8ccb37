#pragma once
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace sr::app::desktop {

// DejaVu Sans (regular and bold) at a few pixel sizes, rebuilt when the UI scale changes so
// text stays crisp from 720p to 4K. A request for a size draws with the nearest larger face.
class UiFonts {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Builds the atlas for a UI scale (window pixels per reference pixel). True when it was
    // rebuilt (the caller re-uploads the texture).
    bool build(float scale);
    // The same into `atlas`, which needs no UI context: the first build runs beside the
    // window's opening, before there is one.
    bool build(ImFontAtlas& atlas, float scale);
    ImFont* pick(float pixelSize, bool bold) const;
    bool haveDejaVu() const { return dejaVu_; }

private:
    float scale_ = -1;
    bool dejaVu_ = false;
    std::vector<ImFont*> regular_, bold_;
};

}  // namespace sr::app::desktop
