// Beta 1.4, 1.2 and 1.1, played through their own programs: only what sets
// each apart from Beta 1.4.2.
#include "tests/transcript.hpp"

namespace kitsora::test {
namespace {

// Both the exclamation mark and the small "how" belong to the expected text, since exact pieces
// are compared byte for byte. The rock test expects this same line from all three betas.
const std::string themhead = "You threw a rock at the Kitsora, it hit them head. how rude!\n";

// The options are numbered 1, 2, 3 and 6, so 4 and 5 are answers outside the menu, and the tests
// below type both. The trailing blank on the top and bottom borders is part of the match; an
// editor that strips it would fail each test that shows this menu.
const std::string continuemenu14 =
    clear + R"( ------------------------------------------------------- 
|                                                       |
| Continue Menu:                                        |
|                                                       |
|-------------------------------------------------------|
| Introduction:                                         |
|                                                       |
| 1. First Level  2. Second Level                       |
|                                                       |
|-------------------------------------------------------|
| Chapters:                                             |
|                                                       |
| 3. First Chapter                                      |
|                                                       |
|-------------------------------------------------------|
| Options:                                              |
|                                                       |
| 6. Back to Main Menu                                  |
|                                                       |
 ------------------------------------------------------- 
)";

// The block letters without their box, every line 56 wide.
const std::string banner = R"( __  __ __ __                                           
|  |/  |__|  |_.-----.-----.----.---.-.                 
|     <|  |   _|__ --|  _  |   _|  _  |                 
|__|\__|__|____|_____|_____|__| |___._|                 
                                                        
 _______ __                  __         __              
|     __|__|.--------.--.--.|  |.---.-.|  |_.-----.----.
|__     |  ||        |  |  ||  ||  _  ||   _|  _  |   _|
|_______|__||__|__|__|_____||__||___._||____|_____|__|  
                                                        
)";

// Must stay below banner: strings at namespace scope are built in the order they are defined, and
// this one copies banner while being built. Choice 2 opens a menu here, while in title11 the same
// number leaves the game. The lone blank before version12 is matched too.
const std::string title12 = clear + std::string(80, '_') + " \n" + banner + rule +
                            "Simulate the interesting adventure between a Human, and a Kitsora! \n"
                            " \n"
                            "1. Play Game \n"
                            "2. Continue\n"
                            "3. Exit Game \n"
                            " " +
                            version12 + rule;

// Going back is 4 here and 6 in continuemenu14, so the same key returns to the title in one
// program and ends the other.
const std::string continuemenu12 = clear + rule + "Continue Menu:\n" + rule +
                                   "1. Continue at First Level (Game Intro)\n"
                                   "2. Continue at Second Level (Game Intro)\n"
                                   "3. Continue at First Chapter\n"
                                   "4. Back to Main Menu \n" +
                                   rule;

// This title has no Continue Menu: 3 and 4 start a stage straight from it, and 2 is the exit. What
// it calls the third level is the chapter, as the tests that type 4 expect.
const std::string title11 = clear + banner + " \n" +
                            "Simulate the interesting adventure between a Human, and a Kitsora! \n"
                            " \n"
                            "1. Play Game \n"
                            "2. Exit Game \n"
                            " \n"
                            "3. Continue at Second Level \n"
                            "4. Continue at Third Level \n" +
                            version11;

// Beta 1.4.2's end screen with another version line.
std::string endscreen14() {
  // Cuts as many bytes off the end as version has, without comparing them, so endscreen() must go
  // on ending with exactly that string or the wrong bytes are lost.
  const std::string screen = endscreen();
  return screen.substr(0, screen.size() - version.size()) + version14;
}

// Betas 1.2 and 1.1 share this text and differ in the version line alone, which is why it is
// passed in.
std::string endscreen12(const std::string& versionline) {
  return clear + "Thanks for playing Kitsora Simulator! I hope you enjoyed it. \n" +
         "Unfortunately, this is all that's been programmed as of now. \n" +
         "Stay tuned to the Github Page of Kitsora Simulator for newer releases! \n" +
         KITSORA_PAGE_URL + " \n" + versionline;
}

// Chapter One in full, as Beta 1.4.2 tells it, to the worker's plain reply.
Expected longchapter(int replylines) {
  // The exact pieces anchor the loose ones: each story(76) stretches until the text after it fits.
  // The counted reply runs straight into another story stretch, so together they ask for at least
  // replylines + 1 lines, for example four or more when replylines is 3.
  Expected e;
  e << dialogue;
  e.story(76) << intelligence << "\n";
  e.lines(replylines, 76).story(76) << workerasks << workerfine;
  return e.story(76);
}

// Scenes 1 to 5 in 63 columns, with the blank or empty line before the
// first reply.
const std::string shortdialogue = clear + "Press Enter to go through dialogue. \n" + rule;
// The question as wrapped for the narrow layout. It is kept apart from shortchapter because a play
// whose input ends at the question must show exactly this and no lead after it.
const std::string narrowquestion = "Kitsora: Of course I can, human. Kitsora's are very\n"
                                   "intelligent Fablet. Didn't you know that?\n \n"
                                   "1. Yes, of course. \n"
                                   "2. I didn't know that. \n";
// The lead is "\n" after answer 1 and " \n" after the other answers typed below. Being exact text,
// it joins narrowquestion in one piece, so a missing or extra blank fails the match.
Expected shortchapter(const std::string& lead) {
  Expected e;
  e << shortdialogue;
  e.story(63) << narrowquestion << lead;
  return e.story(63);
}

// The first story screen, shown at once after Play Game.
Expected firststory() {
  // The plot must be exactly five lines of at most 63 characters, because fixed text follows the
  // count: a sixth line would stand where the empty line is expected.
  return Expected() << clear << "Game Plot:\n"
                    << Expected().lines(5, 63) << "\n"
                    << presstocontinue;
}

// Four Enter presses. Whole games type them between the 1 that chooses Play Game and the keys that
// win the first level, which takes the play through prologue().
const std::string fullstory = "\n\n\n\n";

// One row of a table: the keys to type and all that must be shown for them. The text in proves is
// used in failure messages alone, so rows may share it.
struct Case {
  const char* proves;
  const char* program;
  std::string input;
  Expected shown;
};

// Uses EXPECT, not ASSERT, so a broken row does not hide the ones after it. Status 0 is asked of
// silent endings as well, where the output alone could not tell an orderly end from a crash.
void playall(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const Outcome r = run(c.program, c.input);
    EXPECT_TRUE(matches(r.output, c.shown)) << c.program << ": " << c.proves;
    EXPECT_EQ(r.status, 0) << c.program << ": " << c.proves;
  }
}

const char* const b14 = "kitsora-simulator-b14";
const char* const b12 = "kitsora-simulator-b12";
const char* const b11 = "kitsora-simulator-b11";

// The number 2 is left out for 1.4 and 1.2, where it opens the Continue Menu, and 3 and 4 are left
// out for 1.1, where they start a stage. In "7 1" the first number decides: the 1 behind it must
// not start a game.
TEST(Betas, TitleChoicesOtherThanTheOffersThatStartAGameLeaveOnlyTheVersionLine) {
  // Rows are collected in a vector because playall takes an initializer_list, which a loop cannot
  // fill. Each typed line serves two programs here, with the title and version line of each.
  std::vector<Case> cases;
  for (const char* typed : {"3\n", "9\n", "0\n", "-1\n", "abc\n", "7 1\n"}) {
    cases.push_back(
        {"title choice ends the game", b14, typed, Expected() << title() << clear << version14});
    cases.push_back(
        {"title choice ends the game", b12, typed, Expected() << title12 << clear << version12});
  }
  for (const char* typed : {"2\n", "9\n", "0\n", "-1\n", "abc\n", "5 1\n"}) {
    cases.push_back(
        {"title choice ends the game", b11, typed, Expected() << title11 << clear << version11});
  }
  // All rows share one description, so the message names the typed input instead.
  for (const Case& c : cases) {
    const Outcome r = run(c.program, c.input);
    EXPECT_TRUE(matches(r.output, c.shown)) << c.program << ": typed " << c.input;
  }
}

// In the rows with a second number, that number is the exit choice of the same title, 3 in Beta
// 1.2 and 2 in Beta 1.1. It has to vanish with its line. Input then runs out, which adds the
// clearing and the version line after the first story screen.
TEST(Betas, PlayGameTellsTheStoryAtOnceAndItsFirstWaitTakesTheRestOfTheLine) {
  // Reading "1abc" stops at the first letter and yields 1. In sixteen bits 65537 wraps round to 1,
  // since 65537 - 65536 = 1, so it starts a game as well.
  playall({
      {"1abc starts the story", b14, "1abc\n",
       Expected() << title() << firststory() << clear << version14},
      {"65537 is 1", b14, "65537\n", Expected() << title() << firststory() << clear << version14},
      {"the rest of the line is dropped", b12, "1 3\n",
       Expected() << title12 << firststory() << clear << version12},
      {"the rest of the line is dropped", b11, "1 2\n",
       Expected() << title11 << firststory() << clear << version11},
  });
}

// A wrong answer ends the program right after the menu, with neither a clearing nor a version
// line. The match proves that silence, because it fails if output is left over after the last
// piece. Input that ends at the menu is different and does bring the version line, as a later test
// shows.
TEST(Betas, ContinueMenusGoBackToTheTitleOnTheirBackOptionAndEndSilentlyOnAnythingElse) {
  // Fifty rounds show fifty pairs of title and menu, then one more title for the closing 3, so
  // going back must work repeatedly and not just once.
  playall({
      {"6 goes back, many times over", b14, times(50, "2\n6\n") + "3\n",
       Expected() << times(50, title() + continuemenu14) << title() << clear << version14},
      {"4 is no option", b14, "2\n4\n", Expected() << title() << continuemenu14},
      {"5 is no option", b14, "2\n5\n", Expected() << title() << continuemenu14},
      {"-1 is no option", b14, "2\n-1\n", Expected() << title() << continuemenu14},
      {"text is no option", b14, "2\nabc\n", Expected() << title() << continuemenu14},
      {"4 goes back", b12, "2\n4\n2\n4\n3\n",
       Expected() << title12 << continuemenu12 << title12 << continuemenu12 << title12 << clear
                  << version12},
      {"6 is no option", b12, "2\n6\n", Expected() << title12 << continuemenu12},
      {"0 is no option", b12, "2\n0\n", Expected() << title12 << continuemenu12},
      {"text is no option", b12, "2\nabc 1\n", Expected() << title12 << continuemenu12},
  });
}

// Starting afresh means full values: 100, 100, 5, 0 in the first level and 100, 0 in the second.
// In the row typing "2 3", the 3 left on the menu's line is the level's first move, a kiss that
// lowers 100 to 90. Play Game, by contrast, drops what follows its number.
TEST(Betas, ContinueMenusStartEachStageAfresh) {
  playall({
      {"1 starts the first level without the story", b14, "2\n1\n4\n",
       Expected() << title() << continuemenu14 << wildkitsora << truststats(100, 100, 5, 0) << clear
                  << version14},
      {"2 starts the second level, which takes the rest of the line", b14, "2\n2 3\n4\n",
       Expected() << title() << continuemenu14 << gainedtrust << friendstats(100, 0)
                  << message(kissed) << friendstats(90, 0) << clear << version14},
      {"3 starts the chapter with its first beat", b14, "2\n3\n",
       Expected() << title() << continuemenu14 << dialogue << Expected().story(76) << clear
                  << version14},
      {"1 starts the first level", b12, "2\n1\n4\n",
       Expected() << title12 << continuemenu12 << wildkitsora << truststats(100, 100, 5, 0) << clear
                  << version12},
      {"3 starts the chapter with its first beat", b12, "2\n3\n",
       Expected() << title12 << continuemenu12 << shortdialogue << Expected().lines(2, 63) << clear
                  << version12},
  });
}

TEST(Betas, TheEarlierRockMessage) {
  // One throw takes the first value from 100 to 90 and leaves the others alone; the 4 typed next
  // leaves the level. Beta 1.1 has no Continue Menu, so its row has to pass through the story
  // first.
  auto rocked = [](const std::string& versionline) {
    return Expected() << wildkitsora << truststats(100, 100, 5, 0) << message(themhead)
                      << truststats(90, 100, 5, 0) << clear << versionline;
  };
  playall({
      {"from the Continue Menu", b14, "2\n1\n2\n4\n",
       Expected() << title() << continuemenu14 << rocked(version14)},
      {"from the Continue Menu", b12, "2\n1\n2\n4\n",
       Expected() << title12 << continuemenu12 << rocked(version12)},
      {"after the story", b11, "1\n" + fullstory + "\n2\n4\n",
       Expected() << title11 << prologue() << rocked(version11)},
  });
}

TEST(Betas, BetaOneTwosSecondLevelFollowsTheMenuUnclearedButItsRestartClears) {
  // Ten kisses use up the health of 100 in steps of 10. The 1 then answers the restart prompt, and
  // the 4 leaves the restarted level.
  const Outcome r = run(b12, "2\n2\n" + times(10, "3\n") + "1\n4\n");
  Expected e;
  // The opening is spelled out here because it follows the menu directly, with no clearing between
  // them. After the restart, gainedtrust is expected instead.
  e << title12 << continuemenu12 << rule << "You've gained the trust of the wild Kitsora! \n"
    << friendstats(100, 0);
  // Runs from 90 down to 10, which covers nine kisses. The tenth would bring health to 0 and shows
  // its message and the restart prompt in place of the values, so it is added after the loop.
  for (int health = 90; health > 0; health -= 10) {
    e << message(kissed) << friendstats(health, 0);
  }
  e << message(kissed) << restartprompt(blackedout) << gainedtrust << friendstats(100, 0) << clear
    << version12;
  EXPECT_TRUE(matches(r.output, e));
}

// The expected clear before each stage is what differs from Beta 1.2, whose second level follows
// its menu without one. The last row leaves the first level with 4, the number that starts the
// chapter on the title, so a key's meaning depends on the screen it reaches.
TEST(Betas, BetaOneOnesTitleStartsTheSecondLevelOrTheChapterOnACleanScreen) {
  playall({
      {"3 is the second level", b11, "3\n4\n",
       Expected() << title11 << clear << rule << "You've gained the trust of the wild Kitsora! \n"
                  << friendstats(100, 0) << clear << version11},
      {"4 is the chapter, its first beat at once", b11, "4\n",
       Expected() << title11 << clear << shortdialogue << Expected().lines(2, 63) << clear
                  << version11},
      {"first level's exit", b11, "1\n" + fullstory + "\n4\n",
       Expected() << title11 << prologue() << wildkitsora << truststats(100, 100, 5, 0) << clear
                  << version11},
  });
}

TEST(Betas, TheShortChapterTakesFiftyOneOrFiftyTwoEnterPresses) {
  // Answer 1 has a reply of two beats and the others one of three, which makes the difference of
  // one Enter press. Both 7 and "yes" are expected to behave like 2.
  struct Answer {
    std::string typed;
    int replybeats;
    std::string lead;
  };
  for (const Answer& a : {Answer{"1\n", 2, "\n"}, Answer{"2\n", 3, " \n"}, Answer{"7\n", 3, " \n"},
                          Answer{"yes\n", 3, " \n"}}) {
    // The same keys serve both programs: Beta 1.2 gets them whole and must reach the end screen,
    // Beta 1.1 gets them without the last byte and must stop just before it.
    const std::string keys = firstfivescenekeys(a.typed, a.replybeats);
    EXPECT_TRUE(matches(run(b12, "2\n3\n" + keys).output, Expected() << title12 << continuemenu12
                                                                     << shortchapter(a.lead)
                                                                     << endscreen12(version12)))
        << "answered " << a.typed;
    // One Enter fewer leaves the last beat waiting.
    EXPECT_TRUE(
        matches(run(b11, "4\n" + keys.substr(0, keys.size() - 1)).output,
                Expected() << title11 << clear << shortchapter(a.lead) << clear << version11))
        << "answered " << a.typed;
  }
}

TEST(Betas, WholeGamesFromTheTitleToTheEndScreen) {
  // Shared by the three programs, as 1 is Play Game on each title and the same keys win both
  // levels.
  const std::string levels = "1\n" + fullstory + winfirst + winsecond;
  // The first row names std::tuple so that the list's type can be deduced from it; a bare braced
  // row gives nothing to deduce from. replylines matters to Beta 1.4 alone, lead to the other two.
  for (const auto& [first, replybeats, replylines, lead] :
       {std::tuple{"1\n", 2, 3, "\n"}, {"2\n", 3, 5, " \n"}}) {
    // Beta 1.4 needs a second answer, for the worker's question. It must be 1 here, since
    // longchapter expects the plain reply.
    playall({
        {"Beta 1.4 to its end screen", b14, levels + chapterkeys(first, replybeats, "1\n"),
         Expected() << title() << prologue() << wonfirst() << wonsecond() << longchapter(replylines)
                    << endscreen14()},
        // The won first level clears the screen; the second level itself does not.
        {"Beta 1.2 to its end screen", b12, levels + firstfivescenekeys(first, replybeats),
         Expected() << title12 << prologue() << ninety() << message(petted) << wonsecond()
                    << shortchapter(lead) << endscreen12(version12)},
        {"Beta 1.1 to its end screen", b11, levels + firstfivescenekeys(first, replybeats),
         Expected() << title11 << prologue() << ninety() << message(petted) << wonsecond()
                    << shortchapter(lead) << endscreen12(version11)},
    });
  }
}

// Even at a menu, the end of input clears the screen and shows the version line, unlike a wrong
// answer there. Two blanks without a line end count as no answer at all.
TEST(Betas, EndOfInputEndsTheGameWithTheReleasesVersionLine) {
  playall({
      {"at the title", b14, "", Expected() << title() << clear << version14},
      {"at the Continue Menu", b14, "2\n",
       Expected() << title() << continuemenu14 << clear << version14},
      {"at the title", b12, "  ", Expected() << title12 << clear << version12},
      {"at the Continue Menu", b12, "2\n",
       Expected() << title12 << continuemenu12 << clear << version12},
      {"at the chapter's question", b12, "2\n3\n\n\n",
       Expected() << title12 << continuemenu12 << shortdialogue << Expected().story(63)
                  << narrowquestion << clear << version12},
      {"at the title", b11, "", Expected() << title11 << clear << version11},
      {"in the second level", b11, "3\n",
       Expected() << title11 << clear << rule
                  << "You've gained the trust of the wild "
                     "Kitsora! \n"
                  << friendstats(100, 0) << clear << version11},
  });
}

// Started from the title's fourth option, the chapter too ends on its end
// screen, and the program with it.
TEST(Betas, BetaOneOneTitleOptionFourPlaysTheChapterToTheEndScreen) {
  // With all its keys the chapter goes on to the end screen, which already carries the version
  // line. A second clearing or version line after it would fail the match.
  const Outcome r = run(b11, "4\n" + firstfivescenekeys("1\n", 2));
  EXPECT_TRUE(matches(r.output, Expected() << title11 << clear << shortchapter("\n")
                                           << endscreen12(version11)));
  EXPECT_EQ(r.status, 0);
}

} // namespace
} // namespace kitsora::test
