#pragma once
#include "engine/core/Event.h"

namespace sr::ads {

// An ad's event source; a handler may destroy the ad that raised it.
template <class... Args>
using AdEvent = sr::Event<Args...>;

}  // namespace sr::ads
