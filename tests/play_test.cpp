// PLAY.BAT of the Windows and DOS zips, started as a player starts it: it
// plays a release by its name, or Beta 1.4.2 when it is given none, and
// then the bootdisk's farewell; a name it does not know gets the list of
// the names it knows, and nothing is played.
#include "tests/expect.hpp"
#include "tests/platform.hpp"
#include "tests/run.hpp"
#include "tests/screens.hpp"

#include <string>

namespace kitsora::test {
namespace {

struct Case {
  const char* name;
  Expected shown;
};

// What PLAY.BAT says to a name it does not know.
std::string unknown(const std::string& name) {
  const bool windows = platform() == Platform::windows;
  return "There is no release called " + name +
         ". PLAY NAME plays the release NAME,\n"
         "typed in capitals or in small letters, and PLAY alone plays\n"
         "Beta 1.4.2 (KITSORA). The names are:\n"
         "  KITSORA  Beta 1.4.2\n"
         "  KITB14   Beta 1.4\n"
         "  KITB12   Beta 1.2\n"
         "  KITB11   Beta 1.1\n" +
         (windows ? "  KITPA32  Pre-Alpha 3.2, its Windows build\n"
                  : "  KITPA32  Pre-Alpha 3.2\n") +
         "  KITPA31  Pre-Alpha 3.1\n"
         "  KITPA25  Pre-Alpha 2.5\n"
         "  KITPA21  Pre-Alpha 2.1\n";
}

TEST(Play, PlaysTheNamedReleaseThenFarewellOrListsTheNames) {
  // The title screen of Beta 1.2, 20 lines, is checked by betas_test; here
  // its version line tells the release.
  const Expected beta12 = Expected().lines(20, 81) << clear + version12 << farewell;
  const Case cases[] = {
      {"", Expected() << title() << goodbye << farewell},
      {"KITB12", beta12},
      {"kitb12", beta12},
      {"KITB13", Expected() << unknown("KITB13")},
      // Either case, not a mix of the two.
      {"KitB12", Expected() << unknown("KitB12")},
      // The closing screen is no release.
      {"FAREWELL", Expected() << unknown("FAREWELL")},
  };
  for (const Case& c : cases) {
    // Exit Game at the title, and Enter at farewell's note.
    const Outcome r = runplay(c.name, "3\n\n");
    EXPECT_TRUE(matches(r.output, c.shown)) << "PLAY " << c.name;
  }
}

} // namespace
} // namespace kitsora::test
