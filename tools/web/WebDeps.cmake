# The libraries of the browser build, under the names the desktop build finds them by: the
# compiled ones from tools/web.sh's cache, the header-only ones from the machine's packages.
set(WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "libraries built by tools/web.sh")
set(WEB_HEADERS "${CMAKE_BINARY_DIR}/headers")
file(MAKE_DIRECTORY "${WEB_HEADERS}")
foreach(dir glm tweeny fmt stb)
  if(NOT EXISTS "${WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

function(web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${W_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}"
    INTERFACE_LINK_OPTIONS "${W_OPTIONS}")
endfunction()

web_library(glm::glm INCLUDES "${WEB_HEADERS}")
web_library(fmt::fmt INCLUDES "${WEB_HEADERS}" DEFINES FMT_HEADER_ONLY)
web_library(SQLite::SQLite3 INCLUDES "${WEB_PREFIX}/include" LIBS "${WEB_PREFIX}/lib/libsqlite3.a")
web_library(SDL2::SDL2 INCLUDES "${WEB_PREFIX}/include/SDL2" LIBS "${WEB_PREFIX}/lib/libSDL2.a")
web_library(PkgConfig::EPOXY INCLUDES "${CMAKE_SOURCE_DIR}/tools/web/include" OPTIONS
  "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
web_library(PkgConfig::IMGUI INCLUDES "${WEB_PREFIX}/include/imgui" LIBS "${WEB_PREFIX}/lib/libimgui.a")
web_library(PkgConfig::STB INCLUDES "${WEB_HEADERS}/stb" LIBS "${WEB_PREFIX}/lib/libstb.a")
web_library(OpenAL::OpenAL OPTIONS "-lopenal")
set(TWEENY_INCLUDE_DIR "${WEB_HEADERS}")
set(RECAST_INCLUDE_DIR "${WEB_PREFIX}/include/recastnavigation")
set(RECAST_LIB "${WEB_PREFIX}/lib/librecast.a")
set(DETOUR_LIB "")
set(DETOUR_CROWD_LIB "")

# The toolchain's library keeps coroutines under std::experimental and says so on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
