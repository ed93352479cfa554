// The first level: win the trust of the wild Kitsora.
#include "console/shapes.hpp"
#include "game/messages.hpp"
#include "game/stages.hpp"

namespace kitsora {

namespace {

// Trust and both healths move in steps of 10, or trust drops to 0, so the later tests for exactly
// 100 and exactly 0 cannot be stepped over. A step of 15 would need range tests instead.
struct Trust {
  std::int16_t trust = 0;
  std::int16_t health = 100;
  std::int16_t berries = 5;
  std::int16_t kitsorahealth = 100;
};

void stats(Console& con, const Trust& t) {
  con.print(rule);
  con.print(kitsorastats);
  con.print(kitsorahealth, t.kitsorahealth);
  con.print("\n \n");
  con.print(yourstats);
  con.print(yourhealth, t.health);
  con.print("\n");
  con.print(berriesleft, t.berries);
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

// What an action led to.
enum class After : std::uint8_t { playing, raised, exited };

// From a trust of 0, two berries give 20 and a pet still costs health; the third gives 30, and
// petting starts to work.
After pet(Console& con, Trust& t) {
  if (t.trust < 25) {
    say(con, "You tried to pet the Kitsora, but they bit you! \n");
    t.health -= 10;
    return After::playing;
  }
  say(con, "You've pet the Kitsora, they seem less mad now!\n");
  t.trust += 10;
  return After::raised;
}

void rock(Console& con, Trust& t, std::string_view message) {
  say(con, message);
  t.trust = 0;
  t.kitsorahealth -= 10;
}

// Five berries give at most 50 trust, so the other 50 must come from petting. The test for 0 keeps
// the count from going negative.
After feed(Console& con, Trust& t) {
  if (t.berries == 0) {
    say(con, "You're out of wild Fabletberries!\n");
    return After::playing;
  }
  say(con, "You threw a wild FabletBerry near the Kitsora, they ate it!\n");
  t.berries -= 1;
  t.trust += 10;
  return After::raised;
}

After act(Console& con, Trust& t, const Release& release, Choice choice) {
  switch (choice) {
  case 1: return pet(con, t);
  case 2: rock(con, t, release.rock); return After::playing;
  case 3: return feed(con, t);
  case 4: con.signoff(); return After::exited;
  default: say(con, invalidoption); return After::playing;
  }
}

// The loss message once a health has run out, or nothing.
std::string_view loss(const Trust& t) {
  // An empty result means the attempt goes on, so every loss message must have text.
  if (t.health == 0) {
    return blackedout;
  }
  if (t.kitsorahealth == 0) {
    return "Kitsora lost all of their health, they fainted!\n";
  }
  return {};
}

} // namespace

// The inner loop is one attempt and ends only with a loss; winning and exiting return from inside
// it, so restart is reached only after a loss.
void firstlevel(Console& con, const Release& release) {
  for (;;) { // an attempt, from the start values
    Trust t;
    Choice answer = 0;
    con.clearit();
    con.print(rule);
    con.print("A wild Kitsora has appeared!\n");
    std::string_view lost;
    while (lost.empty()) {
      stats(con, t);
      const After after = act(con, t, release, con.readchoice());
      if (after == After::exited) {
        return;
      }
      // The winning message is cleared at once.
      if (after == After::raised && t.trust == 100) {
        con.clearit();
        // The second level runs inside this call, and the return keeps a finished game from
        // falling back into this one.
        secondlevel(con, release);
        return;
      }
      lost = loss(t);
    }
    if (!restart(con, lost, answer)) {
      return;
    }
  }
}

} // namespace kitsora
