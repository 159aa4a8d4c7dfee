# Shared build helpers. Every module, test program and benchmark goes through these,
# so that warnings, sanitizers and include paths are set in one place.

add_library(breakroom_options INTERFACE)
# Designated initializers that leave fields at their defaults are the intended style.
target_compile_options(breakroom_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_include_directories(breakroom_options INTERFACE ${PROJECT_SOURCE_DIR})
if(BREAKROOM_WERROR)
  target_compile_options(breakroom_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12's optimiser reports overlapping copies inside std::string's own assign and concat
  # ("#" + std::to_string(n)) where there are none; the check is left to other compilers.
  target_compile_options(breakroom_options INTERFACE -Wno-restrict)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  # Release builds compile the debug diagnostics out.
  target_compile_definitions(breakroom_options INTERFACE BREAKROOM_NO_DEBUG_LOG=1)
endif()
if(BREAKROOM_SANITIZE)
  string(REPLACE ";" "," _san "${BREAKROOM_SANITIZE}")
  target_compile_options(breakroom_options INTERFACE -fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(breakroom_options INTERFACE -fsanitize=${_san})
  # The sanitizers' instrumentation makes GCC's flow analysis report variables as maybe used
  # uninitialized where they are not (inside std::variant, for one); the plain builds keep the
  # warning, so nothing real is lost.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(breakroom_options INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so a new module or test area needs no edit to a shared file.
function(breakroom_add_subfolders)
  file(GLOB _children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()

# breakroom_module(<name> SOURCES ... [DEPS ...])
# A static library target breakroom_<name>, with the repository root on the include path.
function(breakroom_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  if(M_SOURCES)
    add_library(breakroom_${name} STATIC ${M_SOURCES})
    target_link_libraries(breakroom_${name} PUBLIC breakroom_options ${M_DEPS})
  else()
    # Header-only for now.
    add_library(breakroom_${name} INTERFACE)
    target_link_libraries(breakroom_${name} INTERFACE breakroom_options ${M_DEPS})
  endif()
endfunction()

# breakroom_test(<name> SOURCES ... [DEPS ...])
# One GoogleTest program per area, registered with ctest.
# The name is the folder's path below tests/ with "_" for "/" (tests/platform/render/gl:
# platform_render_gl, tests/app: app), so the program test_<name> says where its sources are.
function(breakroom_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  file(RELATIVE_PATH _where ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _expected "${_where}")
  if(NOT name STREQUAL _expected)
    message(FATAL_ERROR "the test program of tests/${_where} is named \"${_expected}\", not \"${name}\"")
  endif()
  add_executable(test_${name} ${T_SOURCES})
  target_link_libraries(test_${name} PRIVATE breakroom_options ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY BREAKROOM_TEST_TARGETS test_${name})
endfunction()

# breakroom_bench(<name> SOURCES ... [DEPS ...])
function(breakroom_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE breakroom_options ${B_DEPS} benchmark::benchmark)
  # All benchmark programs side by side, where `make bench` runs them.
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
