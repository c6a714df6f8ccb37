#pragma once
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace sr::app::desktop {

// One picture holding the world labels' cards as they were last drawn, so that a card costs
// one textured quad a frame instead of its rounded, anti-aliased layers (some 75 triangles and
// four blended layers over each of its pixels: eighty cards are a large share of a software
// rasteriser's frame). A card is drawn into it once with the same draw-list calls the screen
// would get, composited there with its alpha carried along (premultiplied), and shown with the
// matching blend (see premultipliedBlend). Cards are packed in rows; when the picture runs full
// it starts over on the next frame.
class CardAtlas {
public:
    static constexpr int kWidth = 1024, kHeight = 512;

    struct Place {
        ImVec2 origin;        // the card's top left in the picture, in its pixels
        ImVec2 uvMin, uvMax;  // the card's corners for ImDrawList::AddImage
        bool fresh;           // reserved this frame: to be drawn at origin into list()
    };

    CardAtlas() = default;
    ~CardAtlas();
    CardAtlas(const CardAtlas&) = delete;
    CardAtlas& operator=(const CardAtlas&) = delete;

    // Once a frame, before the first place(): a picture that ran full starts over, and the
    // list of fresh cards starts empty (drawn with `flags`, as the screen's lists are).
    void beginFrame(ImDrawListFlags flags);
    // Where the card named `key` (everything its look depends on) of `size` pixels lies: kept
    // from an earlier frame or newly reserved; none when it does not fit (draw it directly).
    std::optional<Place> place(const std::string& key, ImVec2 size);
    // The fresh cards' draw list, in the picture's pixels.
    ImDrawList& list() { return *list_; }
    // Draws the fresh cards into the picture; the bound framebuffer stays bound.
    void bake();
    ImTextureID texture() const { return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_)); }

    // A draw-list callback: the following quads carry premultiplied colour.
    static void premultipliedBlend(const ImDrawList*, const ImDrawCmd*);

private:
    bool ready();

    GLuint texture_ = 0, framebuffer_ = 0;
    bool failed_ = false, full_ = false, cleared_ = false;
    // The row being filled: its top, its height so far, and the next free column.
    int rowTop_ = 0, rowHeight_ = 0, column_ = 0;
    std::unordered_map<std::string, Place> places_;
    std::optional<ImDrawList> list_;
};

}  // namespace sr::app::desktop
