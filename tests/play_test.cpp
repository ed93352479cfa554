// PLAY.BAT of the Windows and DOS zips, started as a player starts it: it
// plays a release by its name, or Beta 1.4.2 when it is given none, and
// then the bootdisk's farewell; on Windows also by the name of the
// release's program beside it, with .exe or without. A name it does not
// know gets the list of the names it knows, and nothing is played.
#include "tests/expect.hpp"
#include "tests/platform.hpp"
#include "tests/prealpha_screens.hpp"
#include "tests/run.hpp"
#include "tests/screens.hpp"

#include <string>

namespace kitsora::test {
namespace {

struct Case {
  const char* name;
  Expected shown;
  // Exit Game at the title, and Enter at farewell's note.
  const char* keys = "3\n\n";
};

// What PLAY.BAT says to a name it does not know: on Windows each release
// with its program.
std::string unknown(const std::string& name) {
  const std::string there = "There is no release called " + name + ". ";
  if (launcher().platform == "windows") {
    return there + "PLAY NAME plays the release NAME,\n"
                   "typed in capitals or in small letters, or the release whose program\n"
                   "is NAME, and PLAY alone plays Beta 1.4.2 (KITSORA). The names are:\n"
                   "  KITSORA  kitsora-simulator           Beta 1.4.2\n"
                   "  KITB14   kitsora-simulator-b14       Beta 1.4\n"
                   "  KITB12   kitsora-simulator-b12       Beta 1.2\n"
                   "  KITB11   kitsora-simulator-b11       Beta 1.1\n"
                   "  KITPA32  kitsora-simulator-pa32-win  Pre-Alpha 3.2, its Windows build\n"
                   "  KITPA31  kitsora-simulator-pa31      Pre-Alpha 3.1\n"
                   "  KITPA25  kitsora-simulator-pa25      Pre-Alpha 2.5\n"
                   "  KITPA21  kitsora-simulator-pa21      Pre-Alpha 2.1\n";
  }
  return there + "PLAY NAME plays the release NAME,\n"
                 "typed in capitals or in small letters, and PLAY alone plays\n"
                 "Beta 1.4.2 (KITSORA). The names are:\n"
                 "  KITSORA  Beta 1.4.2\n"
                 "  KITB14   Beta 1.4\n"
                 "  KITB12   Beta 1.2\n"
                 "  KITB11   Beta 1.1\n"
                 "  KITPA32  Pre-Alpha 3.2\n"
                 "  KITPA31  Pre-Alpha 3.1\n"
                 "  KITPA25  Pre-Alpha 2.5\n"
                 "  KITPA21  Pre-Alpha 2.1\n";
}

// A program's name plays its release on Windows, and nothing on DOS, where
// the programs have their short names alone.
Case program(const char* name, const Expected& release, const char* keys = "3\n\n") {
  return {name, launcher().platform == "windows" ? release : Expected() << unknown(name), keys};
}

TEST(Play, PlaysTheNamedReleaseThenFarewellOrListsTheNames) {
  // The title screen of Beta 1.2, 20 lines, is checked by betas_test; here
  // its version line tells the release.
  const Expected beta12 = Expected().lines(20, 81) << clear + version12 << farewell;
  const Expected beta142 = Expected() << title() << goodbye << farewell;
  const Expected prealpha32 = Expected() << prealpha::title(prealpha::v32)
                                         << prealpha::goodbye(prealpha::v32) << farewell;
  const Case cases[] = {
      {"", beta142},
      {"KITB12", beta12},
      {"kitb12", beta12},
      {"KITB13", Expected() << unknown("KITB13")},
      // Either case, not a mix of the two.
      {"KitB12", Expected() << unknown("KitB12")},
      // The closing screen is no release.
      {"FAREWELL", Expected() << unknown("FAREWELL")},
      {"farewell.exe", Expected() << unknown("farewell.exe")},
      // The programs beside PLAY.BAT on Windows, named as their files are.
      program("kitsora-simulator", beta142),
      program("kitsora-simulator-b12", beta12),
      program("kitsora-simulator-b12.exe", beta12),
      {"KITSORA-SIMULATOR-B12", Expected() << unknown("KITSORA-SIMULATOR-B12")},
      // Pre-Alpha 3.2's program on Windows is its Windows build's, whose
      // title has two entries; the DOS build's program is not there.
      program("kitsora-simulator-pa32-win", prealpha32, "2\n\n"),
      {"kitsora-simulator-pa32", Expected() << unknown("kitsora-simulator-pa32")},
  };
  for (const Case& c : cases) {
    const Outcome r = runplay(c.name, c.keys);
    EXPECT_TRUE(matches(r.output, c.shown)) << "PLAY " << c.name;
  }
}

} // namespace
} // namespace kitsora::test
