// What sets one Pre-Alpha release apart from another: the levels of these
// releases are played once, in releases/prealpha, from such a description.
#pragma once

#include <cstdint>
#include <string_view>

namespace kitsora::prealpha {

// Where the charm level leads.
enum class Goal : std::uint8_t {
  secondlevel, // a charm level of 100 wins the Kitsora's trust
  cap,         // no win: the charm level is held at 100
  none,        // no win and no limit
};

// The lines of the first level's menu that changed from release to release.
struct Menu {
  std::string_view question = "\nWhat will you do?: \n";
  std::string_view feed = "\n3. Feed her";
  std::string_view exit = "\n4. Exit game\n";
};

struct Release {
  std::string_view version; // the version line: on the title screen and every ending
  std::int16_t berry = 10;  // charm a berry brings
  std::int16_t pet = 10;    // charm a pet brings, once the Kitsora lets herself be petted
  Goal goal = Goal::secondlevel;
  Menu menu{};
  bool headeronrestart = true; // whether a restart tells again that the Kitsora has appeared
  bool blankbelowmenu = false; // a line with one blank between the title's menu and version line
};

} // namespace kitsora::prealpha
