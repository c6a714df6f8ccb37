/*
 * Holds the one shared GameHooks, built on the first get().
 */
#include "headless/GameHooks.h"

namespace sr::app {

GameHooks& GameHooks::get() {
    static GameHooks hooks;
    return hooks;
}

}  // namespace sr::app
