#pragma once
#include <string>

namespace sr::ads {

// What the SDK's initialisation reports when it completes.
struct InitializationStatus {
    bool ready = true;
    std::string description;
};

}  // namespace sr::ads
