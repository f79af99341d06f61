# The companion's bash completion, loaded into bash from
# `fiabilitate-cli --completion bash`, completes commands, options, the
# values of a choice and file names (cli_completion.sh).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_completion.sh ${CLI} ${WORK_DIR}
                TIMEOUT 50 RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "bash completion test failed (${code})")
endif()
