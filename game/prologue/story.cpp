// The words of the prologue. Lines are broken by hand to stay within 63
// characters.
#include "game/prologue/story.hpp"

namespace kitsora::prologue {
namespace {

constexpr std::string_view setout[] = {
    "Game Plot:\n",
    "TODO 1\n",
    "TODO 2\n",
    "TODO 3\n",
    "TODO 4\n",
    "TODO 5\n\n",
};

constexpr std::string_view lost[] = {
    "TODO 1\n", "TODO 2\n", "TODO 3\n", "TODO 4\n", "TODO 5\n", "TODO 6\n", "TODO 7\n\n",
};

constexpr std::string_view meeting[] = {
    "TODO 1\n", "TODO 2\n", "TODO 3\n", "TODO 4\n", "TODO 5\n", "TODO 6\n\n",
};

constexpr std::string_view rock[] = {
    "TODO 1\n", "TODO 2\n", "TODO 3\n", "TODO 4\n", "TODO 5\n \n",
};

constexpr std::string_view next = "Press Enter to continue \n";

constexpr Screen screenlist[] = {
    {setout, next},
    {lost, next},
    {meeting, next},
    {rock, "--PRESS ENTER TO START THE GAME--\n"},
};

} // namespace

const std::span<const Screen> screens = screenlist;

} // namespace kitsora::prologue
