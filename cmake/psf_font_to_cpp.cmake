# cmake -DINPUT=font.psf.gz -DOUTPUT=font.cpp -DSYMBOL=kName -DROWS=8
#       -DHEADER=raster/x.h -DGZIP=/bin/gzip -P psf_font_to_cpp.cmake
#
# Turns a gzipped PSF1 console font into a table of 256 glyphs by character
# code, each ROWS bytes, one a pixel row, most significant bit on the left.
# Codes are read as Latin-1: the font's Unicode table says which glyph shows
# which code point (the glyph order itself need not follow any code). Codes
# the font has no glyph for, and the control ranges, get a blank glyph.
cmake_minimum_required(VERSION 3.25)

set(psf_file "${OUTPUT}.psf")
execute_process(COMMAND "${GZIP}" -dc "${INPUT}" OUTPUT_FILE "${psf_file}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${INPUT}: cannot be decompressed (${rc})")
endif()
file(READ "${psf_file}" hex HEX)
file(REMOVE "${psf_file}")

string(SUBSTRING "${hex}" 0 4 magic)
if(NOT magic STREQUAL "3604")
  message(FATAL_ERROR "${INPUT}: not a PSF1 font")
endif()
string(SUBSTRING "${hex}" 4 2 mode_hex)
string(SUBSTRING "${hex}" 6 2 rows_hex)
math(EXPR mode "0x${mode_hex}")
math(EXPR rows "0x${rows_hex}")
if(NOT rows EQUAL ROWS)
  message(FATAL_ERROR "${INPUT}: glyphs of ${rows} rows, ${ROWS} expected")
endif()
math(EXPR has_512_glyphs "${mode} & 1")
if(has_512_glyphs)
  set(glyph_count 512)
else()
  set(glyph_count 256)
endif()
math(EXPR has_table "${mode} & 6")
math(EXPR table_offset "(4 + ${glyph_count} * ${rows}) * 2")

# code_glyph_<code>: the glyph showing that code point.
if(has_table)
  string(SUBSTRING "${hex}" ${table_offset} -1 table_hex)
  string(REGEX MATCHALL "...." entries "${table_hex}")
  set(glyph 0)
  set(in_sequence FALSE)
  foreach(entry IN LISTS entries)
    string(SUBSTRING "${entry}" 0 2 low)
    string(SUBSTRING "${entry}" 2 2 high)
    math(EXPR code_point "0x${high}${low}")
    if(code_point EQUAL 65535)  # end of this glyph's code points
      math(EXPR glyph "${glyph} + 1")
      set(in_sequence FALSE)
    elseif(code_point EQUAL 65534)  # the rest are combining sequences
      set(in_sequence TRUE)
    elseif(NOT in_sequence AND code_point LESS 256 AND NOT DEFINED code_glyph_${code_point})
      set(code_glyph_${code_point} ${glyph})
    endif()
  endforeach()
else()
  foreach(code RANGE 0 255)
    set(code_glyph_${code} ${code})
  endforeach()
endif()

string(REPEAT "0x00, " ${rows} blank_rows)
set(table_rows "")
foreach(code RANGE 0 255)
  set(shown FALSE)
  if((code GREATER_EQUAL 32 AND code LESS_EQUAL 126) OR code GREATER_EQUAL 160)
    if(DEFINED code_glyph_${code})
      set(shown TRUE)
    endif()
  endif()
  if(shown)
    math(EXPR glyph_offset "(4 + ${code_glyph_${code}} * ${rows}) * 2")
    math(EXPR glyph_hex_length "${rows} * 2")
    string(SUBSTRING "${hex}" ${glyph_offset} ${glyph_hex_length} glyph_hex)
    string(REGEX REPLACE "(..)" "0x\\1, " glyph_rows "${glyph_hex}")
  else()
    set(glyph_rows "${blank_rows}")
  endif()
  string(STRIP "${glyph_rows}" glyph_rows)
  string(APPEND table_rows "    {${glyph_rows}},  // ${code}\n")
endforeach()

file(WRITE "${OUTPUT}" "// Generated at build time from ${INPUT}; edits are overwritten.
#include \"${HEADER}\"

namespace fiab {

// One row a character code 0-255: its ${ROWS} pixel rows, top to bottom.
const std::uint8_t ${SYMBOL}[256][${ROWS}] = {
${table_rows}};

}  // namespace fiab
")
