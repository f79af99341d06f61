# cmake --install puts the programs, the documents and sample lots, the
# companion's manual page and its bash completion under a prefix; the
# installed program started in an empty directory shows the installed
# documents, and the completion installed completes.
cmake_minimum_required(VERSION 3.25)
get_filename_component(build_dir ${CLI} DIRECTORY)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/empty ${WORK_DIR}/with_documents)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${build_dir} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install ended with ${code}")
endif()

set(installed bin/fiabilitate-headless bin/fiabilitate-cli share/man/man1/fiabilitate-cli.1
    share/bash-completion/completions/fiabilitate-cli)
foreach(name teod.txt helpd.txt LOTP LOTI LOTW1 LOTW2)
  list(APPEND installed share/fiabilitate/${name})
endforeach()
if(WINDOWED)
  list(APPEND installed bin/fiabilitate)
endif()
foreach(file ${installed})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()

# The manual page is what the installed companion prints, and roff reads it
# without a warning.
execute_process(COMMAND ${prefix}/bin/fiabilitate-cli --man OUTPUT_VARIABLE printed)
file(READ ${prefix}/share/man/man1/fiabilitate-cli.1 page)
if(NOT page STREQUAL printed OR NOT page MATCHES "^\\.TH FIABILITATE")
  message(FATAL_ERROR "the installed manual page is not the companion's --man")
endif()
find_program(groff groff)
if(groff)
  execute_process(COMMAND ${groff} -man -Tutf8 -ww -z ${prefix}/share/man/man1/fiabilitate-cli.1
                  ERROR_VARIABLE warnings)
  if(warnings)
    message(FATAL_ERROR "groff on the manual page: ${warnings}")
  endif()
endif()

execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_completion.sh
                        ${prefix}/bin/fiabilitate-cli ${WORK_DIR}/empty
                        ${prefix}/share/bash-completion/completions/fiabilitate-cli
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed bash completion failed (${code})")
endif()
file(REMOVE ${WORK_DIR}/empty/data.csv ${WORK_DIR}/empty/LOTW1)

# The first document, opened from the title, by the installed program in an
# empty directory, by it beside its own copy of the document, and by the
# program of the build tree, which has no installed documents to find.
file(WRITE ${WORK_DIR}/open.keys " <up><enter>")
file(COPY ${SOURCE_DIR}/workspace/teod.txt DESTINATION ${WORK_DIR}/with_documents)
function(picture_of_document program directory out)
  execute_process(COMMAND ${program} --out ${WORK_DIR}/${out} --keys ${WORK_DIR}/open.keys
                  WORKING_DIRECTORY ${WORK_DIR}/${directory} RESULT_VARIABLE code)
  if(NOT code EQUAL 3)
    message(FATAL_ERROR "${program} in ${directory} ended with ${code}")
  endif()
  file(SHA256 ${WORK_DIR}/${out}/graphics.pgm hash)
  set(${out} ${hash} PARENT_SCOPE)
endfunction()
picture_of_document(${prefix}/bin/fiabilitate-headless empty installed)
picture_of_document(${prefix}/bin/fiabilitate-headless with_documents beside)
picture_of_document(${HEADLESS} empty build_tree)
if(NOT installed STREQUAL beside)
  message(FATAL_ERROR "started in an empty directory, the installed program did not show teod.txt")
endif()
if(installed STREQUAL build_tree)
  message(FATAL_ERROR "the document's page and the missing document's page are the same picture")
endif()
file(GLOB left ${WORK_DIR}/empty/*)
if(left)
  message(FATAL_ERROR "the program left ${left} in its directory")
endif()
