// The title screen of Beta 1.4 and 1.2: Play Game tells the story, Continue
// opens the Continue Menu, and every other choice ends the game. A Continue
// Menu choice that neither starts a stage nor goes back ends the program
// without a word.
#pragma once

#include "console/console.hpp"
#include "game/release.hpp"

namespace kitsora {

struct TitleScreen {
  void (*draw)(Console& con);
  Choice (*continuemenu)(Console& con); // the choice read, 0 for text
  Choice back;                          // the Continue Menu's Back to Main Menu
};

// Both choices start at 0 each time the title is drawn, so that text that
// is no number leaves 0.
void playfromtitle(Console& con, const Release& release, const TitleScreen& title);

} // namespace kitsora
