# cmake -DPROGRAM=path -DARGS=a|b -DOUTPUT=file -P command_output.cmake
#
# Writes what PROGRAM prints for the arguments ARGS (separated by |) into
# OUTPUT; fails when it does not end with exit code 0.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} ended with ${code}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
