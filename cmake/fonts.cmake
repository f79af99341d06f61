# The program carries its fonts inside: at build time two scripts turn the
# Debian font files into C++ tables in the build tree, and FIAB_FONT_SOURCES
# lists them for the platform library. A font is regenerated when its file or
# its script changes.

set(FIAB_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Folder of the Hershey .jhf fonts")
set(FIAB_CONSOLE_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")
set(FIAB_FONT_OUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/fonts)
# Ninja makes the folder of an output itself; the Makefile generators do not.
file(MAKE_DIRECTORY ${FIAB_FONT_OUT_DIR})

function(fiab_require_font_file path package)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "Font file ${path} is missing: install the Debian package ${package}.")
  endif()
endfunction()

fiab_require_font_file(${FIAB_HERSHEY_DIR}/rowmans.jhf hershey-fonts-data)
fiab_require_font_file(${FIAB_HERSHEY_DIR}/rowmant.jhf hershey-fonts-data)
fiab_require_font_file(${FIAB_CONSOLE_FONT_DIR}/Lat15-VGA8.psf.gz console-setup-linux)
fiab_require_font_file(${FIAB_CONSOLE_FONT_DIR}/Lat15-VGA16.psf.gz console-setup-linux)
find_program(FIAB_GZIP gzip REQUIRED)

# Adds the command that writes `output` from `input` with `script`; the rest
# of the arguments are -D definitions for the script.
function(fiab_generate_font output script input)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} ${ARGN} -P ${script}
    DEPENDS ${input} ${script}
    COMMENT "Generating font table ${output}"
    VERBATIM)
endfunction()

set(hershey_script ${CMAKE_CURRENT_LIST_DIR}/hershey_font_to_cpp.cmake)
set(psf_script ${CMAKE_CURRENT_LIST_DIR}/psf_font_to_cpp.cmake)

fiab_generate_font(${FIAB_FONT_OUT_DIR}/roman_simplex_font.cpp ${hershey_script}
  ${FIAB_HERSHEY_DIR}/rowmans.jhf -DSYMBOL=kRomanSimplexFont)
fiab_generate_font(${FIAB_FONT_OUT_DIR}/roman_triplex_font.cpp ${hershey_script}
  ${FIAB_HERSHEY_DIR}/rowmant.jhf -DSYMBOL=kRomanTriplexFont)
fiab_generate_font(${FIAB_FONT_OUT_DIR}/bitmap_font_8x8.cpp ${psf_script}
  ${FIAB_CONSOLE_FONT_DIR}/Lat15-VGA8.psf.gz -DSYMBOL=kBitmapFont8x8Rows -DROWS=8
  -DHEADER=raster/bitmap_font.h -DGZIP=${FIAB_GZIP})
fiab_generate_font(${FIAB_FONT_OUT_DIR}/console_font_8x16.cpp ${psf_script}
  ${FIAB_CONSOLE_FONT_DIR}/Lat15-VGA16.psf.gz -DSYMBOL=kConsoleFont8x16Rows -DROWS=16
  -DHEADER=raster/console_font.h -DGZIP=${FIAB_GZIP})

set(FIAB_FONT_SOURCES
  ${FIAB_FONT_OUT_DIR}/roman_simplex_font.cpp
  ${FIAB_FONT_OUT_DIR}/roman_triplex_font.cpp
  ${FIAB_FONT_OUT_DIR}/bitmap_font_8x8.cpp
  ${FIAB_FONT_OUT_DIR}/console_font_8x16.cpp)
