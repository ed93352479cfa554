// The screens of the Pre-Alpha releases as the player sees them, written out
// here on their own so that the tests check the programs against them.
#pragma once

#include "tests/screens.hpp"

#include <string>

namespace kitsora::test::prealpha {

inline const std::string v32 = "\n(Kitsora Simulator Pre-Alpha 3.2 by Mossgrove on Github.) \n \n";
inline const std::string v31 = "\n(Kitsora Simulator Pre-Alpha 3.1 by Mossgrove on Github.) \n \n";
inline const std::string v25 = "\n(Kitsora Simulator Pre-Alpha 2.5 by Mossgrove on Github.) \n \n";
inline const std::string v21 =
    "\n(Kitsora Simulator MS-DOS Pre-Alpha 2.1 by Mossgrove on Github.) \n \n";

// Every ending but the demo end: a cleared screen with the version line.
inline std::string goodbye(const std::string& version) {
  return clear + version;
}

// The banner, the two-entry menu and the version line; Pre-Alpha 2.5 has a
// line with one blank below its menu.
std::string title(const std::string& version, bool blankbelowmenu = false);

inline const std::string shortrule = std::string(29, '_') + "\n \n";
inline const std::string plainrule = std::string(29, '_') + "\n";

// First level.
inline const std::string header =
    clear + shortrule + "Current event: " + "a Wild Kitsora has appeared!\n";
// The menus of the first level: 3.x, 2.5, 2.1.
enum class Menu { feed, tryfeed, compact };
struct Charm {
  int charm = 0;
  int kitsorahealth = 100;
  int health = 100;
  int berries = 5;
};
std::string charmstats(Menu menu, Charm c);
// An event on a fresh screen.
std::string event(const std::string& message);
inline const std::string bitten = "You tried to pet Kitsora, but she bit you! \n";
inline const std::string petted = "You've pet Kitsora, she seems less mad now!\n";
inline const std::string rock = "You threw a rock at Kitsora, it hit her head! you made her cry.\n";
inline const std::string fed = "You threw a FabletBerry near Kitsora, she took it and ate it!\n";
inline const std::string noberries = "You're out of berries!\n";
inline const std::string fainted = "Kitsora lost all of her health, she fainted!\n";
// The invalid-option and blackout messages are those of Beta 1.4.2.
std::string restartprompt(const std::string& loss);

// Second level.
inline const std::string opening =
    shortrule + "You've successfully gained the trust of the wild Kitsora! \n";
std::string friendstats(int friendship, int health = 100);
// An outcome on a fresh screen, without the event prefix.
std::string say(const std::string& message);
inline const std::string enjoyed = "You've pet the Kitsora, she enjoyed it! \n";
inline const std::string movedaway = "You tried to pet the Kitsora, but she moved away! \n";
inline const std::string avoided = "You tried to hug the Kitsora, she avoided your hug! \n";
inline const std::string hugged = "You hugged the Kitsora, she's super happy now! \n";
inline const std::string kissed =
    "You tried to kiss the Kitsora, but she hit you with her stick instead! \n";
std::string demoend(const std::string& version);

} // namespace kitsora::test::prealpha
