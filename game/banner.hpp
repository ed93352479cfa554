// The game's title in block letters, four rows a word. Every row is filled
// with blanks to the width of the wider word.
#pragma once

#include "console/console.hpp"

#include <span>
#include <string_view>

namespace kitsora {

inline constexpr std::string_view kitsoraletters[] = {
    " __  __ __ __                                           ",
    "|  |/  |__|  |_.-----.-----.----.---.-.                 ",
    "|     <|  |   _|__ --|  _  |   _|  _  |                 ",
    "|__|\\__|__|____|_____|_____|__| |___._|                 ",
};

inline constexpr std::string_view simulatorletters[] = {
    " _______ __                  __         __              ",
    "|     __|__|.--------.--.--.|  |.---.-.|  |_.-----.----.",
    "|__     |  ||        |  |  ||  ||  _  ||   _|  _  |   _|",
    "|_______|__||__|__|__|_____||__||___._||____|_____|__|  ",
};

// Lines of the earlier releases' unboxed title screens.
inline constexpr std::string_view tagline =
    "Simulate the interesting adventure between a Human, and a Kitsora! \n \n";
inline constexpr std::string_view playgame = "1. Play Game \n";
inline constexpr std::string_view exitgame = "2. Exit Game \n";

// The letters without a box, as the earlier releases show them: each word
// followed by a line of blanks as wide as the letters.
void unboxedbanner(Console& con);

} // namespace kitsora
