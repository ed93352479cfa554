// The end of input at every byte: whichever byte a program's whole play is
// cut after, the program shows a beginning of what the whole play showed,
// then ends in order, as its input ends it.
#include "tests/programs.hpp"
#include "tests/run.hpp"

#include <gtest/gtest.h>

#include <dirent.h>

namespace kitsora::test {
namespace {

// Seconds a run may take before it counts as hung: far more than any play
// needs, and no measure of its speed.
constexpr int guard = 20;

// The keys just before a cut, written so that line ends show.
std::string before(const std::string& play, std::size_t cut) {
  std::string shown;
  for (std::size_t i = cut > 12 ? cut - 12 : 0; i < cut; ++i) {
    shown += play[i] == '\n' ? std::string("\\n") : std::string(1, play[i]);
  }
  return shown;
}

class EndOfInput : public testing::TestWithParam<Program> {};

TEST_P(EndOfInput, EveryCutShowsABeginningOfTheWholePlayThenTheOrderlyEnd) {
  const Program& program = GetParam();
  const Outcome whole = runguarded(program.name, program.play, Input::piped, Output::piped, guard);
  ASSERT_EQ(whole.status, 0);
  ASSERT_FALSE(whole.hung);
  std::size_t shown = 0; // how far into the whole play's output the last cut got
  // Cut after no byte, then after every byte but the last, which would be
  // the whole play; in the sanitizer build too, as it takes only seconds.
  for (std::size_t cut = 0; cut < program.play.size(); ++cut) {
    const Outcome r =
        runguarded(program.name, program.play.substr(0, cut), Input::piped, Output::piped, guard);
    const std::string where =
        "cut after " + std::to_string(cut) + " bytes: ..." + before(program.play, cut);
    EXPECT_FALSE(r.hung) << where;
    EXPECT_EQ(r.status, 0) << where;
    EXPECT_EQ(r.errors, "") << where;
    // Either the cut play had all the keys it needed, or it stopped early.
    std::size_t reached = whole.output.size();
    if (r.output != whole.output) {
      const std::string& end = program.atend;
      ASSERT_TRUE(r.output.size() >= end.size() &&
                  r.output.compare(r.output.size() - end.size(), end.size(), end) == 0)
          << where << "\nit did not end in order, its output ends:\n"
          << r.output.substr(r.output.size() > 300 ? r.output.size() - 300 : 0);
      reached = r.output.size() - end.size();
      ASSERT_EQ(r.output.compare(0, reached, whole.output, 0, reached), 0)
          << where << "\nwhat it showed before its end is not a beginning of the whole play";
    }
    EXPECT_GE(reached, shown) << where << "\na longer cut showed less of the play";
    shown = reached;
    if (HasFailure()) {
      break; // the first broken cut tells the story
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EndOfInput, testing::ValuesIn(programs()),
                         [](const auto& each) { return identifier(each.param); });

// The table is the list of programs that every sweep plays: a program
// built but left out of it would go unproven.
TEST(Programs, EveryBuiltProgramIsInTheTable) {
  DIR* dir = opendir(KITSORA_BIN_DIR);
  ASSERT_NE(dir, nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.rfind("kitsora-simulator", 0) != 0 && name != "farewell") {
      continue;
    }
    bool listed = false;
    for (const Program& program : programs()) {
      listed = listed || program.name == name;
    }
    EXPECT_TRUE(listed) << name << " is built but not in tests/programs.cpp";
  }
  closedir(dir);
}

} // namespace
} // namespace kitsora::test
