// The second level of the Pre-Alpha releases: befriend the Kitsora, then the
// demo is over.
#include "game/messages.hpp"
#include "game/page.hpp"
#include "releases/prealpha/levels.hpp"
#include "releases/prealpha/screens.hpp"

namespace kitsora::prealpha {

namespace {

// An attempt's values; a restart sets them back.
template <class Int> struct Friendship {
  Int friendship = 0;
  Int health = 100;
  Int kitsorahealth = 100;
  Int allowance = 8; // pets the Kitsora enjoys before she has had enough
  Int choice = 0;
};

void opening(Console& con) {
  con.print(shortrule);
  con.print("You've successfully gained the trust of the wild Kitsora! \n");
}

template <class Int> void stats(Console& con, const Friendship<Int>& f) {
  con.print(shortrule);
  con.print(kitsorastats);
  con.print(kitsorahealth, f.kitsorahealth);
  con.print("\n");
  con.print(friendshiplevel, f.friendship);
  con.print("\n \n");
  con.print(yourstats);
  con.print(yourhealth, f.health);
  con.print("\n");
  con.print(shortrule);
  con.print("What will you do next? \n \n");
  for (std::string_view action : friendshipactions) {
    con.print(action);
  }
  con.print(shortrule);
}

// An outcome on a fresh screen; this level has no event prefix.
void outcome(Console& con, std::string_view message) {
  con.clearit();
  con.print(shortrule);
  con.print(message);
}

template <class Int> void pet(Console& con, Friendship<Int>& f) {
  if (f.allowance > 0) {
    add(f.friendship, 10);
    add(f.allowance, -1);
    outcome(con, "You've pet the Kitsora, she enjoyed it! \n");
  }
  // The pet that uses the last of the allowance still counts, but it is the
  // refusal that stays on the screen.
  if (f.allowance == 0) {
    outcome(con, "You tried to pet the Kitsora, but she moved away! \n");
  }
}

template <class Int> void hug(Console& con, Friendship<Int>& f) {
  if (f.friendship < 25) {
    outcome(con, "You tried to hug the Kitsora, she avoided your hug! \n");
    return;
  }
  add(f.friendship, 20);
  outcome(con, "You hugged the Kitsora, she's super happy now! \n");
}

template <class Int> void kiss(Console& con, Friendship<Int>& f) {
  add(f.health, -10);
  f.allowance = 8;
  outcome(con, "You tried to kiss the Kitsora, but she hit you with her stick instead! \n");
}

// The end of the demo; it waits for one entry, whatever it is.
template <class Int> void demoend(Console& con, Int& answer) {
  con.clearit();
  con.print("You've completed the Demo of Kitsora Simulator! Congrats. \n");
  con.print("Stay tuned to the Github Page of Kitsora Simulator for new releases! \n");
  con.print(page);
  con.print(" \n");
  con.version();
  con.print("1. Exit game \n \n");
  readentry(con, answer);
}

} // namespace

template <class Int> void secondlevel(Console& con) {
  // Kept across restarts: a restart answered with text does what the last
  // answer did.
  Int answer = 0;
  Friendship<Int> f;
  opening(con);
  for (;;) {
    if (f.health == 0) {
      if (!restartprompt(con, blackedout, answer)) {
        return;
      }
      f = {};
      con.clearit();
      opening(con);
    }
    if (f.friendship >= 100) {
      demoend(con, answer);
      return;
    }
    stats(con, f);
    // Text that is not a number keeps the last choice, which is carried out
    // once more.
    readentry(con, f.choice);
    switch (f.choice) {
    case 1: pet(con, f); break;
    case 2: hug(con, f); break;
    case 3: kiss(con, f); break;
    case 4: con.signoff(); return;
    default: break; // no message and no clear: the stats follow below
    }
  }
}

template void secondlevel<std::int16_t>(Console& con);
template void secondlevel<std::int32_t>(Console& con);

} // namespace kitsora::prealpha
