# The browser build, configured with emcmake (Debian's emscripten): the game on the web backend
# as a page in BC_WEB_OUT, and the engine, platform and web backend tests as programs for node.
# Included by the top-level CMakeLists.txt instead of its desktop parts.

set(BC_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "where the page, the program and its assets go")
set(BC_HOST_INCLUDE /usr/include CACHE PATH "the host's headers of pcg-cpp and CLI11")
set(BC_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (googletest)")
set(BC_WEB_FONTS /usr/share/fonts/truetype/dejavu
    CACHE PATH "DejaVu Sans and its bold face (fonts-dejavu-core), served as the page's web fonts")
find_program(BC_NODE node REQUIRED)
set(BC_GAME OFF)  # no desktop backend, and none of the desktop programs

# The compiler knows C++20 coroutines but this standard library has them under experimental.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)

# The engine's tables are worked out at compile time, past clang's default step limit; a timed
# sequence hands over to the next one by a tail call.
add_compile_options(-fconstexpr-steps=50000000 -mtail-call)
add_link_options(-mtail-call)

# pcg-cpp and CLI11 are header-only: a copy of their headers, so that the host's C headers never
# come first.
file(GLOB pcg_headers ${BC_HOST_INCLUDE}/pcg_*.hpp)
if(NOT pcg_headers OR NOT EXISTS ${BC_HOST_INCLUDE}/CLI/CLI.hpp)
  message(FATAL_ERROR "pcg-cpp or CLI11 headers not found in ${BC_HOST_INCLUDE} "
                      "(install libpcg-cpp-dev and libcli11-dev)")
endif()
file(COPY ${pcg_headers} ${BC_HOST_INCLUDE}/CLI DESTINATION ${CMAKE_BINARY_DIR}/host-include)
set(PCG_INCLUDE_DIR ${CMAKE_BINARY_DIR}/host-include)
include_directories(SYSTEM ${PCG_INCLUDE_DIR})

# clang's name for GCC's -Wshadow=local.
get_target_property(warnings bc_warnings INTERFACE_COMPILE_OPTIONS)
list(TRANSFORM warnings REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")
set_target_properties(bc_warnings PROPERTIES INTERFACE_COMPILE_OPTIONS "${warnings}")

# The desktop command line is not built here; its library is declared but left out of "all".
add_library(CLI11::CLI11 INTERFACE IMPORTED)

add_subdirectory(src/base)
add_subdirectory(src/engine)
# The services the browser uses are header-only; the SQLite store stays on the desktop.
add_library(bc_services INTERFACE)
target_include_directories(bc_services INTERFACE ${PROJECT_SOURCE_DIR}/src ${PCG_INCLUDE_DIR})
target_link_libraries(bc_services INTERFACE bc_engine)
add_subdirectory(src/table)
foreach(part core headless sound ads web)
  add_subdirectory(src/platform/${part})
endforeach()
foreach(part texts sound widgets help ads shell)
  add_subdirectory(src/${part})
endforeach()
if(TARGET bc_desktop_options)
  set_target_properties(bc_desktop_options PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

# ---------------------------------------------------------------------------------------------
# The game: bingo-cascade.{js,wasm,data} beside index.html and the font in BC_WEB_OUT.

set(web ${PROJECT_SOURCE_DIR}/web)
add_executable(bingo-cascade ${PROJECT_SOURCE_DIR}/src/shell/WebMain.cpp)
target_link_libraries(bingo-cascade PRIVATE bc_shell bc_platform_web bc_platform_ads bc_warnings)
set_target_properties(bingo-cascade PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BC_WEB_OUT})
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sprites/*
     ${PROJECT_SOURCE_DIR}/assets/sounds/*)
set_property(TARGET bingo-cascade APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/WebHost.js ${web_assets})
target_link_options(bingo-cascade PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_WebPageHidden,_WebTableState
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/WebHost.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.md")
add_custom_command(TARGET bingo-cascade POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${web}/turn-phone.svg
          ${BC_WEB_FONTS}/DejaVuSans.ttf ${BC_WEB_FONTS}/DejaVuSans-Bold.ttf ${BC_WEB_OUT}
  COMMENT "The page, the turn picture and the font")

# ---------------------------------------------------------------------------------------------
# Tests, run by ctest under node.

if(BC_TESTS)
  enable_testing()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${BC_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()

  function(bc_add_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock bc_warnings)
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                        -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    add_test(NAME ${name} COMMAND ${BC_NODE} --no-experimental-fetch $<TARGET_FILE:${name}>)
  endfunction()

  # The engine's tests but the desktop's SQLite store.
  file(GLOB engine_tests ${PROJECT_SOURCE_DIR}/tests/engine/*Test.cpp)
  list(FILTER engine_tests EXCLUDE REGEX "/SavedStateTest\\.cpp$")
  add_subdirectory(tests/support)
  bc_add_test(engine-tests ${engine_tests})
  target_include_directories(engine-tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine-tests PRIVATE bc_engine bc_services bc_allocation_count)
  foreach(part core headless sound ads)
    add_subdirectory(tests/platform/${part})
  endforeach()
  # The web backend's own tests: its store and its pieces that need no browser.
  file(GLOB web_tests CONFIGURE_DEPENDS ${web}/tests/*Test.cpp)
  if(web_tests)
    bc_add_test(web-tests ${web_tests})
    target_link_libraries(web-tests PRIVATE bc_platform_web)
    target_link_options(web-tests PRIVATE --pre-js ${web}/tests/NodeStorage.js
                        -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
  endif()
endif()
