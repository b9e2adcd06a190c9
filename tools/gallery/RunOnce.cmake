# Runs the gallery once into a fresh temporary folder and checks that it wrote a PNG.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR folder STREQUAL "")
  message(FATAL_ERROR "no temporary folder")
endif()
execute_process(COMMAND ${GALLERY} --out ${folder}/gallery.png --size 1280x720
                RESULT_VARIABLE status)
set(written FALSE)
if(EXISTS ${folder}/gallery.png)
  file(READ ${folder}/gallery.png signature LIMIT 8 HEX)
  if(signature STREQUAL "89504e470d0a1a0a")
    set(written TRUE)
  endif()
endif()
file(REMOVE_RECURSE ${folder})
if(NOT status EQUAL 0 OR NOT written)
  message(FATAL_ERROR "gallery exited with ${status}; PNG written: ${written}")
endif()
