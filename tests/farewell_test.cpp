// The bootdisk's closing screen.
#include "tests/expect.hpp"
#include "tests/run.hpp"
#include "tests/screens.hpp"

namespace kitsora::test {
namespace {

// The output must be the farewell text alone, whether the input is empty, lacks a line end or has
// lines to spare.
TEST(Farewell, AnyLineOrTheEndOfInputLeavesTheNoteOnACleanScreen) {
  for (const char* input : {"\n", "yes\n", "first\nsecond\nthird\n", "", "no line end"}) {
    const Outcome r = run("farewell", input);
    EXPECT_TRUE(matches(r.output, Expected() << farewell)) << "typed " << input;
    EXPECT_EQ(r.status, 0);
  }
}

} // namespace
} // namespace kitsora::test
