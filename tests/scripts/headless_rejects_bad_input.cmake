# The headless runner refuses a malformed key script or bad arguments: exit
# code 2, a message on stderr, nothing run and no output written.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_refused name)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 20
                  RESULT_VARIABLE code ERROR_VARIABLE error OUTPUT_QUIET)
  if(NOT code EQUAL 2)
    message(FATAL_ERROR "${name}: exit code ${code}, expected 2")
  endif()
  if(error STREQUAL "")
    message(FATAL_ERROR "${name}: no message on stderr")
  endif()
  if(EXISTS ${WORK_DIR}/out)
    message(FATAL_ERROR "${name}: wrote ${WORK_DIR}/out although nothing should run")
  endif()
endfunction()

file(WRITE ${WORK_DIR}/malformed.keys " <down><enter><bogus>")
expect_refused("malformed name" ${HEADLESS} --out out --keys malformed.keys)
file(WRITE ${WORK_DIR}/unclosed.keys " <down")
expect_refused("unclosed name" ${HEADLESS} --out out --keys unclosed.keys)
expect_refused("missing keys file" ${HEADLESS} --out out --keys none.keys)
expect_refused("no --out" ${HEADLESS} --keys malformed.keys)
expect_refused("--out without a folder" ${HEADLESS} --out)
expect_refused("unknown option" ${HEADLESS} --out out --fast)
