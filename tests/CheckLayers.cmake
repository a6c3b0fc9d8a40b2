# The layer rules the build cannot enforce by itself. Each layer of the game and the engine is its
# own target compiled against an include root that holds only the headers it may use
# (cmake/Layers.cmake, src/CMakeLists.txt), so a source file including a higher or sibling layer
# does not compile. What that leaves open is checked here:
#
#   everywhere in src          no "../": a relative include goes around the include roots
#   game                       nothing of the system's windowing, GL or sound (their headers sit
#                              in the compiler's own search path)
#   the headers of a layer     the rules of their layer: a header that no source of its own layer
#                              includes is compiled only by the layers above it
#     .../CoreLayer            nothing of InfraStructureLayer, ServiceLayer, TopLayer or Global/
#     .../InfraStructureLayer  nothing of ServiceLayer, TopLayer or Global/
#     .../ServiceLayer         nothing of TopLayer or InfraStructureLayer
#     .../TopLayer             nothing of ServiceLayer or InfraStructureLayer
#     Global/                  nothing of InfraStructureLayer
#   root headers of Structure/ the core's rules: every layer sees them (the composition's .cpp
#                              files at the root are the only game code that sees every layer)
#   tests (with TESTS set)     no "../" into a sibling test folder: shared helpers live in a
#                              support library
set(bad "")
function(check_files files pattern)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^#include")
    foreach(l ${lines})
      if(l MATCHES "${pattern}")
        list(APPEND bad "${f}: ${l}")
      endif()
    endforeach()
  endforeach()
  set(bad "${bad}" PARENT_SCOPE)
endfunction()
function(check_includes glob pattern)
  file(GLOB_RECURSE files ${glob}/*.h ${glob}/*.cpp)
  check_files("${files}" "${pattern}")
  set(bad "${bad}" PARENT_SCOPE)
endfunction()
function(check_headers glob pattern)
  file(GLOB_RECURSE files ${glob}/*.h)
  check_files("${files}" "${pattern}")
  set(bad "${bad}" PARENT_SCOPE)
endfunction()

set(above_core "Structure/InfraStructureLayer/|Structure/ServiceLayer/|Structure/TopLayer/|\"Global/")
check_includes(${SRC} "\\.\\./")
check_includes(${SRC}/game "SDL|GL/|AL/")
check_headers(${SRC}/game/Structure/CoreLayer "${above_core}")
check_headers(${SRC}/game/Structure/InfraStructureLayer "Structure/ServiceLayer/|Structure/TopLayer/|\"Global/")
check_headers(${SRC}/game/Structure/ServiceLayer "Structure/TopLayer/|Structure/InfraStructureLayer/")
check_headers(${SRC}/game/Structure/TopLayer "Structure/ServiceLayer/|Structure/InfraStructureLayer/")
check_headers(${SRC}/game/Global "Structure/InfraStructureLayer/")
file(GLOB root_headers ${SRC}/game/Structure/*.h)
check_files("${root_headers}" "${above_core}")
if(TESTS)
  check_includes(${TESTS} "#include \"\\.\\./")
endif()

if(bad)
  list(JOIN bad "\n" msg)
  message(FATAL_ERROR "layer rule broken:\n${msg}")
endif()
