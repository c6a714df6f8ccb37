#include "desktop/UiFonts.h"

#include <imgui.h>

#include <cmath>
#include <filesystem>

namespace sr::app::desktop {
namespace {

// Latin with the accents and the punctuation and symbols the game's texts use.
const ImWchar kRanges[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1
    0x0100, 0x017F,  // Latin Extended-A
    0x2013, 0x2026,  // dashes, quotes, bullet, ellipsis
    0x20AC, 0x20AC,  // euro
    0x2190, 0x2193,  // arrows
    0x2605, 0x2606,  // stars
    0x25B6, 0x25B6, 0x25C0, 0x25C0,  // play triangles
    0x2713, 0x2716,  // check and cross marks
    0,
};

// Big faces are for titles and numbers: plain ASCII keeps the atlas small at 4K.
const ImWchar kLargeRanges[] = {0x0020, 0x00FF, 0x2605, 0x2606, 0x2713, 0x2716, 0};

// Reference pixel sizes of the faces; texts between them draw with the next larger face
// scaled down, which stays crisp while keeping the atlas (and its texture) small.
const float kSizes[] = {22, 40, 72};

}  // namespace

bool UiFonts::build(float scale) { return build(*ImGui::GetIO().Fonts, scale); }

bool UiFonts::build(ImFontAtlas& atlas, float scale) {
    if (scale_ > 0 && std::abs(scale - scale_) / scale_ < 0.05f) return false;
    scale_ = scale;
    atlas.Clear();
    regular_.clear();
    bold_.clear();
    dejaVu_ = std::filesystem::exists(kRegular) && std::filesystem::exists(kBold);
    for (float s : kSizes) {
        float px = std::max(10.0f, std::round(s * scale));
        ImFontConfig cfg;
        cfg.OversampleH = px < 36 ? 2 : 1;  // sub-pixel placement matters only for small text
        cfg.OversampleV = 1;
        const ImWchar* ranges = s >= 60 ? kLargeRanges : kRanges;
        if (dejaVu_) {
            regular_.push_back(atlas.AddFontFromFileTTF(kRegular, px, &cfg, ranges));
            bold_.push_back(atlas.AddFontFromFileTTF(kBold, px, &cfg, ranges));
        } else {
            ImFontConfig d;
            d.SizePixels = px;
            regular_.push_back(atlas.AddFontDefault(&d));
            bold_.push_back(regular_.back());
        }
    }
    atlas.Build();
    // The atlas keeps its own copy of a face's whole file for every size, for a later build;
    // every build here adds the faces afresh from the files, so the copies can go once the
    // glyphs are in the atlas (six copies, 4.4 MB).
    for (ImFontConfig& c : atlas.ConfigData)
        if (c.FontDataOwnedByAtlas && c.FontData) {
            IM_FREE(c.FontData);
            c.FontData = nullptr;
            c.FontDataSize = 0;
        }
    return true;
}

ImFont* UiFonts::pick(float pixelSize, bool bold) const {
    const auto& set = bold ? bold_ : regular_;
    if (set.empty()) return ImGui::GetFont();
    for (ImFont* f : set)
        if (f->FontSize >= pixelSize * 0.98f) return f;
    return set.back();
}

}  // namespace sr::app::desktop
