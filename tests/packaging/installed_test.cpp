// The programs as installed under games/, each started from there.
#include "tests/expect.hpp"
#include "tests/programs.hpp"
#include "tests/run.hpp"
#include "tests/screens.hpp"

#include <string>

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

// Whatever the program, a closed keyboard ends it on its last screen: a
// release's cleared screen with only its version line, farewell's note.
// The table holds every program that is installed (programtable_test
// checks it against the build's list).
TEST(Installed, EveryProgramEndsOnItsLastScreenWhenItsInputEnds) {
  for (const Program& program : programs()) {
    const Outcome r = run(program.name, "");
    const std::size_t lastclear = r.output.rfind(clear);
    ASSERT_NE(lastclear, std::string::npos) << program.name;
    EXPECT_EQ(r.output.substr(lastclear), program.atend) << program.name;
    EXPECT_EQ(r.status, 0) << program.name;
  }
}

} // namespace
} // namespace kitsora::test
