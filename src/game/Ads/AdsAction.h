#pragma once
#include <functional>

// A callback with no arguments and no result (what to do when a reward is earned, ...).
using AdsAction = std::function<void()>;
