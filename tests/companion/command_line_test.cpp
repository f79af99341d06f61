/*
 * Checks what the companion says and returns when its command line, its output or the text it must
 * repeat is wrong, and that help and version succeed. Two tables drive parameterized tests that
 * compare the whole of stderr, so a change of one character in a message fails here. Most runs go
 * through the shell by way of CliFolder; the closed pipe needs its own spawn, because the child's
 * standard output and signal actions must be set before it starts. Usage and output errors alike
 * are expected to give exit code 2 and one line.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "companion/cli_run.h"
#include "support/lot_builders.h"

namespace fiab::testing {
namespace {

// Ten valid failure times, so that a refusal in the table below comes from the arguments and not
// from the data.
const std::string kWeibullCsv = "time\n25\n43\n53\n65\n76\n86\n95\n115\n132\n150\n";

struct Refused {
  const char* name;
  // The words after the program's name. They are quoted one by one for the shell, so spaces, line
  // ends and `%` reach the program unchanged.
  std::vector<std::string> args;
  std::string message;  // the whole of stderr
};

// Keeps the test listing readable: GoogleTest prints the row's name instead of the fields of the
// struct.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

// One line on stderr, exit code 2, nothing on stdout and no file written.
TEST_P(CommandLineRefuses, WithOneLineAndExitTwo) {
  CliFolder folder;
  folder.Write("w.csv", kWeibullCsv);
  folder.Write("a.csv", kWeibullCsv);
  const CliRun run = folder.Run(GetParam().args);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, GetParam().message);
  EXPECT_EQ(run.out, "");
  // Files() returns sorted names, so this list must be in order too. A chart or lot written before
  // the refusal would appear as an extra entry.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.csv", "w.csv"}));
}

// Several rows sit on an edge. Confidence 1 and B-life 100 are the excluded ends of their ranges;
// a height of 300.5 lies between 100 and 8000 but is not whole; `Mean` differs from `mean` by its
// case alone. After `--help` one command name is taken, so in `--help plot w.csv` the word refused
// is w.csv, while `--version` takes none and refuses `plot`. The row names become parts of test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Usage, CommandLineRefuses,
    ::testing::Values(
        Refused{"no_command",
                {},
                "fiabilitate-cli: lipseste comanda (fiabilitate-cli --help arata comenzile)\n"},
        Refused{"unknown_command",
                {"draw"},
                "fiabilitate-cli: optiune sau argument necunoscut: draw\n"},
        Refused{"unknown_option",
                {"--fast"},
                "fiabilitate-cli: optiune sau argument necunoscut: --fast\n"},
        Refused{"unknown_command_option",
                {"plot", "w.csv", "--out", "w.png", "--colour", "red"},
                "fiabilitate-cli: optiune sau argument necunoscut: --colour\n"},
        Refused{"extra_argument",
                {"convert", "w.csv", "W", "X"},
                "fiabilitate-cli: optiune sau argument necunoscut: X\n"},
        Refused{"missing_value",
                {"plot", "w.csv", "--out"},
                "fiabilitate-cli: --out: lipseste valoarea optiunii\n"},
        Refused{"repeated_option",
                {"plot", "w.csv", "--out", "a.png", "--out", "b.png"},
                "fiabilitate-cli: --out: optiunea se da o singura data\n"},
        Refused{"missing_input",
                {"plot", "--out", "w.png"},
                "fiabilitate-cli: plot: lipseste INTRARE\n"},
        Refused{"missing_out", {"plot", "w.csv"}, "fiabilitate-cli: plot: lipseste --out FISIER\n"},
        Refused{"missing_convert_out",
                {"convert", "w.csv"},
                "fiabilitate-cli: convert: lipsesc IN si OUT\n"},
        Refused{"bad_method",
                {"plot", "w.csv", "--out", "w.png", "--method", "ls"},
                "fiabilitate-cli: --method: \"ls\" nu este unul din mle|rry|rrx\n"},
        Refused{"bad_ranks",
                {"plot", "w.csv", "--out", "w.png", "--ranks", "Mean"},
                "fiabilitate-cli: --ranks: \"Mean\" nu este unul din mean|benard|median|km|na|turnbull\n"},
        Refused{"bad_kind",
                {"plot", "w.csv", "--out", "w.png", "--kind", "h"},
                "fiabilitate-cli: --kind: \"h\" nu este unul din weibull|paper|pp|qq|F|R|f|z|survival|H|mcf|crow-amsaa|life-stress\n"},
        Refused{"bad_distribution",
                {"analyze", "w.csv", "--distribution", "weibull2"},
                "fiabilitate-cli: --distribution: \"weibull2\" nu este unul din "
                "weibull|weibull3|exponential|lognormal|normal|gamma|loglogistic|gumbel|"
                "weibull-mixture|weibull-cr|weibull-ds|all\n"},
        Refused{"bad_paper",
                {"plot", "w.csv", "--out", "w.png", "--kind", "paper", "--paper", "gamma"},
                "fiabilitate-cli: --paper: \"gamma\" nu este unul din "
                "weibull|exponential|lognormal|normal|loglogistic|gumbel\n"},
        Refused{"paper_of_another_kind",
                {"plot", "w.csv", "--out", "w.png", "--kind", "F", "--paper", "normal"},
                "fiabilitate-cli: --paper se da numai cu --kind paper\n"},
        Refused{"confidence_outside",
                {"plot", "w.csv", "--out", "w.png", "--confidence", "1"},
                "fiabilitate-cli: --confidence: \"1\" nu este strict intre 0 si 1\n"},
        Refused{"confidence_text",
                {"plot", "w.csv", "--out", "w.png", "--confidence", "90%"},
                "fiabilitate-cli: --confidence: \"90%\" nu este un numar\n"},
        Refused{"b_life_outside",
                {"plot", "w.csv", "--out", "w.png", "--b", "100"},
                "fiabilitate-cli: --b: \"100\" nu este strict intre 0 si 100\n"},
        Refused{"time_negative",
                {"plot", "w.csv", "--out", "w.png", "--at", "-5"},
                "fiabilitate-cli: --at: \"-5\" nu este un timp mai mare decat 0\n"},
        Refused{"time_infinite",
                {"plot", "w.csv", "--out", "w.png", "--at", "inf"},
                "fiabilitate-cli: --at: \"inf\" nu este un numar finit\n"},
        Refused{"width_too_small",
                {"plot", "w.csv", "--out", "w.png", "--width", "10"},
                "fiabilitate-cli: --width: \"10\" nu este un intreg intre 100 si 8000\n"},
        Refused{"height_fraction",
                {"plot", "w.csv", "--out", "w.png", "--height", "300.5"},
                "fiabilitate-cli: --height: \"300.5\" nu este un intreg intre 100 si 8000\n"},
        Refused{"plot_extension",
                {"plot", "w.csv", "--out", "w.jpg"},
                "fiabilitate-cli: w.jpg: --out se termina cu .svg, .pdf sau .png\n"},
        Refused{"format_choice",
                {"analyze", "w.csv", "--format", "xls"},
                "fiabilitate-cli: --format: \"xls\" nu este unul din csv|lot\n"},
        Refused{"test_end_on_csv",
                {"analyze", "w.csv", "--test-end", "200"},
                "fiabilitate-cli: w.csv: --test-end se aplica numai fisierelor lot\n"},
        Refused{
            "convert_same_kinds",
            {"convert", "w.csv", "out.csv"},
            "fiabilitate-cli: w.csv, out.csv: convert transforma un CSV (.csv, .txt, -) in lot sau "
            "un lot in CSV\n"},
        Refused{"convert_estimation_choice",
                {"convert", "w.csv", "W", "--estimation", "x"},
                "fiabilitate-cli: --estimation: \"x\" nu este unul din p|n\n"},
        Refused{"help_then_more",
                {"--help", "plot", "w.csv"},
                "fiabilitate-cli: optiune sau argument necunoscut: w.csv\n"},
        Refused{"version_with_a_command",
                {"--version", "plot"},
                "fiabilitate-cli: optiune sau argument necunoscut: plot\n"},
        Refused{"program_option_value_missing",
                {"--completion"},
                "fiabilitate-cli: --completion: lipseste valoarea optiunii\n"},
        Refused{"program_option_choice",
                {"--completion", "zsh"},
                "fiabilitate-cli: --completion: \"zsh\" nu este unul din bash\n"},
        Refused{"report_without_lot",
                {"report", "--R", "0.5"},
                "fiabilitate-cli: report: lipseste LOT\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A result that cannot be written is no success: a full disk gives one
// line and exit 2, whatever the command writes.
TEST(Output, ThatCannotBeWrittenIsExitTwo) {
  CliFolder folder;
  folder.Write("d.csv", "time\n10\n20\n35\n");
  // Both forms of `analyze` and the two program options are run, since text of each kind has to
  // notice the failed write.
  const std::vector<std::vector<std::string>> commands = {
      {"analyze", "d.csv", "--json"}, {"analyze", "d.csv"}, {"--help"}, {"--version"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front() + " " + command.back());
    // /dev/full opens normally and fails each write with ENOSPC. Short output may stay in a buffer
    // until it is flushed, so the error can show as late as the end of the program. With a target
    // given, `run.out` stays empty and says nothing here.
    const CliRun run = folder.Run(command, "", "/dev/full");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, "fiabilitate-cli: rezultatul nu a putut fi scris la iesirea standard\n");
  }
}

// The companion with its standard output on a pipe whose reader is gone
// (as `| head` leaves it), with the default action of SIGPIPE whatever the
// test runs under: its wait status, and its stderr in `err`.
int RunIntoClosedPipe(const CliFolder& folder, const std::vector<std::string>& args,
                      std::string& err) {
  int ends[2];
  // ends[0] is the read end and ends[1] the write end. The read end is closed before the child
  // starts, so the child cannot inherit it; with a reader still open the writes would succeed into
  // the pipe's buffer and the test would prove nothing.
  EXPECT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  // Beside the `files` folder, where Run keeps its streams too, so the file is not taken for
  // something a command wrote.
  const std::string err_path = folder.Path("../streams/err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  // Truncated on opening, because one folder serves several runs and a longer message from the run
  // before would otherwise leave its tail.
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // An ignored signal stays ignored across exec. If the test runs under a parent that ignores
  // SIGPIPE, the child would see a plain write error even without any handling of its own;
  // resetting the signal makes the result the same everywhere. The set takes effect only with the
  // POSIX_SPAWN_SETSIGDEF flag.
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string program = FIAB_BINARY_DIR "/fiabilitate-cli";
  // argv wants writable char pointers, so the const arguments are copied into `words`. The
  // pointers lead into `program` and `words`, which must not change or go out of scope before the
  // spawn, and a null pointer has to end the list.
  std::vector<char*> argv{program.data()};
  std::vector<std::string> words = args;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn returns the error number itself and does not set errno, so 0 is the success to
  // look for.
  EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ), 0);
  ::close(ends[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // Read only after waitpid has returned, when the child can write no more.
  std::ifstream in(err_path, std::ios::binary);
  err.assign(std::istreambuf_iterator<char>(in), {});
  // The raw wait status, not an exit code, so that the caller can tell an exit from an end by a
  // signal.
  return status;
}

// A reader that went away (`analyze --json | head -c 10`) is a result that
// cannot be written, as a full disk is: one line and exit 2, never an end
// by SIGPIPE with nothing said.
TEST(Output, ToAClosedPipeIsExitTwoWithOneLine) {
  CliFolder folder;
  folder.Write("d.csv", "time\n10\n20\n35\n");
  // Run changes into the folder first, but the spawned child keeps the test's own working
  // directory, where a bare d.csv would not be found.
  const std::string input = folder.Path("d.csv").string();
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"analyze", input, "--json"}, {"--help"}}) {
    std::string err;
    const int status = RunIntoClosedPipe(folder, command, err);
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal must stop
    // the test here, with the signal's number in the report.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(err, "fiabilitate-cli: rezultatul nu a putut fi scris la iesirea standard\n");
  }
}

struct Said {
  const char* name;
  std::vector<std::string> args;
  std::string file;  // the bytes of d.csv
  std::string message;
};

void PrintTo(const Said& c, std::ostream* os) { *os << c.name; }

class MessagesOfHostileBytes : public ::testing::TestWithParam<Said> {};

// Line ends, CR, NUL, UTF-16 and direction overrides in what a message
// repeats come out escaped: the message is one line, exactly.
TEST_P(MessagesOfHostileBytes, AreOnePrintableLine) {
  CliFolder folder;
  folder.Write("d.csv", GetParam().file);
  // For the row that runs `report`: with the lot present, the option is what gets refused and not
  // a missing file.
  folder.WriteLot("LOT", FailureTimeLot(4, {10, 20, 30, 40}));
  const CliRun run = folder.Run(GetParam().args);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, GetParam().message);
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MessagesOfHostileBytes,
    ::testing::Values(
        Said{"line_end_in_an_option",
             {"report", "LOT", "--R", "0.9\n1"},
             "",
             "fiabilitate-cli: --R: \"0.9\\n1\" nu este primit de raport (programul ar cere R din "
             "nou)\n"},
        Said{"line_end_in_a_quoted_field",
             {"analyze", "d.csv"},
             "time,state\n\"10\n5\",F\n",
             "fiabilitate-cli: d.csv, linia 2, coloana 1: \"10\\n5\" nu este un numar\n"},
        Said{"carriage_return",
             {"analyze", "d.csv"},
             "time\nab\rc\n",
             "fiabilitate-cli: d.csv, linia 2, coloana 1: \"ab\\rc\" nu este un numar\n"},
        Said{"nul",
             {"analyze", "d.csv"},
             std::string("time\n\"1\0002\"\n", 10),
             "fiabilitate-cli: d.csv, linia 2, coloana 1: \"1\\x002\" nu este un numar\n"},
        Said{"utf16",
             {"analyze", "d.csv"},
             std::string("\xFF\xFE"
                         "1\0\n\0",
                         6),
             "fiabilitate-cli: d.csv, linia 1, coloana 1: antet necunoscut \"\\xFF\\xFE1\\x00\"; "
             "aici se asteapta time sau start (antetul time,state[,count] sau start,end,count)\n"},
        Said{"control_byte_in_an_option",
             {"analyze", "d.csv", "--at", "1\x01"},
             "time\n1\n",
             "fiabilitate-cli: --at: \"1\\x01\" nu este un numar\n"},
        Said{"direction_override_in_a_name",
             {"analyze",
              "a\xE2\x80\xAE"
              "b.csv"},
             "",
             "fiabilitate-cli: a\\xE2\\x80\\xAEb.csv: fisierul nu poate fi deschis\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineHelp, EveryHelpAndTheVersionExitZeroOnStdout) {
  CliFolder folder;
  // Arguments and the first line expected from them. Help may come before or after the command's
  // name, and both orders must give the same line.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--help"}, "fiabilitate-cli: insotitorul programului Fiabilitate in linie de comanda\n"},
      {{"report", "--help"}, "fiabilitate-cli report LOT --R r [--estimation p|n]\n"},
      {{"--help", "report"}, "fiabilitate-cli report LOT --R r [--estimation p|n]\n"},
      {{"plot", "-h"}, "fiabilitate-cli plot INTRARE --out FISIER [optiuni]\n"},
      {{"analyze", "--help"}, "fiabilitate-cli analyze INTRARE [optiuni] [--json] [--by-mode]\n"},
      {{"plot", "--help"}, "fiabilitate-cli plot INTRARE --out FISIER [optiuni]\n"},
      {{"convert", "--help"},
       "fiabilitate-cli convert IN OUT [--estimation p|n] [--test-end T] [--force]\n"},
      {{"--version"}, "fiabilitate-cli 1.0.0\n"},
  };
  for (const auto& [args, first_line] : cases) {
    const CliRun run = folder.Run(args);
    EXPECT_EQ(run.exit_code, 0) << args[0];
    // Without a line end find gives npos, and npos + 1 wraps to 0: the piece compared is then
    // empty and the check fails, as it should.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), first_line);
    EXPECT_EQ(run.err, "");
  }
  // The analysis options are listed wherever they are taken.
  EXPECT_NE(folder.Run({"plot", "--help"}).out.find("--ranks mean|benard|median|km|na"),
            std::string::npos);
  EXPECT_NE(folder.Run({"analyze", "--help"}).out.find("--json"), std::string::npos);
  // The other side of the check above: `--json` must not slip into the help of `plot` along with
  // the options that the two commands share.
  EXPECT_EQ(folder.Run({"plot", "--help"}).out.find("--json"), std::string::npos);
}

}  // namespace
}  // namespace fiab::testing
