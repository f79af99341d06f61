#pragma once

#include <string>

#include "platform/folder.h"

namespace fiab::webfit {

// What the page gets for one request: the companion's message when the
// file or an option is refused, else what `analyze --json`, `analyze` and
// the chart model of `plot` give for it.
struct PageReply {
  std::string message;  // as the companion writes it on stderr, without the newline
  std::string json;     // `analyze --json`, byte for byte
  std::string table;    // `analyze`, byte for byte
  std::string chart;    // the chart of the requested kind, as ChartJson writes it
  std::string csv;      // a lot file as `convert LOT -` writes it; empty for a CSV
};

// Answers a request of the page: a JSON object whose "input" names a file of
// the current directory (a lot file of `folder`) and whose other keys are
// the options of `plot` that choose the chart ("kind", "paper",
// "bandwidth") and the companion's analysis options, each without its "--"
// ("test-end" as well), each a string as typed, "at" and "b" lists of
// strings; a key left out is an option not given. A request that is not
// such an object is a programming fault of the page: it throws.
PageReply AnalyzeForPage(const std::string& request, const Folder& folder);

}  // namespace fiab::webfit
