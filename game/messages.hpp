// Lines that more than one level shows, in one release or in several.
#pragma once

#include <string_view>

namespace kitsora {

inline constexpr std::string_view invalidoption = "Please choose a valid option!\n";
inline constexpr std::string_view blackedout = "You lost all of your health, you blacked out!\n";

// The stats screens.
inline constexpr std::string_view kitsorastats = "Kitsora's Stats: \n";
inline constexpr std::string_view kitsorahealth = "Kitsora's Health: %d";
inline constexpr std::string_view yourstats = "Your Stats: \n";
inline constexpr std::string_view yourhealth = "Your Health: %d";
inline constexpr std::string_view berriesleft = "Berries Left: %d";
inline constexpr std::string_view friendshiplevel = "Friendship Level: %d";

// What the player may do once the Kitsora trusts them.
inline constexpr std::string_view friendshipactions[] = {
    "1. Pet the Kitsora \n",
    "2. Hug the Kitsora \n",
    "3. Kiss the Kitsora \n",
    "4. Exit game \n",
};

} // namespace kitsora
