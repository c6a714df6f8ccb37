#include "engine/ui/WorldLabel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/UiScreen.h"

namespace sr {

glm::vec3 WorldLabel::anchor() const {
    return transform().position() + offset;
}

namespace {

bool sideBySide(const Rect& a, const Rect& b) { return a.min.x < b.max.x && b.min.x < a.max.x; }

void moveDownTo(Rect& r, float y) {
    const float dy = y - r.min.y;
    r.min.y += dy;
    r.max.y += dy;
}

// The highest a card may stand: below the top edge and the covers in its columns.
float ceilingOf(const Rect& card, const std::vector<Rect>& covers, float top, float gap) {
    float y = top;
    for (const Rect& c : covers)
        if (sideBySide(card, c)) y = std::max(y, c.max.y + gap);
    return y;
}

}  // namespace

void WorldLabel::liftClear(std::vector<Rect>& cards, const std::vector<Rect>& covers, float top, float gap) {
    std::vector<std::size_t> lifted;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].min.y < ceilingOf(cards[i], covers, top, gap)) lifted.push_back(i);
    // Top to bottom as they stood, so the upper one keeps the upper place.
    std::stable_sort(lifted.begin(), lifted.end(), [&](std::size_t a, std::size_t b) { return cards[a].min.y < cards[b].min.y; });
    for (std::size_t k = 0; k < lifted.size(); ++k) {
        Rect& card = cards[lifted[k]];
        moveDownTo(card, ceilingOf(card, covers, top, gap));
        // Below every card already placed that it would cover; moving down past one can meet
        // another, so until it meets none (each move passes one of them for good).
        for (std::size_t moves = 0; moves <= k; ++moves) {
            const Rect* hit = nullptr;
            for (std::size_t j = 0; j < k && !hit; ++j)
                if (UiScreen::overlaps(card, cards[lifted[j]])) hit = &cards[lifted[j]];
            if (!hit) break;
            moveDownTo(card, hit->max.y + gap);
        }
    }
}

}  // namespace sr
