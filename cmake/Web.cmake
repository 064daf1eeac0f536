# The browser build's configuration, used when CMake runs under Emscripten (emcmake; scripts/web.sh sets it
# up). The libraries come from the web prefix that scripts/web-libs.sh builds (LANEKEEP_WEB_PREFIX): SDL2
# and its add-ons, FreeType and Box2D as static libraries, the header-only libraries copied as Debian ships
# them. The game's data is packed from a host build (LANEKEEP_WEB_DATA: its assets folder, which holds the
# rasterised art, the synthesised sounds and the fonts) and the scene data of the source tree.

if(NOT LANEKEEP_WEB_PREFIX OR NOT EXISTS "${LANEKEEP_WEB_PREFIX}/include/nlohmann/json.hpp")
  message(FATAL_ERROR "LANEKEEP_WEB_PREFIX must name the web library prefix (scripts/web-libs.sh prints it)")
endif()
if(NOT LANEKEEP_WEB_DATA OR NOT EXISTS "${LANEKEEP_WEB_DATA}/art/art.json")
  message(FATAL_ERROR "LANEKEEP_WEB_DATA must name a host build's assets folder with art, sounds and fonts")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${LANEKEEP_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${LANEKEEP_WEB_PREFIX}")

foreach(lib nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LANEKEEP_WEB_PREFIX}/include")
endforeach()
# Without -pthread Emscripten's threads are stand-ins: the game's few locks run on one thread anyway,
# and a page needs no cross-origin isolation.
add_library(Threads::Threads INTERFACE IMPORTED)

# Where the game finds its data inside the packed file system.
set(LANEKEEP_ASSETS_DIR "/assets")
set(LANEKEEP_SOUNDS_DIR "/assets/sounds")
set(LANEKEEP_WEB_ART_DIR "/assets/art")
set(LANEKEEP_WEB_FONTS_DIR "/assets/fonts")

# Exceptions are caught (the JSON reader reports bad data with them).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# SDL2_image is built with its own stb decoder for PNG, but its CMake package asks for libpng whenever PNG
# is on; an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)

# Emscripten's C++ library of this version has coroutines only under <experimental/coroutine>; a
# <coroutine> of ours brings them into std.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
