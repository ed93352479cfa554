// The fixed shapes that frame the screens: the rule across the screen, the
// boxes of the title screen and the Continue Menu, and the prompt that
// offers a new attempt after a loss.
#pragma once

#include "console/console.hpp"

#include <cstddef>
#include <string_view>

namespace kitsora {

inline constexpr std::string_view rule =
    "________________________________________________________________________________\n";

// A box: its content columns between the two frames.
struct Box {
  std::size_t width;
};
// The 70-column boxes of the title screen and the Continue Menu.
inline constexpr Box widebox{68};
// The narrower Continue Menu of Beta 1.4.
inline constexpr Box narrowbox{55};

// Top and bottom edge of the title screen's boxes: a blank, then hyphens.
void boxborder(Console& con, Box box);
// Top and bottom edge of the Continue Menu: the same with a blank after it.
void menuborder(Console& con, Box box);
void boxdivider(Console& con, Box box);
void blankboxline(Console& con, Box box);
// The frame, a blank, the text filled with blanks to the box's width, the
// frame.
void boxline(Console& con, std::string_view text, Box box);

// An outcome on a fresh screen: cleared, the rule, then the message.
void say(Console& con, std::string_view message);

// The question after a loss and its two answers.
void restartquestion(Console& con);

// Shows the loss and asks for a new attempt; true when the player answers 1.
// Any other answer ends the game with the version line.
bool restart(Console& con, std::string_view loss, Choice& answer);

} // namespace kitsora
