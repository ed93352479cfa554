// The screens of Beta 1.4.2 as the player sees them, written out here on
// their own so that the tests check the game against them.
#pragma once

#include <string>

namespace kitsora::test {

inline const std::string clear = "\x1b[H\x1b[2J";
inline const std::string rule = std::string(80, '_') + "\n";
inline const std::string version =
    "\nThanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)\n";
// What Exit Game leaves, and every other ending of a level.
inline const std::string goodbye = clear + version;
// The earlier Betas' version lines, each of its own form.
inline const std::string version14 =
    "\nThanks for playing! (Kitsora Simulator Beta 1.4 by Mossgrove on Github.)\n";
inline const std::string version12 = "\n(Kitsora Simulator Beta 1.2 by Mossgrove on Github.)\n";
inline const std::string version11 = "\n(Kitsora Simulator Beta 1.1 by Mossgrove on Github.)\n \n";

std::string title();
std::string continuemenu();

// The prologue's closing lines.
inline const std::string presstocontinue = "Press Enter to continue \n";
inline const std::string presstostart = "--PRESS ENTER TO START THE GAME--\n";

// First level.
inline const std::string wildkitsora = clear + rule + "A wild Kitsora has appeared!\n";
std::string truststats(int kitsorahealth, int health, int berries, int trust);
// An outcome message on a fresh screen.
std::string message(const std::string& text);
inline const std::string bitten = "You tried to pet the Kitsora, but they bit you! \n";
inline const std::string petted = "You've pet the Kitsora, they seem less mad now!\n";
inline const std::string rock = "You threw a rock at the Kitsora, it hit their head. how rude!\n";
inline const std::string fed = "You threw a wild FabletBerry near the Kitsora, they ate it!\n";
inline const std::string noberries = "You're out of wild Fabletberries!\n";
inline const std::string invalid = "Please choose a valid option!\n";
inline const std::string blackedout = "You lost all of your health, you blacked out!\n";
inline const std::string fainted = "Kitsora lost all of their health, they fainted!\n";
std::string restartprompt(const std::string& loss);

// Second level.
inline const std::string gainedtrust =
    clear + rule + "You've gained the trust of the wild Kitsora! \n";
std::string friendstats(int health, int friendship);
inline const std::string enjoyed = "You've pet the Kitsora, they enjoyed it! \n";
inline const std::string movedaway = "You tried to pet the Kitsora, but they moved away! \n";
inline const std::string avoided = "You tried to hug the Kitsora, they avoided your hug! \n";
inline const std::string hugged = "You hugged the Kitsora, they're super happy now! \n";
inline const std::string kissed =
    "You tried to kiss the Kitsora, but they hit you with their stick instead! \n";

// Chapter One.
inline const std::string dialogue = clear + "Press Enter to go through dialogue.\n" + rule;
inline const std::string intelligence =
    "Kitsora: Of course I can, human. Kitsora's are very intelligent\n"
    "Fablet. Didn't you know that?\n\n"
    "1. Yes, of course.\n"
    "2. I didn't know that.\n";
inline const std::string workerasks =
    "Worker: Here's your to go box. Oh, and by the way, is that your\n"
    "Fablet over there? They don't look too good. Are they doing alright?\n\n"
    "1. Yeah. they're just having a bad day, that's all.\n"
    "2. I think theyre about to cry, I don't know what's wrong.\n\n";
inline const std::string workerfine =
    "Worker: Ah, I see. Here's your to go box. have a good rest of your day!\n";
inline const std::string workerworried =
    "Worker: Oh no, that's not good! Here, take this free FabletPuff "
    "too. This should cheer them up. I hope their day gets better.\n";
inline const std::string workerunsure =
    "Ah, I see. Here's your to go box. have a good rest of your day!\n";
std::string endscreen();

// The bootdisk's farewell, from its first clear to the note it leaves.
inline const std::string farewell =
    clear + "Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)\n \n" +
    "It is now safe to turn off your computer. \n" + "(Press enter to exit to DOS.) \n" + clear +
    "Note: This bootdisk is not intended to be used for system maintenance.\n";

} // namespace kitsora::test
