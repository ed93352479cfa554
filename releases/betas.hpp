// The Beta releases before 1.4.2, each told by what sets it apart.
#pragma once

#include "game/release.hpp"

namespace kitsora {

// How the rock read before Beta 1.4.2.
inline constexpr std::string_view themhead =
    "You threw a rock at the Kitsora, it hit them head. how rude!\n";

inline constexpr Release beta14{
    .version = "\nThanks for playing! (Kitsora Simulator Beta 1.4 by Mossgrove on Github.)\n",
    .rock = themhead,
    .secondlevelclears = true,
    .chapter = &chapterone,
    .end = beta142.end,
};

// Scenes 1 to 5 in 63 columns: all that had been written by Beta 1.2.
inline constexpr chapter::Telling firstfivescenes{
    .heading = "Press Enter to go through dialogue. \n",
    .scenes = 5,
    .columns = 63,
    .firstquestion = &chapter::narrowintelligence,
    .waitsafterfirstbeat = true,
};

inline constexpr Release beta12{
    .version = "\n(Kitsora Simulator Beta 1.2 by Mossgrove on Github.)\n",
    .rock = themhead,
    .secondlevelclears = false,
    .chapter = &firstfivescenes,
    .end =
        {
            .thanks = "Thanks for playing Kitsora Simulator! I hope you enjoyed it. \n",
            .unfortunately = "Unfortunately, this is all that's been programmed as of now. \n",
            .staytuned =
                "Stay tuned to the Github Page of Kitsora Simulator for newer releases! \n",
            .afterpage = " \n",
        },
};

// Beta 1.2's game with a title menu instead of a Continue Menu.
inline constexpr Release beta11{
    .version = "\n(Kitsora Simulator Beta 1.1 by Mossgrove on Github.)\n \n",
    .rock = themhead,
    .secondlevelclears = beta12.secondlevelclears,
    .chapter = beta12.chapter,
    .end = beta12.end,
};

} // namespace kitsora
