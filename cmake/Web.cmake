# The game for a phone's browser (Emscripten): lettergrove.js and lettergrove.wasm. The page,
# the data's packs and the service worker are laid out around them by web/pack.mjs, from the
# data the native build's tools make (./build.sh web does both).

add_executable(lettergrove shell/main.cpp)
set_target_properties(lettergrove PROPERTIES SUFFIX ".js")
target_link_libraries(lettergrove PRIVATE lg_shell lg_engine_sdl)
target_link_options(lettergrove PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # The renderer uses no WebGL extension: asking the browser for every one it has costs a phone
  # about a tenth of a second at the start.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # Named in a file: their names start with $, which no command line keeps whole.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/web/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency"
  "-sEXPORTED_FUNCTIONS=_main,_lettergrove_state,_lettergrove_where,_lettergrove_back,_lettergrove_sound_paused,_lettergrove_pause")
set_property(TARGET lettergrove APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/browser.pre.js)
