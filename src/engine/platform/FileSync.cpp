#include "engine/platform/FileSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// Only a flag: the page's own loop does the copy between frames, never inside a call from here.
EM_JS(void, markFilesWritten, (), { Module["filesWritten"] = true; });
}  // namespace
#endif

namespace sr {

void FileSync::written() {
#ifdef __EMSCRIPTEN__
    markFilesWritten();
#endif
}

}  // namespace sr
