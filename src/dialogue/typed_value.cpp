/*
 * Reads typed values in a loop of read, check and reject, and builds the whole-number read on that
 * loop with a parsing check.
 */
#include "dialogue/typed_value.h"

#include "dialogue/rejected_value.h"
#include "text/number_parse.h"
#include "platform/text_console.h"

namespace fiab {

TypedToken ReadCheckedToken(TextConsole& console, int column, LineRest rest,
                            const std::function<CheckVerdict(std::string_view)>& check) {
  for (;;) {
    const ReadStart start = MarkReadStart(console);
    std::string text = console.ReadToken();
    const int row = TypedRow(console, start);
    const int typed_column = TypedColumn(console, start, column);
    if (check(text) == CheckVerdict::kAccepted) {
      if (rest == LineRest::kDiscard) console.DiscardRestOfLine();
      return {std::move(text), row, typed_column};
    }
    // The rest of the line goes before the next pass, or it would be read as the retyped value.
    console.DiscardRestOfLine();
    RejectTypedValue(console, column, row, typed_column);
  }
}

TypedWhole ReadTypedWhole(TextConsole& console, int column, LineRest rest) {
  const TypedToken typed = ReadCheckedToken(console, column, rest, [](std::string_view text) {
    return VerdictOf(ParseWhole(text).status == ReadStatus::kOk);
  });
  // This second parse only fetches the value; the check has already made sure that its status is
  // kOk.
  return {ParseWhole(typed.text).value, typed.row, typed.typed_column};
}

}  // namespace fiab
