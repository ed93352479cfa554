// The bootdisk's closing screen.
#include "tests/expect.hpp"
#include "tests/run.hpp"
#include "tests/screens.hpp"

namespace kitsora::test {
namespace {

const std::string farewell =
    clear + "Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)\n \n" +
    "It is now safe to turn off your computer. \n" + "(Press enter to exit to DOS.) \n" + clear +
    "Note: This bootdisk is not intended to be used for system maintenance.\n";

TEST(Farewell, AnyLineOrTheEndOfInputLeavesTheNoteOnACleanScreen) {
  for (const char* input : {"\n", "yes\n", "first\nsecond\nthird\n", "", "no line end"}) {
    const Outcome r = run("farewell", input);
    EXPECT_TRUE(matches(r.output, Expected() << farewell)) << "typed " << input;
    EXPECT_EQ(r.status, 0);
  }
}

} // namespace
} // namespace kitsora::test
