# Headers that belong to one layer. SDL's and Box2D's headers live in the system
# include folder, where any source file could reach them whatever a target links.
# A guard is a folder of headers with the same names that stop the compile with
# a message; a target compiled with the guard first on its include path cannot
# include the real ones, directly or through another header.

# The names a source file may use to reach SDL: <SDL.h> and <SDL2/SDL.h> alike,
# for SDL and its companions (image, text, mixer).
function(game_sdl_header_names out)
  set(names "")
  foreach(dir ${SDL2_INCLUDE_DIRS})
    get_filename_component(leaf ${dir} NAME)
    if(leaf STREQUAL "SDL2")
      file(GLOB headers RELATIVE ${dir} ${dir}/*.h)
      foreach(header ${headers})
        list(APPEND names ${header} SDL2/${header})
      endforeach()
    endif()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "SDL's header folder was not found among ${SDL2_INCLUDE_DIRS}")
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The names under <box2d/...>.
function(game_box2d_header_names out)
  get_target_property(dirs box2d::box2d INTERFACE_INCLUDE_DIRECTORIES)
  set(names "")
  foreach(dir ${dirs})
    file(GLOB headers RELATIVE ${dir} ${dir}/box2d/*.h)
    list(APPEND names ${headers})
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "Box2D's header folder was not found among ${dirs}")
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Writes the guard folder `name`: each header stops the compile, naming the layer
# the library belongs to. Unchanged guards are not rewritten, so nothing rebuilds.
function(game_layer_guard name library owner)
  set(dir ${CMAKE_BINARY_DIR}/layer-guard/${name})
  foreach(header ${ARGN})
    file(CONFIGURE OUTPUT ${dir}/${header}
      CONTENT "#error \"<${header}>: ${library} belongs to ${owner}/ alone; ask that layer for what you need\"\n")
  endforeach()
  set(GAME_GUARD_${name} ${dir} PARENT_SCOPE)
endfunction()
