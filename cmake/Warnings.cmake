# Warnings are errors for our own targets; third-party headers come in as SYSTEM.
function(roadblitz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
