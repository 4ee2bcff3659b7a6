# The game for a phone's browser (Emscripten): build-web/lettergrove.js and .wasm, the game's
# data packed beside them in lettergrove.data, and the page, index.html. The data is made by
# the native build's tools (./build.sh web builds both); this build only packs it.
set(LETTERGROVE_WEB_DATA "" CACHE PATH "The game's data as the native build makes it, less what only the tools read")
if(NOT LETTERGROVE_WEB_DATA)
  message(FATAL_ERROR "Set LETTERGROVE_WEB_DATA to the built game data (./build.sh web does)")
endif()

add_executable(lettergrove shell/main.cpp)
set_target_properties(lettergrove PROPERTIES SUFFIX ".js")
target_link_libraries(lettergrove PRIVATE lg_shell lg_engine_sdl)
target_link_options(lettergrove PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Named in a file: their names start with $, which no command line keeps whole.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/web/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS"
  "-sEXPORTED_FUNCTIONS=_main,_lettergrove_state,_lettergrove_where,_lettergrove_back,_lettergrove_sound_paused"
  "SHELL:--preload-file ${LETTERGROVE_WEB_DATA}@/data")
set_property(TARGET lettergrove APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/browser.pre.js)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
