// The analysis page's reply computed natively, for the browser tests: run in
// the folder of the input with the page's request as its one argument, it
// writes the chart model (src/webfit/chart_json) on stdout, or the
// companion's message on stderr with exit code 1.
#include <filesystem>
#include <iostream>

#include "platform/directory_folder.h"
#include "webfit/page_analysis.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fiabilitate-analysis-reference REQUEST_JSON\n";
    return 2;
  }
  const fiab::DirectoryFolder folder(std::filesystem::current_path());
  const fiab::webfit::PageReply reply = fiab::webfit::AnalyzeForPage(argv[1], folder);
  if (!reply.message.empty()) {
    std::cerr << reply.message << '\n';
    return 1;
  }
  std::cout << reply.chart;
  return 0;
}
