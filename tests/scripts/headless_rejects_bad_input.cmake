# The headless runner refuses a malformed key script or bad arguments: exit
# code 2, a message on stderr, nothing run and no output written.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Runs the command with standard input from INPUT (a file, or empty for none).
function(expect_refused_with_input name input)
  if(input)
    set(input_option INPUT_FILE ${input})
  endif()
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 20 ${input_option}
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

function(expect_refused name)
  expect_refused_with_input(${name} "" ${ARGN})
endfunction()

file(WRITE ${WORK_DIR}/malformed.keys " <down><enter><bogus>")
expect_refused("malformed name" ${HEADLESS} --out out --keys malformed.keys)
file(WRITE ${WORK_DIR}/unclosed.keys " <down")
expect_refused("unclosed name" ${HEADLESS} --out out --keys unclosed.keys)
expect_refused("missing keys file" ${HEADLESS} --out out --keys none.keys)
expect_refused("no --out" ${HEADLESS} --keys malformed.keys)
expect_refused("--out without a folder" ${HEADLESS} --out)
expect_refused("unknown option" ${HEADLESS} --out out --fast)

# A key script longer than 1048576 bytes is refused, and an endless one is
# not read into memory, from a file or from standard input.
string(REPEAT "\n" 1048564 line_ends)
file(WRITE ${WORK_DIR}/too_long.keys " <esc><enter>${line_ends}")
expect_refused("key script one byte too long" ${HEADLESS} --out out --keys too_long.keys)
expect_refused("endless key file" ${HEADLESS} --out out --keys /dev/zero)
expect_refused_with_input("endless standard input" /dev/zero ${HEADLESS} --out out)
file(MAKE_DIRECTORY ${WORK_DIR}/folder.keys)
expect_refused("a folder as key file" ${HEADLESS} --out out --keys folder.keys)
