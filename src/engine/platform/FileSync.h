#pragma once

namespace sr {

// Tells the platform that the save's files changed. On the desktop a write is already on disk;
// in the browser the files live in memory and reach the browser's storage only when the page
// copies them there, which it does soon after this is called (and when the tab is hidden).
class FileSync {
public:
    static void written();
};

}  // namespace sr
