// What a terminal takes as the screen clear: cursor home, then erase the
// display, as "cls" does at a DOS prompt. The POSIX build writes it, and so
// does the web build, whose page runs a terminal of the same kind.
#pragma once

#include <string_view>

namespace kitsora {

inline constexpr std::string_view terminalclear = "\x1b[H\x1b[2J";

} // namespace kitsora
