// What sets one release of the game apart from another.
#pragma once

#include <string_view>

namespace kitsora {

struct Release {
  std::string_view version; // the version line, printed on every ending
  std::string_view rock;    // the first level's message for a thrown rock
};

inline constexpr Release beta142{
    .version = "\nThanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)\n",
    .rock = "You threw a rock at the Kitsora, it hit their head. how rude!\n",
};

} // namespace kitsora
