#pragma once
#include <string>
#include <utility>

#include "game/State/StoredKey.h"

class Ledger;

namespace game {

// The coin balance's key. Anyone may read it; only the Ledger writes it, so that every change is
// booked and reaches the coin displays.
class StoredBalance {
public:
    StoredBalance(std::string name, int fallback) : key_(std::move(name), fallback) {}

    const std::string& name() const { return key_.name(); }
    int fallback() const { return key_.fallback(); }
    int read() const { return key_.read(); }

private:
    friend class ::Ledger;
    void write(int value) const { key_.write(value); }

    StoredKey<int> key_;
};

}  // namespace game
