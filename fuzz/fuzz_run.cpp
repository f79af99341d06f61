#include "fuzz_run.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <system_error>

#include "data/lot_record.h"
#include "data/test_lot.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/run_to_end.h"
#include "platform/headless/scratch_folder.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace fiab::fuzz {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A short document of three pages, so the viewer can page both ways.
std::string SmallDocument() {
  std::string text;
  for (int line = 1; line <= 50; ++line) text += "Randul " + std::to_string(line) + "\r\n";
  return text;
}

std::string BinaryDocument() {
  std::string text;
  for (int round = 0; round < 4; ++round) {
    for (int code = 0; code < 256; ++code) text += static_cast<char>((code * 37 + round) % 256);
  }
  return text;
}

std::string HugeDocument() {
  std::string text;
  const std::size_t size_bytes = 6u << 20;
  for (int line = 1; text.size() < size_bytes; ++line) {
    text += "Randul " + std::to_string(line) + "\r\n";
  }
  return text;
}

TestLot PointwiseLot() {
  TestLot lot;
  lot.ComponentCount = 10;
  lot.IsPointwise = true;
  lot.FailureCount = 4;
  const std::int16_t times[] = {100, 200, 300, 400};
  for (int i = 1; i <= 4; ++i) lot.FailureTimes[i] = times[i - 1];
  lot.IntervalCount = 3;
  const std::int16_t failures[] = {2, 3, 5};
  const std::int16_t widths[] = {100, 100, 200};
  for (int i = 1; i <= 3; ++i) {
    lot.IntervalFailures[i] = failures[i - 1];
    lot.IntervalWidths[i] = widths[i - 1];
  }
  return lot;
}

// The files every run links into its folder, made once per process in a
// directory of its own that goes when the process ends. Each run's scratch
// folder lies in there too.
class Templates {
 public:
  Templates() {
    char pattern[] = "/tmp/fiab-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    dir_ = pattern;
    WriteFile(dir_ / "text", SmallDocument());
    WriteFile(dir_ / "binary", BinaryDocument());
    WriteFile(dir_ / "huge", HugeDocument());
    const LotRecord record = EncodeLotRecord(PointwiseLot());
    WriteFile(dir_ / "LOT", std::string(record.begin(), record.end()));
    // No line end in 8 MiB; sparse, so it costs nothing on disc.
    WriteFile(dir_ / "endless", "");
    fs::resize_file(dir_ / "endless", 8u << 20);
    fs::create_directory(dir_ / "runs");
  }
  ~Templates() {
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  Templates(const Templates&) = delete;
  Templates& operator=(const Templates&) = delete;

  fs::path File(std::string_view name) const { return dir_ / name; }
  fs::path Runs() const { return dir_ / "runs"; }

 private:
  fs::path dir_;
};

const Templates& TheTemplates() {
  static const Templates templates;
  return templates;
}

void PlaceDocument(const fs::path& path, DocumentKind kind) {
  const Templates& templates = TheTemplates();
  switch (kind) {
    case DocumentKind::kText:
      fs::create_hard_link(templates.File("text"), path);
      break;
    case DocumentKind::kMissing:
      break;
    case DocumentKind::kDirectory:
      fs::create_directory(path);
      break;
    case DocumentKind::kFifo:
      if (::mkfifo(path.c_str(), 0600) != 0) std::abort();
      break;
    case DocumentKind::kEndless:
      fs::create_hard_link(templates.File("endless"), path);
      break;
    case DocumentKind::kBinary:
      fs::create_hard_link(templates.File("binary"), path);
      break;
    case DocumentKind::kHuge:
      fs::create_hard_link(templates.File("huge"), path);
      break;
  }
}

void FillFolder(const fs::path& dir, const FolderSetup& setup) {
  PlaceDocument(dir / "teod.txt", setup.theory);
  PlaceDocument(dir / "helpd.txt", setup.help);
  fs::create_hard_link(TheTemplates().File("LOT"), dir / "LOT");
  fs::create_directory(dir / "SUB");
  for (const auto& [name, content] : setup.extra_files) WriteFile(dir / name, content);
}

// What an entry of the folder is: enough to tell that it changed. Contents
// are compared for files up to 64 KiB, larger ones by size and time.
struct EntryState {
  fs::file_type type = fs::file_type::none;
  std::uintmax_t size_bytes = 0;
  fs::file_time_type changed{};
  std::optional<std::string> content;

  bool operator==(const EntryState&) const = default;
};

using FolderState = std::map<fs::path, EntryState>;

constexpr std::uintmax_t kComparedContent_bytes = 64 * 1024;

FolderState StateOf(const fs::path& dir) {
  FolderState state;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    EntryState entry_state;
    entry_state.type = entry.symlink_status().type();
    if (entry_state.type == fs::file_type::regular) {
      entry_state.size_bytes = entry.file_size();
      entry_state.changed = entry.last_write_time();
      if (entry_state.size_bytes <= kComparedContent_bytes) entry_state.content = ReadFile(entry);
    }
    state[fs::relative(entry.path(), dir)] = entry_state;
  }
  return state;
}

// Nothing that was there may change; all that is new is a whole data file.
void CheckFolder(const FolderState& before, const FolderState& after,
                 const std::vector<std::string>& console) {
  for (const auto& [name, state] : before) {
    const auto found = after.find(name);
    if (found == after.end()) Fail("removed: " + name.string(), console);
    // A directory's time moves when a save adds a file to it.
    EntryState was = state;
    EntryState is = found->second;
    if (was.type == fs::file_type::directory) was.changed = is.changed = {};
    if (!(was == is)) Fail("changed: " + name.string(), console);
  }
  for (const auto& [name, state] : after) {
    if (before.count(name) != 0) continue;
    if (state.type != fs::file_type::regular || state.size_bytes != kLotRecordSize) {
      Fail("new entry that is no data file of 1208 bytes: " + name.string(), console);
    }
  }
}

bool Typed(const std::vector<std::uint8_t>& keys, std::string_view letters) {
  return std::any_of(keys.begin(), keys.end(), [letters](std::uint8_t code) {
    return letters.find(static_cast<char>(code)) != std::string_view::npos;
  });
}

// The words of a non-finite number, and the field of stars the number
// formats write for one (every real on the console has a field of at least
// 3; the texts' own stars stand alone). A word the keys could have typed is
// not looked for: the report rows are checked for their number formats
// instead. The folder's own path, which the listing heading shows, holds
// random letters; it is left out of the search.
void CheckNonNumbers(const std::vector<std::uint8_t>& keys, const std::vector<std::string>& console,
                     const std::string& folder_path) {
  static const std::regex kNan(R"((^|[^A-Za-z])nan([^A-Za-z]|$))", std::regex::icase);
  static const std::regex kInf(R"((^|[^A-Za-z])inf([^A-Za-z]|$))", std::regex::icase);
  const bool check_nan = !Typed(keys, "aA");
  const bool check_inf = !Typed(keys, "fF");
  const bool check_stars = !Typed(keys, "*");
  for (const std::string& row : console) {
    std::string text = row;
    for (std::size_t at; (at = text.find(folder_path)) != std::string::npos;) {
      text.erase(at, folder_path.size());
    }
    if ((check_nan && std::regex_search(text, kNan)) ||
        (check_inf && std::regex_search(text, kInf)) ||
        (check_stars && text.find("***") != std::string::npos)) {
      Fail("the console shows a non-number: " + row, console);
    }
  }
}

// Where the reports write numbers, the rest of the row after its label
// must read as the value's format and nothing else: no typed text, no part
// of another number.
struct ValueRow {
  std::string_view label;
  std::regex rest;
};

const std::vector<ValueRow>& ValueRows() {
  static const std::string kScientific = R"(-?\d\.\d{10}E[+-]\d{2,3})";
  static const std::vector<ValueRow> rows = {
      {" Media timpului de functionare este",
       std::regex(R"( ?: *()" + kScientific + R"(|nu se poate calcula))")},
      {" Dispersia timpului de functionare este",
       std::regex(R"( ?: *()" + kScientific + R"(|nu se poate calcula))")},
      {" Abaterea medie patratica a timpului de functionare este",
       std::regex(R"( ?: *()" + kScientific + R"(|nu se poate calcula))")},
      {" unde  ita = ", std::regex(" *" + kScientific)},
      {"      beta = ", std::regex(" *" + kScientific)},
      {" Distributia este de tip Weibull cu riscul ", std::regex(R"(0\.(01|05|10|15|20))")},
  };
  return rows;
}

constexpr std::string_view kQuantilePrompt =
    " Cuantila timpului de functionare cu probabilitatea R=";
// The answer from column 60: the non-parametric form, or the Weibull one.
const std::regex kQuantileAnswer(R"( este(:( *-?\d+| peste -?\d+| nedefinita)| +-?\d+))");

}  // namespace

bool IsQuantileAnswerRow(std::string_view row) {
  return row.size() >= 65 && row.substr(59, 5) == " este";
}

namespace {

// A table row of a report: the time or interval number, F and R (5:4, or
// "nedefinit"), f and z (scientific, width 10, or "nedefinit"), each field
// apart from the next.
const std::regex kTableRow(
    R"( +-?\d+ +(-?\d+\.\d{4}|nedefinit) +(-?\d+\.\d{4}|nedefinit))"
    R"( +(-?\d\.\d{3}E[+-]\d{2,3}|nedefinit) +(-?\d\.\d{3}E[+-]\d{2,3}|nedefinit))");
const std::string kTableRule(63, '-');

const std::string kFailureTimeHead =
    "   Momentul       F(t)         R(t)        f(t)           z(t)";
const std::string kGroupedHead = " Intervalul     F(t)         R(t)        f(t)           z(t)";
constexpr std::string_view kWeibullRisk = " Distributia este de tip Weibull cu riscul ";
const std::string kWeibullFirstFormula = "F(t)=1-Exp[-((t-gamma)/ita)^beta]";

// Whether a report begins at `row`: a non-parametric one right after a
// cleared screen, the Weibull one with its risk line and its formulas. Typed
// text elsewhere cannot pass for one.
bool StartsReport(const std::vector<std::string>& console, std::size_t row) {
  const std::string& text = console[row];
  if (text == kFailureTimeHead || text == kGroupedHead) {
    return row > 0 && console[row - 1] == "\f";
  }
  return text.starts_with(kWeibullRisk) && row + 2 < console.size() && console[row + 1].empty() &&
         console[row + 2] == kWeibullFirstFormula;
}

bool EndsReport(const std::string& row) {
  return row == "\f" || row == " Apasati o tasta" || row == " Apasati o tasta " ||
         row == " Pentru continuare apasati ENTER";
}

// A row that starts with a value's label reads as that value.
void CheckValueRow(const std::vector<std::string>& console, std::size_t index) {
  const std::string& row = console[index];
  for (const ValueRow& value_row : ValueRows()) {
    if (row.starts_with(value_row.label) &&
        !std::regex_match(row.substr(value_row.label.size()), value_row.rest)) {
      Fail("a value row that does not read as its number: " + row, console);
    }
  }
}

// The rows from a quantile prompt to the report's end, once the program went
// on past the answer: the first row with " este" at column 60 is the answer,
// and every row that starts with a value's label reads as that value.
void CheckAnsweredRows(const std::vector<std::string>& console,
                       const std::vector<std::size_t>& rows) {
  bool answer_seen = false;
  for (const std::size_t index : rows) {
    const std::string& row = console[index];
    if (!answer_seen && IsQuantileAnswerRow(row)) {
      answer_seen = true;
      if (!std::regex_match(row.substr(59), kQuantileAnswer)) {
        Fail("a quantile row that does not read as its answer: " + row, console);
      }
    }
    CheckValueRow(console, index);
  }
}

// Within the reports, where only the program writes. Typed text stands at
// the R prompt only: until the program goes on past the answer (the
// report's end), the rows from the prompt on may hold what the user is
// still typing, a run having ended mid-answer, and typed text can take any
// shape there, even that of an answer or a table. So those rows are checked
// only at the report's end, when the answer has wiped what was typed from
// column 60 on and the rows a long answer ran on to.
void CheckReportRows(const std::vector<std::string>& console) {
  bool in_report = false;
  bool in_table = false;
  bool after_prompt = false;
  std::vector<std::size_t> rows_after_prompt;
  for (std::size_t index = 0; index < console.size(); ++index) {
    const std::string& row = console[index];
    if (!in_report) {
      in_report = StartsReport(console, index);
      if (!in_report) continue;
    } else if (EndsReport(row)) {
      CheckAnsweredRows(console, rows_after_prompt);
      rows_after_prompt.clear();
      in_report = in_table = after_prompt = false;
      continue;
    }
    if (row.starts_with(kQuantilePrompt)) after_prompt = true;
    if (after_prompt) {
      rows_after_prompt.push_back(index);
      continue;
    }
    if (row == kTableRule) {
      in_table = true;
      continue;
    }
    if (in_table) {
      // A table ends at its first row of another kind: an empty row, or the
      // line saying why a lot is refused.
      if (row.empty() || row.find("Lotul") != std::string::npos) {
        in_table = false;
      } else if (!std::regex_match(row, kTableRow)) {
        Fail("a table row that does not read as numbers: " + row, console);
      }
    }
    CheckValueRow(console, index);
  }
}

}  // namespace

[[noreturn]] void Fail(std::string_view what, const std::vector<std::string>& console) {
  std::string text;
  for (const std::string& row : console) text += row + "\n";
  std::fprintf(stderr, "fuzz: %.*s\nconsole:\n%s\n", static_cast<int>(what.size()), what.data(),
               text.c_str());
  std::abort();
}

std::vector<std::string> RunProgramOnKeys(const std::vector<std::uint8_t>& keys,
                                          const FolderSetup& setup) {
  ScratchFolder scratch(TheTemplates().Runs());
  FillFolder(scratch.path(), setup);
  const FolderState before = StateOf(scratch.path());

  HeadlessHost host(keys, HeadlessOptions{});
  Machine machine(host, scratch.folder());
  RunToEnd(host, machine, RunProgram);

  std::vector<std::string> console = host.console_history();
  for (std::string& row : host.ScreenRows()) console.push_back(std::move(row));
  CheckFolder(before, StateOf(scratch.path()), console);
  CheckNonNumbers(keys, console, scratch.path().string());
  CheckReportRows(console);
  return console;
}

std::vector<std::uint8_t> ScriptCodes(std::string_view key_script) {
  KeyScript script = ParseKeyScript(key_script);
  if (!script.ok()) std::abort();
  return script.codes;
}

}  // namespace fiab::fuzz
