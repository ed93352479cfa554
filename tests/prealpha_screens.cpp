/*
 * Builds the expected screens as plain strings, which the tests chain into whole transcripts. The
 * title, events, outcomes, restart prompt and demo end begin with a screen clear, while the two
 * stats screens do not, because they are printed below whatever came before them. Nothing is kept
 * between calls: the numbers and the version line come in as arguments.
 */
#include "tests/prealpha_screens.hpp"

namespace kitsora::test::prealpha {

namespace {

// A banner row: the letters, then blanks to 56 columns.
std::string row(const std::string& letters) {
  // The letters may take 56 columns at most: the subtraction is unsigned, so a longer row would
  // wrap to a huge count and the string constructor would throw. A row of 13 letters gets 43
  // blanks.
  return letters + std::string(56 - letters.size(), ' ') + "\n";
}

} // namespace

// The version text brings its own leading line break, so the extra line below the menu comes on
// top of that one.
std::string title(const std::string& version, bool blankbelowmenu) {
  const std::string blanks = row("");
  return clear + row(" __  __ __ __") + row("|  |/  |__|  |_.-----.-----.----.---.-.") +
         row("|     <|  |   _|__ --|  _  |   _|  _  |") +
         row("|__|\\__|__|____|_____|_____|__| |___._|") + blanks +
         row(" _______ __                  __         __") +
         row("|     __|__|.--------.--.--.|  |.---.-.|  |_.-----.----.") +
         row("|__     |  ||        |  |  ||  ||  _  ||   _|  _  |   _|") +
         row("|_______|__||__|__|__|_____||__||___._||____|_____|__|") + blanks + " \n" +
         "1. Play Game \n" + "2. Exit Game \n" + (blankbelowmenu ? " \n" : "") + version;
}

std::string charmstats(Menu menu, Charm c) {
  std::string shown = shortrule + "Kitsora's Stats: \n" +
                      "Charm Level: " + std::to_string(c.charm) + "\n" +
                      "Kitsora's Health: " + std::to_string(c.kitsorahealth) + "\n \n" +
                      "Your Stats: \n" + "Your Health: " + std::to_string(c.health) + "\n" +
                      "Berries Left: " + std::to_string(c.berries) + "\n" + plainrule;
  // The menus differ in the wording of the third entry, and the compact one also lacks the empty
  // line after the question. Each begins with a line break because the rule above it ends without
  // a blank line.
  switch (menu) {
  case Menu::feed:
    shown += "\nWhat will you do?: \n\n1. Pet her\n2. Throw a rock at her\n3. Feed her\n"
             "4. Exit game\n";
    break;
  case Menu::tryfeed:
    shown += "\nWhat will you do?: \n\n1. Pet her\n2. Throw a rock at her\n3. Try to feed her\n"
             "4. Exit game\n";
    break;
  case Menu::compact:
    shown += "\nWhat will you do?:\n1. Pet her\n2. Throw a rock at her\n3. Try to feed her\n"
             "4. Exit game\n";
    break;
  }
  return shown + shortrule;
}

// The message must end its own line, since the stats screen appended after it starts with a rule.
std::string event(const std::string& message) {
  return clear + shortrule + "Current event: " + message;
}

// The loss message stands between two rules, and the clear before it wipes the event that caused
// the loss.
std::string restartprompt(const std::string& loss) {
  return clear + shortrule + loss + shortrule + "Restart? \n \n" + "1. Yes \n" +
         "2. No (Exit Game)\n";
}

// The Kitsora's health is written as a fixed 100, as kisses cost only the player health: after the
// first one the call is friendstats(0, 90).
std::string friendstats(int friendship, int health) {
  return shortrule + "Kitsora's Stats: \n" + "Kitsora's Health: 100\n" +
         "Friendship Level: " + std::to_string(friendship) + "\n \n" + "Your Stats: \n" +
         "Your Health: " + std::to_string(health) + "\n" + shortrule +
         "What will you do next? \n \n" + "1. Pet the Kitsora \n" + "2. Hug the Kitsora \n" +
         "3. Kiss the Kitsora \n" + "4. Exit game \n" + shortrule;
}

// Two of these can follow each other with no stats between, as when the eighth pet is enjoyed and
// then refused; the second one clears the first.
std::string say(const std::string& message) {
  return clear + shortrule + message;
}

// Here the version line sits above the exit entry instead of closing the screen, so no goodbye
// screen follows unless the input ends.
std::string demoend(const std::string& version) {
  return clear + "You've completed the Demo of Kitsora Simulator! Congrats. \n" +
         "Stay tuned to the Github Page of Kitsora Simulator for new releases! \n" +
         KITSORA_PAGE_URL + " \n" + version + "1. Exit game \n \n";
}

} // namespace kitsora::test::prealpha
