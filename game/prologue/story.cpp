// The words of the prologue. Lines are broken by hand to stay within 63
// characters.
#include "game/prologue/story.hpp"

namespace kitsora::prologue {
namespace {

// The strings are printed as they stand, so each carries its own line end; the doubled one at the
// close leaves an empty line above the prompt.
constexpr std::string_view setout[] = {
    "Game Plot:\n",
    "You are a human in your twenties, and you have finally made\n",
    "up your mind: you are going to become a Fablet trainer. There\n",
    "is just one problem. You have no idea how to go about it.\n",
    "So you hike to the nearest patch of tall grass and wander\n",
    "about, hoping that a wild Fablet will find you first.\n\n",
};

constexpr std::string_view lost[] = {
    "Hours pass. Somewhere along the way you lose track of where\n",
    "you were going, and when you finally look up, the grass is\n",
    "gone. You are alone, deep in a forest you have never seen.\n",
    "You rummage through your backpack: a water bottle, a snack\n",
    "wrapper, a wad of FabletDollars. Nothing in it can get you\n",
    "out of here. You turn to retrace your steps home, and\n",
    "that is when something very odd happens.\n\n",
};

// The line ending in "wooden stick." fills all 63 characters, so a longer word there needs a new
// break.
constexpr std::string_view meeting[] = {
    "Out of the ferns steps a Fablet unlike any you have ever seen.\n",
    "They stand upright on two slender legs, almost as tall as you,\n",
    "with a fox's sharp face, ember-red fur and three long tails\n",
    "tipped with white. In one paw they grip a crooked wooden stick.\n",
    "You cannot look away. This is your chance, you decide, to be\n",
    "the trainer you have always wanted to be.\n\n",
};

// The blank between the last two line ends puts one space on the line above the prompt.
constexpr std::string_view rock[] = {
    "But first, you need to get their attention. You pick up a\n",
    "small rock, take aim and throw. It bounces off their head.\n",
    "Slowly, the creature turns to face you. Their ears flatten,\n",
    "and they raise their stick, ready for a fight.\n",
    "Now is your chance.\n \n",
};

constexpr std::string_view next = "Press Enter to continue \n";

// Array order is telling order. Each span takes its length from its array, here 6, 7, 6 and 5
// lines, so a new line needs no count changed.
constexpr Screen screenlist[] = {
    {setout, next},
    {lost, next},
    {meeting, next},
    {rock, "--PRESS ENTER TO START THE GAME--\n"},
};

} // namespace

// Without the header's extern declaration this const would stay local to the file. The span owns
// nothing; it points at the static arrays above.
const std::span<const Screen> screens = screenlist;

} // namespace kitsora::prologue
