// The fixed shapes that frame the screens: the rule across the screen, the
// 70-column boxes of the title screen and the Continue Menu, and the prompt
// that offers a new attempt after a loss.
#pragma once

#include "console/console.hpp"

#include <string_view>

namespace kitsora {

inline constexpr std::string_view rule =
    "________________________________________________________________________________\n";

inline constexpr std::string_view boxborder =
    " --------------------------------------------------------------------\n";
inline constexpr std::string_view menuborder =
    " -------------------------------------------------------------------- \n";
inline constexpr std::string_view boxdivider =
    "|--------------------------------------------------------------------|\n";
inline constexpr std::string_view blankboxline =
    "|                                                                    |\n";

// A text box line: the frame, a blank, the text filled with blanks to the
// box's width, the frame.
void boxline(Console& con, std::string_view text);

// An outcome on a fresh screen: cleared, the rule, then the message.
void say(Console& con, std::string_view message);

// Shows the loss and asks for a new attempt; true when the player answers 1.
// Any other answer ends the game with the version line.
bool restart(Console& con, std::string_view loss, Choice& answer);

} // namespace kitsora
