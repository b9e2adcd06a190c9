# Draws the contact sheet once into a fresh temporary folder: it fails when a picture the game
# loads by name is missing or is a file the loader refuses.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR folder STREQUAL "")
  message(FATAL_ERROR "no temporary folder")
endif()
execute_process(COMMAND ${SHEET} --out ${folder}/sheet --scales 0.5 RESULT_VARIABLE status)
set(written FALSE)
if(EXISTS ${folder}/sheet-0.5x.png)
  set(written TRUE)
endif()
file(REMOVE_RECURSE ${folder})
if(NOT status EQUAL 0 OR NOT written)
  message(FATAL_ERROR "sprite-sheet exited with ${status}; sheet written: ${written}")
endif()
