/*
 * Adds nothing to the caller's list, which keeps whatever it held.
 */
#include "headless/EventFeed.h"

namespace sr::app {

void collectFeedEvents(std::vector<FeedEvent>&) {}

}  // namespace sr::app
