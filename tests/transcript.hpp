// Shared pieces of the transcript tests of Beta 1.4.2.
#pragma once

#include "tests/expect.hpp"
#include "tests/keys.hpp"
#include "tests/run.hpp"
#include "tests/screens.hpp"

#include <string>
#include <string_view>

namespace kitsora::test {

inline Outcome play(std::string_view input) {
  return run("kitsora-simulator", input);
}

// The four story screens, from the clear before the first to the last one
// waiting for Enter; the story lines themselves are at most 63 wide.
inline Expected storyscreens() {
  Expected e;
  e << clear << "Game Plot:\n";
  e.lines(5, 63) << "\n" << presstocontinue << clear;
  e.lines(7, 63) << "\n" << presstocontinue << clear;
  e.lines(6, 63) << "\n" << presstocontinue << clear;
  return e.lines(5, 63) << " \n" << presstostart;
}

// The whole prologue, up to the clear that hands over to the first level.
inline Expected prologue() {
  return storyscreens() << clear;
}

// Keys that bring the first level's trust to 90: three berries, six pets.
inline const std::string toninety = "3\n3\n3\n" + times(6, "1\n");
// One more pet wins it, in ten turns.
inline const std::string winfirst = toninety + "1\n";

// What those keys show, from the level's opening to the stats with trust 90.
inline Expected ninety() {
  Expected e;
  e << wildkitsora << truststats(100, 100, 5, 0);
  for (int berries = 4; berries >= 2; --berries) {
    e << message(fed) << truststats(100, 100, berries, (5 - berries) * 10);
  }
  for (int trust = 40; trust <= 90; trust += 10) {
    e << message(petted) << truststats(100, 100, 2, trust);
  }
  return e;
}

// Up to the message of the winning pet, cleared at once.
inline Expected wonfirst() {
  return ninety() << message(petted) << clear;
}

// Keys that win the second level: three pets, then four hugs (30, 50, 70,
// 90, 110).
inline const std::string winsecond = "1\n1\n1\n2\n2\n2\n2\n";

inline Expected wonsecond() {
  Expected e;
  e << gainedtrust << friendstats(100, 0);
  for (int friendship = 10; friendship <= 30; friendship += 10) {
    e << message(enjoyed) << friendstats(100, friendship);
  }
  for (int friendship = 50; friendship <= 90; friendship += 20) {
    e << message(hugged) << friendstats(100, friendship);
  }
  return e << message(hugged);
}

} // namespace kitsora::test
