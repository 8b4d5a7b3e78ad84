# cmake -DCLI=<solvane-cli> -DSOURCE_DIR=<repository root> -DEXAMPLE=<name> -DOUT=<folder>
#       [-DEXTRA=<option>,<option>...] -P convert_example.cmake
#
# Converts examples/<name> with the arguments of its `arguments` file (one a
# line, paths relative to the repository root) and the options of EXTRA that
# the file does not already give (such as --kicad-project, --per-instance)
# into a fresh folder OUT, with the clock and locale of the example tests,
# for the KiCad checks to open.
cmake_minimum_required(VERSION 3.22)

foreach(variable CLI SOURCE_DIR EXAMPLE OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "convert_example.cmake: -D${variable}=... is missing")
  endif()
endforeach()

file(STRINGS "${SOURCE_DIR}/examples/${EXAMPLE}/arguments" arguments)
list(FILTER arguments EXCLUDE REGEX "^$")
if(DEFINED EXTRA)
  string(REPLACE "," ";" extra "${EXTRA}")
  foreach(option IN LISTS extra)
    if(NOT option IN_LIST arguments)
      list(APPEND arguments "${option}")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# 7 Dec 2026 14:30:15 UTC, as in the example tests.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1796653815 LC_ALL=C
          "${CLI}" ${arguments} --output-dir "${OUT}" --quiet
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "solvane-cli ${arguments} failed (${result})")
endif()
message(STATUS "examples/${EXAMPLE} converted into ${OUT}")
