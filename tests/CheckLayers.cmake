# Fails when a file of a lower layer includes a header of a higher or sibling layer.
#
#   engine                     nothing of the game or the platform
#   game                       nothing of the platform or the system's windowing, GL or sound
#   game/Structure/CoreLayer   nothing of InfraStructureLayer, ServiceLayer, TopLayer or Global/
#   .../InfraStructureLayer    nothing of ServiceLayer, TopLayer or Global/
#   .../ServiceLayer           nothing of TopLayer
#   tests (with TESTS set)     no "../" into a sibling test folder: shared helpers live in a
#                              support library
set(bad "")
function(check_includes glob pattern)
  file(GLOB_RECURSE files ${glob}/*.h ${glob}/*.cpp)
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

check_includes(${SRC}/engine "platform/|Structure/|game/|\\.\\./")
check_includes(${SRC}/game "platform/|SDL|GL/|AL/")
check_includes(${SRC}/game/Structure/CoreLayer
               "Structure/InfraStructureLayer/|Structure/ServiceLayer/|Structure/TopLayer/|\"Global/|\\.\\./")
check_includes(${SRC}/game/Structure/InfraStructureLayer
               "Structure/ServiceLayer/|Structure/TopLayer/|\"Global/|\\.\\./")
check_includes(${SRC}/game/Structure/ServiceLayer "Structure/TopLayer/|\\.\\./")
if(TESTS)
  check_includes(${TESTS} "#include \"\\.\\./")
endif()

if(bad)
  list(JOIN bad "\n" msg)
  message(FATAL_ERROR "layer rule broken:\n${msg}")
endif()
