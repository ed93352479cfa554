// The programs as installed under games/, each started from there.
#include "tests/expect.hpp"
#include "tests/prealpha_screens.hpp"
#include "tests/run.hpp"
#include "tests/screens.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kitsora::test {
namespace {

TEST(Installed, TheGameShowsItsTitleAndLeavesOnExitGame) {
  const Outcome r = run("kitsora-simulator", "3\n");
  EXPECT_EQ(r.output, title() + goodbye);
  EXPECT_EQ(r.status, 0);
}

TEST(Installed, FarewellLeavesItsNoteAfterALine) {
  const Outcome r = run("farewell", "yes\n");
  EXPECT_EQ(r.output, farewell);
  EXPECT_EQ(r.status, 0);
}

std::vector<std::string> installedgames() {
  std::vector<std::string> names;
  std::string_view all = KITSORA_INSTALLED_GAMES;
  while (!all.empty()) {
    const std::size_t blank = all.find(' ');
    names.emplace_back(all.substr(0, blank));
    all = blank == std::string_view::npos ? std::string_view{} : all.substr(blank + 1);
  }
  return names;
}

// Whatever the release, a closed keyboard ends it on a cleared screen that
// holds only its own version line.
TEST(Installed, EveryReleaseEndsWithItsVersionLineWhenItsInputEnds) {
  const std::map<std::string, std::string> versionlines = {
      {"kitsora-simulator", version},
      {"kitsora-simulator-b14", version14},
      {"kitsora-simulator-b12", version12},
      {"kitsora-simulator-b11", version11},
      {"kitsora-simulator-pa32", prealpha::v32},
      {"kitsora-simulator-pa32-win", prealpha::v32},
      {"kitsora-simulator-pa31", prealpha::v31},
      {"kitsora-simulator-pa25", prealpha::v25},
      {"kitsora-simulator-pa21", prealpha::v21},
  };
  for (const std::string& game : installedgames()) {
    ASSERT_TRUE(versionlines.contains(game)) << game << " is not a release of the game";
    const Outcome r = run(game, "");
    const std::size_t lastclear = r.output.rfind(clear);
    ASSERT_NE(lastclear, std::string::npos) << game;
    EXPECT_EQ(r.output.substr(lastclear), clear + versionlines.at(game)) << game;
    EXPECT_EQ(r.status, 0) << game;
  }
}

} // namespace
} // namespace kitsora::test
