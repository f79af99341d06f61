/*
 * Asks for the kind of estimation with one key, p or n, and echoes the choice for the entry and
 * review dialogues.
 */
#include "data/estimation_question.h"

#include "dialogue/answer_key.h"
#include "platform/text_console.h"

namespace fiab {

bool AskParametricEstimation(TextConsole& console, std::string_view question) {
  console.Write(question);
  const bool parametric = ReadAnswerKey(console, 'p', 'n') == 'p';
  console.Write(parametric ? "     PARAMETRICA" : "     NEPARAMETRICA ");
  console.EndLine();
  return parametric;
}

}  // namespace fiab
