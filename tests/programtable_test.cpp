// The table of programs that the sweeps and the fuzzer play names every
// program of the game, in the order of cmake/programs.cmake, so that a
// program added there is not left out of them.
#include "tests/programs.hpp"

#include <gtest/gtest.h>

namespace kitsora::test {
namespace {

TEST(ProgramTable, NamesEveryProgramOfTheGameInTheOrderOfTheBuild) {
  std::string names;
  for (const Program& program : programs()) {
    names += (names.empty() ? "" : " ") + program.name;
  }
  EXPECT_EQ(names, KITSORA_PROGRAMS);
}

} // namespace
} // namespace kitsora::test
