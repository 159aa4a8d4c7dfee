# The browser build (emscripten): the third-party libraries as WebAssembly, under the same
# target names the modules link on the machine build, so the modules' CMakeLists stay the same
# but for their pkg-config look-ups.
#
# - header libraries (fmt, nlohmann-json, CLI11, stb) from Debian's -dev packages, seen through
#   a folder of links that holds only them (the machine's /usr/include must not shadow the
#   emscripten system headers);
# - Bullet, Box2D and SQLite compiled here from Debian's source packages, which
#   tools/web-sources fetches into BREAKROOM_WEB_DEPS;
# - no ICU (its data alone is larger than the whole game): platform/culture has a built-in table;
# - OpenGL ES 3.0 is emscripten's WebGL 2; no SDL2, no EGL (platform/host has the web canvas).

set(_web_deps_default "${PROJECT_SOURCE_DIR}/build/web-deps")
if(DEFINED ENV{BREAKROOM_WEB_DEPS})
  set(_web_deps_default "$ENV{BREAKROOM_WEB_DEPS}")
endif()
set(BREAKROOM_WEB_DEPS "${_web_deps_default}" CACHE PATH
    "Where tools/web-sources put the Debian source packages of the browser build")
foreach(_p bullet box2d sqlite3)
  if(NOT EXISTS "${BREAKROOM_WEB_DEPS}/${_p}.stamp")
    message(FATAL_ERROR "the browser build needs the source of ${_p} in ${BREAKROOM_WEB_DEPS}: run tools/install-deps web")
  endif()
endforeach()

# The header libraries, each by a link to its Debian folder.
set(_web_include "${PROJECT_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_web_include}")
foreach(_h fmt nlohmann CLI)
  if(NOT EXISTS "/usr/include/${_h}")
    message(FATAL_ERROR "the browser build needs /usr/include/${_h}: run tools/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${_h}" "${_web_include}/${_h}" SYMBOLIC)
endforeach()
# What this emscripten's C++ library lacks of C++20: the coroutine names outside
# std::experimental, std::bit_cast, floating-point from_chars and to_chars.
target_include_directories(breakroom_options SYSTEM INTERFACE
  "${PROJECT_SOURCE_DIR}/cmake/web/include" "${_web_include}")
target_compile_options(breakroom_options INTERFACE -Wno-deprecated-experimental-coroutine)
# Coroutines hand over to each other with tail calls (in every current browser).
target_compile_options(breakroom_options INTERFACE -mtail-call)
target_link_options(breakroom_options INTERFACE -mtail-call)

add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set(STB_INCLUDE_DIRS /usr/include/stb)
add_library(PkgConfig::BREAKROOM_STB INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BREAKROOM_STB SYSTEM INTERFACE /usr/include/stb)

add_library(PkgConfig::BREAKROOM_GL INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::BREAKROOM_GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The third-party sources are not ours: no warnings of ours for them.
function(_breakroom_web_library name)
  cmake_parse_arguments(L "" "" "SOURCES;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} SYSTEM PUBLIC ${L_INCLUDES})
  target_compile_definitions(${name} PRIVATE ${L_DEFINES})
  target_compile_options(${name} PRIVATE -w -O2)
endfunction()

# SQLite: one thread, no extension loading; the rollback journal (the write-ahead log needs
# shared memory the browser's file system does not have).
_breakroom_web_library(breakroom_web_sqlite
  SOURCES "${BREAKROOM_WEB_DEPS}/sqlite3/sqlite3.c"
  INCLUDES "${BREAKROOM_WEB_DEPS}/sqlite3"
  DEFINES SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION=1 SQLITE_OMIT_WAL=1
          SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
add_library(SQLite::SQLite3 ALIAS breakroom_web_sqlite)

file(GLOB_RECURSE _box2d_sources "${BREAKROOM_WEB_DEPS}/box2d/src/*.cpp")
_breakroom_web_library(breakroom_web_box2d
  SOURCES ${_box2d_sources}
  INCLUDES "${BREAKROOM_WEB_DEPS}/box2d/include" "${BREAKROOM_WEB_DEPS}/box2d/src")
add_library(PkgConfig::BOX2D INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BOX2D INTERFACE breakroom_web_box2d)

# Bullet's own one-file-per-library sources: collision, dynamics and its maths.
set(_bullet "${BREAKROOM_WEB_DEPS}/bullet/src")
_breakroom_web_library(breakroom_web_bullet
  SOURCES "${_bullet}/btBulletCollisionAll.cpp" "${_bullet}/btBulletDynamicsAll.cpp"
          "${_bullet}/btLinearMathAll.cpp"
  INCLUDES "${_bullet}")
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE breakroom_web_bullet)
