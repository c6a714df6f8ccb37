#pragma once
#include <string>

namespace sr::ads {

// What a rewarded ad grants once watched.
struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace sr::ads
