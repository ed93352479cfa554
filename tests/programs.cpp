#include "tests/programs.hpp"

#include "tests/keys.hpp"
#include "tests/prealpha_screens.hpp"
#include "tests/screens.hpp"

namespace kitsora::test {

namespace {

// The four story screens, the first one shown on the title's own line end.
const std::string prologue = times(4, "\n");

// A first level of the Beta line won after a lost attempt: an invalid
// choice, ten bites at trust 0 and the blackout, a restart, a rock, five
// berries and one too many, five pets.
const std::string betafirst =
    "9\n" + times(10, "1\n") + "1\n" + "2\n" + times(6, "3\n") + times(5, "1\n");

// A second level won after a lost attempt: an invalid choice, a refused
// hug, ten kisses and the blackout, a restart, eight pets and a ninth that
// is refused, a kiss, and the hug from 80 that reaches 100.
const std::string betasecond = "9\n2\n" + times(10, "3\n") + "1\n" + times(9, "1\n") + "3\n2\n";

// Chapter One on its longer branches: the answers 2 and 2.
const std::string chapterone = chapterkeys("2\n", 3, "2\n");
// The chapter of Beta 1.2 and 1.1, scenes 1 to 5, on the answer-2 branch.
const std::string firstfivescenes = firstfivescenekeys("2\n", 3);

// The Pre-Alpha levels, each won after a lost attempt; a word that is not
// a number does again what the last choice did (here the tenth bite, a
// berry, the tenth kiss).
const std::string prealphafirst =
    "x\n" + times(9, "1\n") + "x\n" + "1\n" + "2\n" + "3\nx\n" + times(4, "3\n") + times(5, "1\n");
const std::string prealphasecond =
    "5\n2\n" + times(9, "3\n") + "x\n" + "1\n" + times(9, "1\n") + "3\n2\n";
// The demo end takes one more entry.
const std::string demoend = "1\n";

// Farewell's closing screen: its last clear and the note below it.
const std::string farewellnote = farewell.substr(farewell.rfind(clear));

} // namespace

const std::vector<Program>& programs() {
  static const std::vector<Program> all = {
      // A redrawn title, the Continue Menu and back, then the whole game.
      {"kitsora-simulator", clear + version,
       "x\n2\n6\n1\n" + prologue + betafirst + betasecond + chapterone},
      {"kitsora-simulator-b14", clear + version14,
       "2\n6\n1\n" + prologue + betafirst + betasecond + chapterone},
      {"kitsora-simulator-b12", clear + version12,
       "2\n4\n1\n" + prologue + betafirst + betasecond + firstfivescenes},
      {"kitsora-simulator-b11", clear + version11,
       "1\n" + prologue + betafirst + betasecond + firstfivescenes},
      {"kitsora-simulator-pa32", clear + prealpha::v32,
       "1\n" + prologue + prealphafirst + prealphasecond + demoend},
      // The Windows console build plays the same.
      {"kitsora-simulator-pa32-win", clear + prealpha::v32,
       "1\n" + prologue + prealphafirst + prealphasecond + demoend},
      {"kitsora-simulator-pa31", clear + prealpha::v31,
       "1\n" + prealphafirst + prealphasecond + demoend},
      // The releases that cannot be won, to their longest ending: a lost
      // attempt, a restart, all berries, pets up to the cap of Pre-Alpha
      // 2.5 or a little way past 25 in Pre-Alpha 2.1, then ten rocks in all
      // and the Kitsora fainted, and the restart refused.
      {"kitsora-simulator-pa25", clear + prealpha::v25,
       "1\nx\n" + times(9, "1\n") + "x\n1\n2\n" + times(6, "3\n") + times(8, "1\n") + "3\n" +
           times(9, "2\n") + "2\n"},
      {"kitsora-simulator-pa21", clear + prealpha::v21,
       "x\n" + times(9, "1\n") + "x\n1\n" + times(6, "3\n") + times(3, "1\n") + times(10, "2\n") +
           "2\n"},
      // Words typed before Enter are dropped with it.
      {"farewell", farewellnote, "yes\n"},
  };
  return all;
}

std::string identifier(const Program& program) {
  std::string name = program.name;
  for (char& c : name) {
    c = c == '-' ? '_' : c;
  }
  return name;
}

} // namespace kitsora::test
