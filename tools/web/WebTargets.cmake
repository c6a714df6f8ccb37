# The browser's page and a headless build for node that runs the play scripts.
set(WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  "-sEXPORTED_FUNCTIONS=['_main','_htons','_ntohs']")

# The page: the game fills the window; fonts ride in the data package at their desktop paths.
# The mouse is captured by SDL's relative mode (pointer lock on the next click); touches arrive
# as SDL's touch events and as the mouse presses they stand for.
set_target_properties(showroom PROPERTIES SUFFIX ".html")
# How the page's frames are driven: "callback" (the browser calls each frame, as
# requestAnimationFrame does) or "asyncify" (the program loops and pauses in every swap, which
# the toolchain's ASYNCIFY makes possible by rewriting the code around each pause).
set(SHOWROOM_WEB_LOOP "callback" CACHE STRING "callback or asyncify")
set(WEB_LOOP_LINK)
if(SHOWROOM_WEB_LOOP STREQUAL "asyncify")
  target_compile_definitions(showroom PRIVATE SHOWROOM_WEB_ASYNCIFY)
  set(WEB_LOOP_LINK -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536)
endif()
set_property(TARGET showroom APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/shell.html"
  "${CMAKE_SOURCE_DIR}/tools/web/library-fsync.js")
target_link_options(showroom PRIVATE --shell-file "${CMAKE_SOURCE_DIR}/tools/web/shell.html" -sMINIFY_HTML=0 ${WEB_COMMON_LINK} -sENVIRONMENT=web ${WEB_LOOP_LINK}
  -lidbfs.js --js-library "${CMAKE_SOURCE_DIR}/tools/web/library-fsync.js" -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
  # SDL2 built by hand asks for two of the toolchain's helpers by name (a file: CMake mangles '$').
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# Headless, on the machine's files through node (the play scripts and the seeded hour).
add_executable(showroom-node app/main.cpp app/Program.cpp)
target_link_libraries(showroom-node PRIVATE sr_app)
set_target_properties(showroom-node PROPERTIES SUFFIX ".js")
target_link_options(showroom-node PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
