// The transcripts' launchers: one for each platform of the build's table
// (cmake/platforms.cmake), in its order, so that a platform added there is
// played by the transcripts or the test fails; and a name of
// KITSORA_PLATFORM that is none of them, or a machine the build does not
// have, is named so, never played as this build's programs.
#include "tests/platform.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kitsora::test {
namespace {

TEST(Launchers, OneForEachPlatformOfTheBuildInItsOrder) {
  std::string names;
  for (const std::string& name : launched()) {
    names += (names.empty() ? "" : " ") + name;
  }
  EXPECT_EQ(names, KITSORA_PLATFORMS);
}

TEST(Launchers, KnowOnlyThePlatformsAndMachinesOfTheBuild) {
  struct Case {
    const char* chosen;
    const char* platform; // nullptr: no such platform
  };
  const Case cases[] = {
      {"", "linux"},
      {"linux", "linux"},
      {"linux-x86_64", "linux-x86_64"},
      {"linux-s390x", "linux-s390x"},
      {"windows", "windows"},
      {"dos", "dos"},
      {"web", "web"},
      {"posix", nullptr},
      {"Windows", nullptr},
      {"amiga", nullptr},
      {"linux-", nullptr},
      {"linux-vax", nullptr},
      {"windows-x86_64", nullptr},
  };
  for (const Case& c : cases) {
    Launcher launcher;
    const bool known = launcherof(c.chosen, launcher);
    EXPECT_EQ(known, c.platform != nullptr) << "KITSORA_PLATFORM=" << c.chosen;
    if (known && c.platform != nullptr) {
      EXPECT_EQ(launcher.platform, c.platform) << "KITSORA_PLATFORM=" << c.chosen;
    }
  }
}

} // namespace
} // namespace kitsora::test
