# Each layer exposes exactly one include root holding only its own folder, so a target can
# include only the layers it links: the engine root holds "engine/", the platform root holds
# "platform/". The engine target sees no game or platform header.
function(roadblitz_layer_root layer out_var)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${layer}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${layer}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  set(${out_var} "${root}" PARENT_SCOPE)
endfunction()

# An include root for one layer of the game: links to the given paths under src/game (folders or
# single headers), so that code compiled against it finds those headers of the game and no others.
function(roadblitz_game_root name out_var)
  set(root "${CMAKE_BINARY_DIR}/include-roots/game-${name}")
  foreach(rel ${ARGN})
    get_filename_component(parent "${root}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT IS_SYMLINK "${root}/${rel}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/game/${rel}" "${root}/${rel}" SYMBOLIC)
    endif()
  endforeach()
  set(${out_var} "${root}" PARENT_SCOPE)
endfunction()
