#pragma once
#include "engine/core/Behaviour.h"

// A pick-up of a level: a key passes the current point, a safe box opens and completes the
// level by itself. The use action delivers "PickUpItem" to it.
class PickableItem : public sr::Behaviour {
public:
    enum class ItemName { Key = 0, SafeBox = 1 };
    static constexpr double kSafeBoxSeconds = 3.5;  // real time from opening to completion

    ItemName currentItem = ItemName::Key;

    void PickUpItem();

    bool receiveMessage(std::string_view name) override;
    bool wantsFrame() const override { return false; }

private:
    sr::Routine CompleteAfterOpening();
};
