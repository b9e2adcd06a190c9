# The browser build's set-up, on emscripten's toolchain (Debian's emscripten; the `web` preset):
# what its compiler and standard library need, and copies of the host's header-only libraries.
# The folders themselves are the desktop's, each leaving out what the browser has no use for.

set(BC_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "where the page, the program and its assets go")
set(BC_HOST_INCLUDE /usr/include CACHE PATH "the host's headers of pcg-cpp")
set(BC_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (googletest)")
set(BC_WEB_FONTS /usr/share/fonts/truetype/dejavu
    CACHE PATH "DejaVu Sans and its bold face (fonts-dejavu-core), cut down into the page's web fonts")
find_program(BC_NODE node REQUIRED)
set(BC_GAME OFF)  # no desktop backend, and none of the desktop programs

# The compiler knows C++20 coroutines but this standard library has them under experimental.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)

# The engine's tables are worked out at compile time, past clang's default step limit; a timed
# sequence hands over to the next one by a tail call.
add_compile_options(-fconstexpr-steps=50000000 -mtail-call)
add_link_options(-mtail-call)

# pcg-cpp is header-only: a copy of its headers, so that the host's C headers never come first.
file(GLOB pcg_headers ${BC_HOST_INCLUDE}/pcg_*.hpp)
if(NOT pcg_headers)
  message(FATAL_ERROR "pcg-cpp headers not found in ${BC_HOST_INCLUDE} (install libpcg-cpp-dev)")
endif()
file(COPY ${pcg_headers} DESTINATION ${CMAKE_BINARY_DIR}/host-include)
set(PCG_INCLUDE_DIR ${CMAKE_BINARY_DIR}/host-include)
include_directories(SYSTEM ${PCG_INCLUDE_DIR})

# clang's name for GCC's -Wshadow=local.
get_target_property(warnings bc_warnings INTERFACE_COMPILE_OPTIONS)
list(TRANSFORM warnings REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")
set_target_properties(bc_warnings PROPERTIES INTERFACE_COMPILE_OPTIONS "${warnings}")

# GoogleTest from its sources, for the tests that run under node.
if(BC_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${BC_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endif()
