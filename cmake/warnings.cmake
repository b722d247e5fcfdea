# Warning flags for every target built from our sources: the app, tools, tests, fuzzers and
# benchmarks. They stop the build only with ORVANE_WERROR, which CI and the developer presets
# turn on; the build scripts/start.sh makes for a user leaves it off, so a newer compiler's new
# warning cannot stop a first start.
option(ORVANE_WERROR "Treat compiler warnings as errors" OFF)

function(orvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports overlaps inside std::string's own concatenation that cannot happen.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
