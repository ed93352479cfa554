/*
 * Builds, as plain strings, the exact text the game is expected to print, for tests to join in the
 * order the player sees it. Whole screens open with clear, while the two stats panels leave it out
 * because they go beneath a message already on the screen. Nothing here keeps state: each call
 * makes a new string from its arguments and the header's constants. A space or newline changed
 * here therefore changes what every test using that screen expects.
 */
#include "tests/screens.hpp"

namespace kitsora::test {

// The raw string keeps the backslashes of the lettering as they stand. It begins right after its
// opening parenthesis, so the first border follows clear with no newline between, and its last
// line break is part of the screen.
std::string title() {
  return clear + R"( --------------------------------------------------------------------
|  __  __ __ __                                                      |
| |  |/  |__|  |_.-----.-----.----.---.-.                            |
| |     <|  |   _|__ --|  _  |   _|  _  |                            |
| |__|\__|__|____|_____|_____|__| |___._|                            |
|                                                                    |
|  _______ __                  __         __                         |
| |     __|__|.--------.--.--.|  |.---.-.|  |_.-----.----.           |
| |__     |  ||        |  |  ||  ||  _  ||   _|  _  |   _|           |
| |_______|__||__|__|__|_____||__||___._||____|_____|__|             |
|                                                                    |
 --------------------------------------------------------------------
 --------------------------------------------------------------------
|                                                                    |
| Simulate the interesting adventure between a Human, and a Kitsora! |
|                                                                    |
| 1. Play Game                                                       |
| 2. Continue                                                        |
| 3. Exit Game                                                       |
|                                                                    |
 --------------------------------------------------------------------
)";
}

// Unlike the title's borders, the first and last lines here end in a space after the dashes; an
// editor that strips trailing blanks would change the expected text.
std::string continuemenu() {
  return clear + R"( -------------------------------------------------------------------- 
|                                                                    |
| Continue Menu:                                                     |
|                                                                    |
|--------------------------------------------------------------------|
| Introduction:                                                      |
|                                                                    |
| 1. First Level  2. Second Level                                    |
|                                                                    |
|--------------------------------------------------------------------|
| Chapters:                                                          |
|                                                                    |
| 3. First Chapter                                                   |
|                                                                    |
|--------------------------------------------------------------------|
| Options:                                                           |
|                                                                    |
| 6. Back to Main Menu                                               |
|                                                                    |
 -------------------------------------------------------------------- 
)";
}

// Opens with a rule, which closes off the message printed above it: message(fed) and then this
// panel make one screen. The numbers are written unpadded and unchecked, so a test passes the
// values as they stand after the action.
std::string truststats(int kitsorahealth, int health, int berries, int trust) {
  return rule + "Kitsora's Stats: \n" + "Kitsora's Health: " + std::to_string(kitsorahealth) +
         "\n \n" + "Your Stats: \n" + "Your Health: " + std::to_string(health) + "\n" +
         "Berries Left: " + std::to_string(berries) + "\n" + rule +
         "Trust Level: " + std::to_string(trust) + "\n" + rule + "What will you do?: \n" +
         "1. Pet them\n" + "2. Throw a rock at them\n" + "3. Feed them\n" + "4. Exit game\n" + rule;
}

// The text must bring its own newline, as the header's message constants do, or the rule that
// opens the next panel would run on from its last word.
std::string message(const std::string& text) {
  return clear + rule + text;
}

// Begins just as message(loss) does, but adds the rule under the loss itself, since no stats panel
// follows to supply one.
std::string restartprompt(const std::string& loss) {
  return clear + rule + loss + rule + "Restart? \n \n" + "1. Yes \n" + "2. No (Exit Game)\n";
}

// Trust, the Kitsora's health and the berries are fixed text here; only the player's health and
// the friendship vary. The question has no colon and the options end in a space, unlike those of
// truststats(), so the two panels cannot share their tail.
std::string friendstats(int health, int friendship) {
  return rule + "Kitsora's Stats: \n" + "Trust Level: 100\n" + "Kitsora's Health: 100" + "\n \n" +
         "Your Stats: \n" + "Your Health: " + std::to_string(health) + "\n" + "Berries Left: 0\n" +
         rule + "Friendship Level: " + std::to_string(friendship) + "\n" + rule +
         "What will you do? \n" + "1. Pet the Kitsora \n" + "2. Hug the Kitsora \n" +
         "3. Kiss the Kitsora \n" + "4. Exit game \n" + rule;
}

// The version text opens with a newline of its own, so an empty line stands between the page's
// address and the thanks.
std::string endscreen() {
  return clear + "Thanks for playing Chapter 1 of Kitsora Simulator! I hope you enjoyed it.\n" +
         "Unfortunately, this is all that's been written as of now.\n" +
         "Stay tuned to the Github Page of Kitsora Simulator for newer releases!\n" +
         KITSORA_PAGE_URL + "\n" + version;
}

} // namespace kitsora::test
