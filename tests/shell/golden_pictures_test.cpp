// Named screens of the whole program, each driven by a key script from the
// title and compared with its stored picture in tests/golden/, colour index
// by colour index. On a mismatch the actual picture and a difference picture
// are written to the build tree (golden-failures/). After a person has
// looked at them, tools/update_golden_pictures.sh stores the new pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "support/golden_picture.h"
#include "support/headless_run.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;
using testing::kPastTitle;
using testing::kToEnter;

enum class Documents { kNone, kWorkspace };

struct GoldenScreen {
  const char* name;  // the stored picture is tests/golden/<name>.png
  std::string keys;
  Documents documents = Documents::kNone;
};

void PrintTo(const GoldenScreen& screen, std::ostream* out) { *out << screen.name; }

std::string Keys(std::string_view walk, std::string_view rest) {
  return std::string(walk) + std::string(rest);
}

// A lot of four failure times in ten components, typed after "Executa"
// with the estimation it asks for, and R.
constexpr std::string_view kFourTimes = "4<enter>100<enter>200<enter>300<enter>400<enter>";

const GoldenScreen kGoldenScreens[] = {
    {"title", ""},
    {"main_menu", Keys(kPastTitle, "")},
    {"main_menu_on_run", Keys(kPastTitle, "<down>")},
    {"run_menu", Keys(kPastTitle, "<down><enter>")},
    {"about_box", Keys(kPastTitle, "<down><down><enter>")},
    {"help_first_page", Keys(kPastTitle, "<enter>"), Documents::kWorkspace},
    {"help_second_page", Keys(kPastTitle, "<enter><down>"), Documents::kWorkspace},
    {"theory_first_page", Keys(kPastTitle, "<up><enter>"), Documents::kWorkspace},
    {"missing_document", Keys(kPastTitle, "<enter>")},
    {"failure_time_wide_charts",
     Keys(kToEnter, "10<enter>np" + std::string(kFourTimes) + "0.5<enter> ")},
    {"failure_time_f_and_r",
     Keys(kToEnter, "10<enter>np" + std::string(kFourTimes) + "0.5<enter>  ")},
    {"failure_time_density",
     Keys(kToEnter, "10<enter>np" + std::string(kFourTimes) + "0.5<enter>   ")},
    {"failure_time_hazard",
     Keys(kToEnter, "10<enter>np" + std::string(kFourTimes) + "0.5<enter>    ")},
    {"interval_charts",
     Keys(kToEnter,
          "10<enter>ni3<enter>2<enter>100<enter>3<enter>100<enter>5<enter>200<enter>"
          "0.6<enter><enter>")},
    {"weibull_chart", Keys(kToEnter, "10<enter>p" + std::string(kFourTimes) + "0.9<enter> ")},
};

fs::path StoredPicture(const GoldenScreen& screen) {
  return fs::path(FIAB_SOURCE_DIR) / "tests" / "golden" / (std::string(screen.name) + ".png");
}

fs::path FailureDir() { return fs::path(FIAB_BINARY_DIR) / "golden-failures"; }

// The update command sets this to store the pictures instead of comparing.
bool Updating() {
  const char* update = std::getenv("FIAB_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

fs::path WorkDir(const GoldenScreen& screen) {
  const fs::path dir = testing::ScratchDir(screen.name);
  if (screen.documents == Documents::kWorkspace) {
    for (const char* document : {"teod.txt", "helpd.txt"}) {
      fs::copy_file(fs::path(FIAB_SOURCE_DIR) / "workspace" / document, dir / document);
    }
  }
  return dir;
}

class GoldenPictures : public ::testing::TestWithParam<GoldenScreen> {};

TEST_P(GoldenPictures, ScreenLooksAsStored) {
  const GoldenScreen& screen = GetParam();
  const testing::ScriptRun run = testing::RunScript(screen.keys, WorkDir(screen));
  ASSERT_EQ(run.exit_code, 3) << "the script should end while the screen waits for a key";
  ASSERT_TRUE(run.graphics.has_value()) << "no graphics screen shows at the end";
  if (Updating()) {
    fs::create_directories(StoredPicture(screen).parent_path());
    ASSERT_TRUE(testing::WriteIndexPicture(StoredPicture(screen), *run.graphics));
    return;
  }
  const std::optional<Framebuffer> stored = testing::ReadIndexPicture(StoredPicture(screen));
  ASSERT_TRUE(stored.has_value()) << "no stored picture " << StoredPicture(screen);
  const long differing = testing::DifferingPixels(*stored, *run.graphics);
  if (differing != 0) {
    fs::create_directories(FailureDir());
    const fs::path actual = FailureDir() / (std::string(screen.name) + ".actual.png");
    const fs::path difference = FailureDir() / (std::string(screen.name) + ".diff.png");
    testing::WriteIndexPicture(actual, *run.graphics);
    testing::WriteDifferencePicture(difference, *stored, *run.graphics);
    ADD_FAILURE() << differing << " pixels differ from " << StoredPicture(screen) << "; see "
                  << actual << " and " << difference;
  }
}

INSTANTIATE_TEST_SUITE_P(NamedScreens, GoldenPictures, ::testing::ValuesIn(kGoldenScreens),
                         [](const ::testing::TestParamInfo<GoldenScreen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace fiab
