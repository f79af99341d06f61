# The companion's output files under hostile conditions (cli_writes.sh):
# inputs that are named pipes, a closed or full standard output, the umask
# and a replaced file's mode, a file-size limit, replacements of things that
# are not ordinary files.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_writes.sh ${CLI} ${WORK_DIR}
                TIMEOUT 50 RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cli_writes.sh failed (${code})")
endif()
