# One static library per source folder, whose headers only the libraries that name it as a
# dependency can include. No target gets the repository root as an include path: each library
# gets an include root of its own in the build tree holding just its folder, so `#include
# "board/Tile.h"` compiles only where board is an allowed dependency, and a wrong-way include
# fails the build.
#
#   lg_library(lg_board FOLDER board PUBLIC lg_formats lg_engine_core PRIVATE lg_engine_runtime)
function(lg_library target)
  cmake_parse_arguments(ARG "" "FOLDER" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources})
  lg_include_root(${target} ${ARG_FOLDER})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# Gives a target an include root that holds only FOLDER (a link to it), at the path FOLDER.
function(lg_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
