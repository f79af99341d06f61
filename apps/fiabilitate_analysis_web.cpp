// The analysis page's WebAssembly module. The page's worker puts the file in
// the folder /files (its current directory), asks for an analysis, and
// reads the reply's parts one by one.
#include <emscripten/emscripten.h>

#include <new>
#include <string>

#include "platform/directory_folder.h"
#include "webfit/page_analysis.h"
#include "webfit/page_choices.h"

namespace {

// The last reply, held until the next request.
fiab::webfit::PageReply last_reply;
// The choices of the page's lists, made once.
const std::string choices = fiab::webfit::PageChoicesJson();

}  // namespace

extern "C" {

// 0 with a result, 1 with the companion's message.
EMSCRIPTEN_KEEPALIVE int fiab_analyze(const char* request) {
  try {
    const fiab::DirectoryFolder folder("/files");
    last_reply = fiab::webfit::AnalyzeForPage(request, folder);
  } catch (const std::bad_alloc&) {
    last_reply = {"fiabilitate-cli: memoria nu ajunge pentru aceste date", {}, {}, {}, {}};
  }
  return last_reply.message.empty() ? 0 : 1;
}

// The page's lists as PageChoices gives them, a JSON text.
EMSCRIPTEN_KEEPALIVE const char* fiab_choices() { return choices.c_str(); }

// The reply's parts: 0 the message, 1 the JSON, 2 the table, 3 the chart,
// 4 the CSV.
EMSCRIPTEN_KEEPALIVE const char* fiab_reply_part(int part) {
  switch (part) {
    case 1:
      return last_reply.json.c_str();
    case 2:
      return last_reply.table.c_str();
    case 3:
      return last_reply.chart.c_str();
    case 4:
      return last_reply.csv.c_str();
    default:
      return last_reply.message.c_str();
  }
}
}
