// The console in a web page or in Node, as a WebAssembly module: the screen
// and the keyboard are the functions its host hands the module
// (kitsoraWrite and kitsoraRead), and a read waits for the player's next
// line without blocking the page. The output is the Linux build's, byte for
// byte, so that the page's terminal shows what a Linux terminal would.
#pragma once

#include "console/output.hpp"

#include <cstddef>

namespace kitsora {

struct PortShape {
  // One keyboard and one screen, the host's: the handles name nothing.
  using Handle = int;
  static constexpr std::size_t outputsize = 16384;
  static constexpr std::size_t inputsize = 4096;
  static constexpr LineEnd lineend = LineEnd::lf;
};

} // namespace kitsora
