# Builds the probe TARGET in BUILD_DIR and passes only when the build fails
# because HEADER cannot be found: any other outcome is a hole in the layering
# or a broken probe.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} built: ${HEADER} is reachable")
endif()
string(REGEX MATCH "${HEADER}[^\n]*(No such file|not found)" missing "${output}")
if(NOT missing)
  message(FATAL_ERROR "${TARGET} failed for another reason than ${HEADER}:\n${output}")
endif()
