// The JSON of every command holds the input's name as text: a name whose
// bytes are not UTF-8 (any byte is allowed in a file name) is written with
// U+FFFD in their place. The writer once threw on such a name and the
// program aborted with half an object on stdout.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fiab::testing {
namespace {

struct CommandOnNotUtf8Name {
  const char* name;
  std::string contents;
  std::vector<std::string> options;
};

TEST(JsonText, AnInputNameNotUtf8IsWrittenAsValidJson) {
  const std::string file = "d\xff.csv";
  const CommandOnNotUtf8Name rows[] = {
      {"analyze", "time\n10\n20\n30\n", {"analyze", file, "--json"}},
      {"analyze_all", "time\n10\n20\n30\n", {"analyze", file, "--json", "--distribution", "all"}},
      {"survival", "time\n10\n20\n30\n", {"survival", file, "--json"}},
      {"alt",
       "time,state,stress\n10,F,300\n20,F,300\n26,F,300\n30,F,350\n17,F,350\n45,S,350\n",
       {"alt", file, "--json", "--model", "arrhenius", "--life", "weibull"}},
      {"repairable",
       "system,time,event\nA,10,F\nA,20,F\nA,50,E\nB,15,F\nB,40,E\n",
       {"repairable", file, "--json"}},
  };
  for (const CommandOnNotUtf8Name& row : rows) {
    CliFolder folder;
    folder.Write(file, row.contents);
    const CliRun run = folder.Run(row.options);
    ASSERT_EQ(run.exit_code, 0) << row.name << ": " << run.err;
    const auto json = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << row.name << ": " << run.out;
    EXPECT_NE(run.out.find("d\xef\xbf\xbd.csv"), std::string::npos) << row.name;
  }
}

}  // namespace
}  // namespace fiab::testing
