# cmake -DINPUT=font.jhf -DOUTPUT=font.cpp -DSYMBOL=kName -P hershey_font_to_cpp.cmake
#
# Turns a Hershey font in .jhf text form into the glyph tables declared in
# raster/stroked_font.h. A glyph record is a 5-character glyph number, a
# 3-character pair count and that many coordinate pairs; each coordinate is a
# character counted from 'R'. The first pair holds the left and right
# bearing, the pair " R" lifts the pen. Long records are wrapped over several
# lines, so line ends are dropped first and the records read back to back.
# The records hold the codes 32 to 126 in order; any further ones are unused.
# The fonts draw '^' as an upward arrow; a formula such as ita^2 wants a
# caret, so that one glyph's strokes are replaced by a caret's.
cmake_minimum_required(VERSION 3.25)

set(kCodeCount 95)
set(kOrigin 82)   # 'R'
set(kPenUpX -50)  # ' ' counted from 'R'
set(kCaretCode 94)
# The caret: one stroke up to the cap line and down again, above the x-height.
set(kCaretVertices "    {-5, -5},\n    {0, -12},\n    {5, -5},\n")
set(kCaretVertexCount 3)

file(READ "${INPUT}" hex HEX)
string(REGEX MATCHALL ".." bytes "${hex}")
list(REMOVE_ITEM bytes 0a 0d)

# Reading state: 0 glyph number (5 chars), 1 pair count (3 chars), 2 pairs.
set(state 0)
set(chars_read 0)
set(number 0)
set(coords_left 0)
set(coord_index 0)
set(glyph_count 0)
set(vertex_total 0)
set(glyph_rows "")
set(vertex_rows "")

foreach(byte IN LISTS bytes)
  math(EXPR code "0x${byte}")
  if(state LESS 2)
    if(code GREATER_EQUAL 48 AND code LESS_EQUAL 57)
      math(EXPR number "${number} * 10 + ${code} - 48")
    elseif(NOT code EQUAL 32)
      message(FATAL_ERROR "${INPUT}: glyph ${glyph_count}: a digit was expected")
    endif()
    math(EXPR chars_read "${chars_read} + 1")
    if(state EQUAL 0 AND chars_read EQUAL 5)
      set(state 1)
      set(chars_read 0)
      set(number 0)
    elseif(state EQUAL 1 AND chars_read EQUAL 3)
      if(number LESS 1)
        message(FATAL_ERROR "${INPUT}: glyph ${glyph_count} has no bearing pair")
      endif()
      math(EXPR coords_left "${number} * 2")
      math(EXPR vertex_count "${number} - 1")
      set(state 2)
      set(coord_index 0)
      set(first_vertex ${vertex_total})
      set(vertex_rows_before "${vertex_rows}")
    endif()
  else()
    math(EXPR coord "${code} - ${kOrigin}")
    if(coord_index EQUAL 0)
      set(left ${coord})
    elseif(coord_index EQUAL 1)
      set(right ${coord})
    else()
      math(EXPR is_y "${coord_index} % 2")
      if(is_y)
        if(x EQUAL kPenUpX AND coord EQUAL 0)
          string(APPEND vertex_rows "    {kPenUp, 0},\n")
        else()
          string(APPEND vertex_rows "    {${x}, ${coord}},\n")
        endif()
        math(EXPR vertex_total "${vertex_total} + 1")
      else()
        set(x ${coord})
      endif()
    endif()
    math(EXPR coord_index "${coord_index} + 1")
    math(EXPR coords_left "${coords_left} - 1")
    if(coords_left EQUAL 0)
      math(EXPR glyph_code "${glyph_count} + 32")
      if(glyph_code EQUAL kCaretCode)
        set(vertex_rows "${vertex_rows_before}${kCaretVertices}")
        math(EXPR vertex_total "${first_vertex} + ${kCaretVertexCount}")
        set(vertex_count ${kCaretVertexCount})
      endif()
      string(APPEND glyph_rows
        "    {${left}, ${right}, ${first_vertex}, ${vertex_count}},  // ${glyph_code}\n")
      math(EXPR glyph_count "${glyph_count} + 1")
      if(glyph_count EQUAL kCodeCount)
        break()
      endif()
      set(state 0)
      set(chars_read 0)
      set(number 0)
    endif()
  endif()
endforeach()

if(glyph_count LESS kCodeCount)
  message(FATAL_ERROR "${INPUT}: ${glyph_count} complete glyphs, ${kCodeCount} expected")
endif()

file(WRITE "${OUTPUT}" "// Generated at build time from ${INPUT}; edits are overwritten.
#include \"raster/stroked_font.h\"

namespace fiab {
namespace {

// One row a vertex: x, y in font units; kPenUp as x lifts the pen.
constexpr StrokeVertex kVertices[] = {
${vertex_rows}};

// One row a character code from 32 to 126: left and right bearing, first
// vertex, vertex count.
constexpr StrokedGlyph kGlyphs[] = {
${glyph_rows}};

}  // namespace

const StrokedFontData ${SYMBOL} = {kGlyphs, kVertices};

}  // namespace fiab
")
