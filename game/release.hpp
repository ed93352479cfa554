// What sets one release of the game apart from another.
#pragma once

#include "game/chapter/script.hpp"

#include <string_view>

namespace kitsora {

// The screen left standing after the chapter: three lines, the project
// page, and the version line.
struct EndScreen {
  std::string_view thanks;
  std::string_view unfortunately;
  std::string_view staytuned;
  std::string_view afterpage; // ends the line of the project page's address
};

struct Release {
  std::string_view version; // the version line, printed on every ending
  std::string_view rock;    // the first level's message for a thrown rock
  bool secondlevelclears;   // whether the second level clears the screen on entry
  const chapter::Telling* chapter;
  EndScreen end;
};

// Chapter One as Beta 1.4.2 tells it: every scene.
extern const chapter::Telling chapterone;

inline constexpr Release beta142{
    .version = "\nThanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)\n",
    .rock = "You threw a rock at the Kitsora, it hit their head. how rude!\n",
    .secondlevelclears = true,
    .chapter = &chapterone,
    .end =
        {
            .thanks = "Thanks for playing Chapter 1 of Kitsora Simulator! I hope you enjoyed it.\n",
            .unfortunately = "Unfortunately, this is all that's been written as of now.\n",
            .staytuned = "Stay tuned to the Github Page of Kitsora Simulator for newer releases!\n",
            .afterpage = "\n",
        },
};

} // namespace kitsora
