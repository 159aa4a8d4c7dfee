# The game in a browser page: build/web/ holds index.html, breakroom.js, breakroom.wasm and
# breakroom.data (the content folder, preloaded into the page's file system at /content).
add_executable(breakroom ${CMAKE_CURRENT_SOURCE_DIR}/WebMain.cpp)
target_compile_definitions(breakroom PRIVATE BREAKROOM_VERSION="${PROJECT_VERSION}")
target_link_libraries(breakroom PRIVATE breakroom_app)
set_target_properties(breakroom PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} SUFFIX ".js")
target_link_options(breakroom PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lidbfs.js
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  "--exclude-file=*.md")
# The content is packed at link time: a change to it links again.
file(GLOB_RECURSE _content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET breakroom APPEND PROPERTY LINK_DEPENDS ${_content} ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js)
# The page itself.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)
