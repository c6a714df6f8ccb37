#pragma once
#include <vector>

#include "engine/core/Template.h"

// The client templates: walking shoppers with a navigation agent, an animation controller (flag
// "Walk", trigger "MakeOffer") and a simple body of primitives. Each stands on the pavement
// outside the lot, where its copies appear.
namespace game {

std::vector<sr::Template> makeClientTemplates();

}  // namespace game
