/*
 * Steps the static engine clocks by one frame, treating negative time as zero.
 */
#include "engine/core/Time.h"

namespace sr {

Time::State Time::s_;

void Time::reset() { s_ = State(); }

void Time::advance(double realDt) {
    if (realDt < 0) realDt = 0;
    s_.unscaledDelta = realDt;
    s_.realtime += realDt;
    s_.delta = realDt * s_.scale;
    s_.time += s_.delta;
    // Closes a fifth of the gap: from 0.02 towards 0.03 gives 0.022.
    s_.smoothDelta += (s_.delta - s_.smoothDelta) * 0.2;
    ++s_.frames;
}

}  // namespace sr
