#pragma once
#include <string>
#include <vector>

namespace sr::ads {

// Settings that apply to every request of the run.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

}  // namespace sr::ads
