// The first level of the Pre-Alpha releases: charm the wild Kitsora.
#include "game/messages.hpp"
#include "releases/prealpha/levels.hpp"
#include "releases/prealpha/screens.hpp"

namespace kitsora::prealpha {

namespace {

// An attempt's values; every one of them starts afresh on a restart.
template <class Int> struct Charm {
  Int charm = 0;
  Int health = 100;
  Int kitsorahealth = 100;
  Int berries = 5;
  Int choice = 0;
  Int answer = 0;
};

template <class Int> void stats(Console& con, const Charm<Int>& c, const Menu& menu) {
  con.print(shortrule);
  con.print(kitsorastats);
  con.print("Charm Level: %d", c.charm);
  con.print("\n");
  con.print(kitsorahealth, c.kitsorahealth);
  con.print("\n \n");
  con.print(yourstats);
  con.print(yourhealth, c.health);
  con.print("\n");
  con.print(berriesleft, c.berries);
  con.print("\n");
  con.print(plainshortrule);
  con.print(menu.question);
  con.print("\n1. Pet her");
  con.print("\n2. Throw a rock at her");
  con.print(menu.feed);
  con.print(menu.exit);
  con.print(shortrule);
}

// An event below the short rule, on a screen the caller has cleared.
void told(Console& con, std::string_view message) {
  con.print(shortrule);
  con.print(eventprefix);
  con.print(message);
}

// An event on a fresh screen.
void event(Console& con, std::string_view message) {
  con.clearit();
  told(con, message);
}

// What an action led to.
enum class After : std::uint8_t { playing, charmed, exited };

template <class Int> After pet(Console& con, Charm<Int>& c, const Release& release) {
  // The screen is cleared before the Kitsora decides.
  con.clearit();
  if (c.charm < 25) {
    add(c.health, -10);
    told(con, "You tried to pet Kitsora, but she bit you! \n");
    return After::playing;
  }
  add(c.charm, release.pet);
  told(con, "You've pet Kitsora, she seems less mad now!\n");
  return After::charmed;
}

template <class Int> void rock(Console& con, Charm<Int>& c) {
  c.charm = 0;
  add(c.kitsorahealth, -10);
  event(con, "You threw a rock at Kitsora, it hit her head! you made her cry.\n");
}

template <class Int> After feed(Console& con, Charm<Int>& c, const Release& release) {
  if (c.berries <= 0) {
    event(con, "You're out of berries!\n");
    return After::playing;
  }
  add(c.berries, -1);
  add(c.charm, release.berry);
  event(con, "You threw a FabletBerry near Kitsora, she took it and ate it!\n");
  return After::charmed;
}

template <class Int> After act(Console& con, Charm<Int>& c, const Release& release) {
  switch (c.choice) {
  case 1: return pet(con, c, release);
  case 2: rock(con, c); return After::playing;
  case 3: return feed(con, c, release);
  case 4: con.signoff(); return After::exited;
  default: event(con, invalidoption); return After::playing;
  }
}

template <class Int> void attempt(Console& con, Charm<Int>& c, bool header) {
  c = {};
  con.clearit();
  if (header) {
    encounterheader(con);
  }
}

// After a loss: a new attempt, or false once the player has declined it.
template <class Int>
bool again(Console& con, Charm<Int>& c, const Release& release, std::string_view loss) {
  if (!restartprompt(con, loss, c.answer)) {
    return false;
  }
  attempt(con, c, release.headeronrestart);
  return true;
}

} // namespace

template <class Int> void firstlevel(Console& con, const Release& release) {
  Charm<Int> c;
  attempt(con, c, true);
  for (;;) {
    if (release.goal == Goal::cap && c.charm >= 100) {
      c.charm = 100;
    }
    // A loss is seen only now, after the message of the bite or the rock
    // that caused it.
    if (c.health == 0 && !again(con, c, release, blackedout)) {
      return;
    }
    if (c.kitsorahealth == 0 &&
        !again(con, c, release, "Kitsora lost all of her health, she fainted!\n")) {
      return;
    }
    stats(con, c, release.menu);
    // Text that is not a number keeps the last choice, which is carried out
    // once more.
    readentry(con, c.choice);
    const After after = act(con, c, release);
    if (after == After::exited) {
      return;
    }
    if (after == After::charmed && release.goal == Goal::secondlevel && c.charm >= 100) {
      con.clearit();
      secondlevel<Int>(con);
      return;
    }
  }
}

template void firstlevel<std::int16_t>(Console& con, const Release& release);
template void firstlevel<std::int32_t>(Console& con, const Release& release);

} // namespace kitsora::prealpha
