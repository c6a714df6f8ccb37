/*
 * Compares the label's text with the last text built, so a frame with unchanged text costs only
 * one string comparison.
 */
#include "game/scenes/world/WallLettering.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldLabel.h"
#include "game/scenes/world/StrokeFont.h"

namespace game {

void WallLettering::refresh() {
    const sr::WorldLabel* label = source.get();
    // built_ lets an empty first text through, as shown_ starts empty.
    if (!label || (built_ && label->text == shown_)) return;
    shown_ = label->text;
    built_ = true;
    if (auto* r = object()->get<sr::MeshRenderer>()) r->mesh = StrokeFont::text(shown_, height, depth, maxWidth);
}

}  // namespace game
