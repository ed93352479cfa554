// The first level: win the trust of the wild Kitsora.
#include "console/shapes.hpp"
#include "game/stages.hpp"

namespace kitsora {

namespace {

struct Trust {
  std::int16_t trust = 0;
  std::int16_t health = 100;
  std::int16_t berries = 5;
  std::int16_t kitsorahealth = 100;
};

void stats(Console &con, const Trust &t) {
  con.print(rule);
  con.print("Kitsora's Stats: \n");
  con.print("Kitsora's Health: %d", t.kitsorahealth);
  con.print("\n \n");
  con.print("Your Stats: \n");
  con.print("Your Health: %d", t.health);
  con.print("\n");
  con.print("Berries Left: %d", t.berries);
  con.print("\n");
  con.print(rule);
  con.print("Trust Level: %d", t.trust);
  con.print("\n");
  con.print(rule);
  con.print("What will you do?: \n");
  con.print("1. Pet them\n");
  con.print("2. Throw a rock at them\n");
  con.print("3. Feed them\n");
  con.print("4. Exit game\n");
  con.print(rule);
}

void say(Console &con, std::string_view message) {
  con.clearit();
  con.print(rule);
  con.print(message);
}

} // namespace

void firstlevel(Console &con, const Release &release) {
  for (;;) {
    Trust t;
    Choice answer = 0;
    con.clearit();
    con.print(rule);
    con.print("A wild Kitsora has appeared!\n");
    for (;;) {
      stats(con, t);
      bool raised = false;
      switch (con.readchoice()) {
      case 1:
        if (t.trust < 25) {
          say(con, "You tried to pet the Kitsora, but they bit you! \n");
          t.health -= 10;
        } else {
          say(con, "You've pet the Kitsora, they seem less mad now!\n");
          t.trust += 10;
          raised = true;
        }
        break;
      case 2:
        say(con, release.rock);
        t.trust = 0;
        t.kitsorahealth -= 10;
        break;
      case 3:
        if (t.berries > 0) {
          say(con, "You threw a wild FabletBerry near the Kitsora, they ate it!\n");
          t.berries -= 1;
          t.trust += 10;
          raised = true;
        } else {
          say(con, "You're out of wild Fabletberries!\n");
        }
        break;
      case 4:
        con.clearit();
        con.version();
        return;
      default: say(con, "Please choose a valid option!\n"); break;
      }
      if (raised && t.trust == 100) {
        con.clearit();
        secondlevel(con, release);
        return;
      }
      if (t.health == 0 || t.kitsorahealth == 0) {
        const std::string_view loss = t.health == 0
                                          ? "You lost all of your health, you blacked out!\n"
                                          : "Kitsora lost all of their health, they fainted!\n";
        if (!restart(con, loss, answer)) {
          return;
        }
        break; // a new attempt, from the start values
      }
    }
  }
}

} // namespace kitsora
