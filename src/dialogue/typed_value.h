#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dialogue/check_result.h"

namespace fiab {

class TextConsole;

// Whether a read leaves the rest of its typed line for the next read.
enum class LineRest { kDiscard, kKeep };

// A value as typed (one blank-free run of the line), and the row it was
// typed on.
struct TypedToken {
  std::string text;
  int row = 0;
  int typed_column = 0;  // where its typed text began on `row`
};

// Reads values typed at `column` until `check` accepts one, leaving the
// cursor where the read left it. A refused value sounds the tone, is wiped
// (with the rows a long text ran onto) and is typed again in place; the rest
// of its line is discarded.
TypedToken ReadCheckedToken(TextConsole& console, int column, LineRest rest,
                            const std::function<CheckVerdict(std::string_view)>& check);

struct TypedWhole {
  std::int16_t value = 0;
  int row = 0;
  int typed_column = 0;  // where its typed text began on `row`
};

// A 16-bit whole number typed at `column`; anything else is refused.
TypedWhole ReadTypedWhole(TextConsole& console, int column, LineRest rest);

}  // namespace fiab
