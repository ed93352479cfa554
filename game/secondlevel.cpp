// The second level: win the friendship of the Kitsora that now trusts you.
#include "console/shapes.hpp"
#include "game/messages.hpp"
#include "game/stages.hpp"

namespace kitsora {

namespace {

struct Friendship {
  std::int16_t health = 100;
  std::int16_t kitsorahealth = 100;
  std::int16_t friendship = 0;
  std::int16_t allowance = 8; // pets the Kitsora enjoys before it has had enough
};

void stats(Console& con, const Friendship& f) {
  con.print(rule);
  con.print(kitsorastats);
  con.print("Trust Level: 100");
  con.print("\n");
  con.print(kitsorahealth, f.kitsorahealth);
  con.print("\n \n");
  con.print(yourstats);
  con.print(yourhealth, f.health);
  con.print("\n");
  con.print("Berries Left: 0");
  con.print("\n");
  con.print(rule);
  con.print(friendshiplevel, f.friendship);
  con.print("\n");
  con.print(rule);
  con.print("What will you do? \n");
  for (std::string_view action : friendshipactions) {
    con.print(action);
  }
  con.print(rule);
}

void pet(Console& con, Friendship& f) {
  if (f.allowance > 0) {
    f.friendship += 10;
    f.allowance -= 1;
    say(con, "You've pet the Kitsora, they enjoyed it! \n");
  }
  // The pet that uses up the allowance still counts, but it is the refusal
  // that stays on the screen.
  if (f.allowance == 0) {
    say(con, "You tried to pet the Kitsora, but they moved away! \n");
  }
}

void hug(Console& con, Friendship& f) {
  if (f.friendship < 25) {
    say(con, "You tried to hug the Kitsora, they avoided your hug! \n");
  } else {
    f.friendship += 20;
    say(con, "You hugged the Kitsora, they're super happy now! \n");
  }
}

void kiss(Console& con, Friendship& f) {
  f.allowance = 8;
  f.health -= 10;
  say(con, "You tried to kiss the Kitsora, but they hit you with their stick instead! \n");
}

// Carries out a choice; false once the player has left the game.
bool act(Console& con, Friendship& f, Choice choice) {
  switch (choice) {
  case 1: pet(con, f); return true;
  case 2: hug(con, f); return true;
  case 3: kiss(con, f); return true;
  case 4: con.signoff(); return false;
  default: say(con, invalidoption); return true;
  }
}

} // namespace

void secondlevel(Console& con, const Release& release) {
  // Kept across restarts: a restart answered with text keeps the last answer.
  Choice answer = 0;
  // Some releases draw the level below whatever was on the screen; its
  // restarts always start afresh.
  bool clear = release.secondlevelclears;
  for (;;) { // an attempt, from the start values
    if (clear) {
      con.clearit();
    }
    clear = true;
    con.print(rule);
    con.print("You've gained the trust of the wild Kitsora! \n");
    Friendship f;
    while (f.health > 0) {
      stats(con, f);
      if (!act(con, f, con.readchoice())) {
        return;
      }
      if (f.friendship >= 100) {
        firstchapter(con, release);
        return;
      }
    }
    if (!restart(con, blackedout, answer)) {
      return;
    }
  }
}

} // namespace kitsora
