// Every program of the project, each with the play that takes it furthest
// and the screen it leaves when its input runs out. A new program is one
// more line in programs.cpp; the end-of-input sweep, the faults of the
// outside world, the fuzzer's seeds and the coverage run all take it from
// here.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kitsora::test {

struct Program {
  std::string name;
  // What the program shows last when its input ends: the game's cleared
  // screen with the release's version line, farewell's closing note.
  std::string atend;
  // Its whole winning play, from the first key to the last, with detours
  // through its menus, losses and restarts; for a release that cannot be
  // won, its longest ending.
  std::string play;
};

const std::vector<Program>& programs();

// A test run for a program is named after it.
inline void PrintTo(const Program& program, std::ostream* out) {
  *out << program.name;
}

// The program's name as a test may be called: its dashes made underscores.
std::string identifier(const Program& program);

} // namespace kitsora::test
