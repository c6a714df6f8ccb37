#pragma once
#include <string>
#include <utility>

#include "game/State/StoredKey.h"

namespace game {

// Keys formed at run time: a fixed text joined with the decimal text of a number, without
// leading zeros or separators ("SalePrice" and 12 give "SalePrice12").
template <class T>
class StoredKeyFamily {
public:
    StoredKeyFamily(std::string prefix, T fallback) : prefix_(std::move(prefix)), fallback_(std::move(fallback)) {}

    std::string name(int n) const { return prefix_ + std::to_string(n); }
    StoredKey<T> operator()(int n) const { return StoredKey<T>(name(n), fallback_); }
    const std::string& prefix() const { return prefix_; }

private:
    std::string prefix_;
    T fallback_;
};

}  // namespace game
