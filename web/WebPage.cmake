# The page around the browser build's program: index.html and its pictures, DejaVu Sans cut down
# to the characters the game writes (WOFF2), the web app manifest and its icons, the service
# worker with the list of the game's files, and a gzipped copy of each file that compresses.
# bc_web_page(target out_dir) does it after each link of target, whose program lands in out_dir.

# BC_WEB_FONTS: where DejaVu Sans and its bold face are (fonts-dejavu-core).
find_program(BC_PYFTSUBSET pyftsubset)
find_program(BC_PYTHON NAMES python3 python)
if(NOT BC_PYFTSUBSET OR NOT BC_PYTHON)
  message(FATAL_ERROR "pyftsubset or python3 not found (install fonttools and python3-brotli)")
endif()
set(BC_WEB_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(bc_web_page target out_dir)
  set(web ${BC_WEB_PAGE_DIR})
  set(root ${web}/..)
  # The characters beyond ASCII the game writes stand in its sources' string literals.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${root}/src/*.cpp ${root}/src/*.h)
  set(fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/web-fonts)
  set(fonts ${fonts_dir}/DejaVuSans.woff2 ${fonts_dir}/DejaVuSans-Bold.woff2)
  add_custom_command(OUTPUT ${fonts}
    COMMAND ${root}/scripts/subset-fonts ${BC_WEB_FONTS} ${fonts_dir} ${text_sources}
    DEPENDS ${root}/scripts/subset-fonts ${text_sources}
    COMMENT "The web fonts: DejaVu Sans cut down to the game's characters" VERBATIM)
  add_custom_target(${target}-fonts DEPENDS ${fonts})
  add_dependencies(${target} ${target}-fonts)

  set(page ${web}/index.html ${web}/turn-phone.svg ${web}/manifest.webmanifest)
  set(icons ${web}/icons/icon-192.png ${web}/icons/icon-512.png)
  set(cached index.html turn-phone.svg manifest.webmanifest DejaVuSans.woff2 DejaVuSans-Bold.woff2
      bingo-cascade.js bingo-cascade.wasm bingo-cascade.data)
  # The program relinks when a page file changes, so that this step runs again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page} ${icons}
               ${web}/service-worker.js ${web}/pack-site.py ${fonts})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${icons} ${fonts} ${out_dir}
    COMMAND ${BC_PYTHON} ${web}/pack-site.py ${out_dir} ${web}/service-worker.js ${cached}
    COMMENT "The page, its fonts, manifest and service worker, compressed" VERBATIM)
endfunction()
