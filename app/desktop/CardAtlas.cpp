/*
 * Packs cards into rows of one texture and remembers each by its key, so that a card is drawn once
 * and then reused. In a frame, beginFrame() empties the draw list, place() looks up or reserves a
 * spot, the caller draws the fresh cards into list(), and bake() renders that list into the
 * texture. The texture and its framebuffer are made on first need, and a failure there is
 * remembered, so place() then finds no room for new cards.
 */
#include "desktop/CardAtlas.h"

#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>

namespace sr::app::desktop {

CardAtlas::~CardAtlas() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool CardAtlas::ready() {
    if (texture_ || failed_) return !failed_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Texels meet pixels one to one: nearest keeps the card exactly as it was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The caller's framebuffer is put back afterwards, since this can run in the middle of a
    // frame.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return !failed_;
}

void CardAtlas::beginFrame(ImDrawListFlags flags) {
    if (!list_) list_.emplace(ImGui::GetDrawListSharedData());
    list_->_ResetForNewFrame();
    list_->Flags = flags;
    list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    list_->PushClipRect({0, 0}, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    // Starting over waits for a new frame because places handed out earlier in the last one still
    // pointed into the old picture.
    if (full_) {
        places_.clear();
        rowTop_ = rowHeight_ = column_ = 0;
        full_ = false;
        cleared_ = false;
    }
}

std::optional<CardAtlas::Place> CardAtlas::place(const std::string& key, ImVec2 size) {
    if (const auto found = places_.find(key); found != places_.end()) return found->second;
    if (full_ || !ready()) return std::nullopt;
    // A pixel of clear space round each card, so neighbours never bleed into each other.
    const int w = static_cast<int>(std::ceil(size.x)) + 1, h = static_cast<int>(std::ceil(size.y)) + 1;
    // A card larger than the whole picture does not mark it full: starting over would not make it
    // fit.
    if (w > kWidth || h > kHeight) return std::nullopt;
    // With column_ at 900, a card 200 wide takes 201 and would end at 1101, past 1024, so it opens
    // a new row below the tallest card of this one.
    if (column_ + w > kWidth) {
        rowTop_ += rowHeight_;
        rowHeight_ = column_ = 0;
    }
    if (rowTop_ + h > kHeight) {
        full_ = true;
        return std::nullopt;
    }
    const ImVec2 origin(static_cast<float>(column_), static_cast<float>(rowTop_));
    column_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    // The picture is drawn the way up the draw lists count (y down), so its rows run upward
    // in texture coordinates.
    const Place p{origin,
                  {origin.x / kWidth, 1.0f - origin.y / kHeight},
                  {(origin.x + size.x) / kWidth, 1.0f - (origin.y + size.y) / kHeight},
                  false};
    // The stored copy keeps fresh false, so later lookups do not have the card drawn again.
    places_.emplace(key, p);
    Place fresh = p;
    fresh.fresh = true;
    return fresh;
}

void CardAtlas::bake() {
    if (!list_ || list_->VtxBuffer.Size == 0 || !ready()) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (!cleared_) {
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        // The scissor test also limits glClear, so it is off while the whole picture is wiped;
        // earlier cards stay because this runs once per filling.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        cleared_ = true;
    }
    ImDrawList* lists[] = {&*list_};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list_->VtxBuffer.Size;
    data.TotalIdxCount = list_->IdxBuffer.Size;
    data.DisplayPos = {0, 0};
    data.DisplaySize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    data.FramebufferScale = {1, 1};
    // The draw lists' own blend (source alpha for colour, one for alpha) composites each layer
    // over a clear picture into premultiplied colour.
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void CardAtlas::premultipliedBlend(const ImDrawList*, const ImDrawCmd*) {
    // Colour already holds its alpha: half-transparent white is stored as 0.5, and multiplying by
    // alpha again would darken it to 0.25.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace sr::app::desktop
