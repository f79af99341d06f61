# The windowed program in a real X window (real_window.sh under a private Xvfb).
cmake_minimum_required(VERSION 3.25)
if(NOT WINDOWED)
  message(FATAL_ERROR "the windowed program was not built (FIAB_BUILD_SDL is off)")
endif()
execute_process(COMMAND bash ${SOURCE_DIR}/tools/with_xvfb.sh
                        bash ${CMAKE_CURRENT_LIST_DIR}/real_window.sh ${WINDOWED} ${WORK_DIR}
                TIMEOUT 50 RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "real window test failed (${code})")
endif()
