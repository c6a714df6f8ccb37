#pragma once
#include <cstdint>
#include <string>

namespace sr::ads {

// What an ad earned, as its paid event reports it.
struct AdValue {
    std::int64_t micros = 0;
    std::string currency;
};

}  // namespace sr::ads
