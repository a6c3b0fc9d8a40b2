# Warnings are errors for our own targets; third-party headers come in as SYSTEM.
function(roadblitz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  # GCC 12's -Wrestrict reports impossible overlaps inside std::string once -O3 inlines it
  # (a known false positive of that release); it stays a warning, not an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()
