# The build types beside CMake's own. RelWithDebInfo is the default and what
# ships.
#
# Checked: the invariant checks of the containers and the view compiled in
# (LUMORA_INVARIANT, base/invariant.h) and the standard library's own checks
# of indices and iterators (_GLIBCXX_ASSERTIONS), unoptimised: at -O2 a read
# through a dangling pointer into a moved string still met the old text, and
# the model test of the document passed; at -O0 it failed at its step 2052.
# scripts/build makes such a tree in build/checked for the model-based tests
# alone, which take 1 to 4 s each there. Plain variables, not cache entries: project()
# has already put an empty cache entry for the flags of an unknown type, which
# a cache default here would not replace.
set(lumora_checked_flags "-O0 -g -DLUMORA_CHECKED -D_GLIBCXX_ASSERTIONS")
set(CMAKE_C_FLAGS_CHECKED "${lumora_checked_flags}")
set(CMAKE_CXX_FLAGS_CHECKED "${lumora_checked_flags}")

set(lumora_build_types Debug Release RelWithDebInfo MinSizeRel Checked)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
set_property(CACHE CMAKE_BUILD_TYPE PROPERTY STRINGS ${lumora_build_types})
if(NOT CMAKE_BUILD_TYPE IN_LIST lumora_build_types)
  message(FATAL_ERROR "Unknown build type ${CMAKE_BUILD_TYPE}: one of ${lumora_build_types}")
endif()
