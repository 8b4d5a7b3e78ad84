# cmake -DCLI=<solvane-cli> -DGENERATOR=<solvane-gen> -DPYTHON=<python3> -DSEED=<n> -DSIZE_MB=<size> -DNAME=<name>
#       -DOUT=<folder> -P convert_generated.cmake
#
# Writes a generated Tango schematic and PCB of about SIZE_MB megabytes each
# (bench/tango_generator.h) into OUT/tango/NAME.s01 and NAME.pcb, and converts
# the pair with --kicad-project into a fresh folder OUT, with the clock and
# locale of the example tests, for the KiCad checks to open.
#
# The generated board spans 2.54 m from its corner, beyond the 2.1 m KiCad's
# 32-bit nanometres reach; its Board record is moved and halved, as the board
# tests do, so that every item lands within KiCad's range.
cmake_minimum_required(VERSION 3.22)

foreach(variable CLI GENERATOR PYTHON SEED SIZE_MB NAME OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "convert_generated.cmake: -D${variable}=... is missing")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/tango")
set(schematic "${OUT}/tango/${NAME}.s01")
set(pcb "${OUT}/tango/${NAME}.pcb")
foreach(kind IN ITEMS schematic pcb)
  execute_process(COMMAND "${GENERATOR}" ${kind} ${SEED} ${SIZE_MB} "${${kind}}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "solvane-gen ${kind} ${SEED} ${SIZE_MB} failed (${result})")
  endif()
endforeach()

# As bytes: the file is CR LF Windows-1252 text, which file(READ) would not keep.
execute_process(
  COMMAND "${PYTHON}" -c [=[
import sys
path = sys.argv[1]
text = open(path, "rb").read()
old, new = b"\r\nBoard 0 0 100000 80000\r\n", b"\r\nBoard 50000 0 100000 40000\r\n"
if text.count(old) != 1:
    sys.exit("%s has no one 'Board 0 0 100000 80000' record to move into KiCad's range" % path)
open(path, "wb").write(text.replace(old, new))
]=] "${pcb}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the board of ${pcb} was not moved (${result})")
endif()

# 7 Dec 2026 14:30:15 UTC, as in the example tests.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1796653815 LC_ALL=C
          "${CLI}" --schematic "${schematic}" --pcb "${pcb}" --kicad-project --output-dir "${OUT}" --quiet
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "solvane-cli on the generated ${NAME} failed (${result})")
endif()
message(STATUS "generated design ${NAME} (seed ${SEED}, ${SIZE_MB} MB) converted into ${OUT}")
