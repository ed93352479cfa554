// The console on MS-DOS: standard input and output through INT 21h, CR LF
// line ends as DOS text output has them, the screen cleared by the command
// interpreter. Its buffers are small, for the program, its data and its
// stack share one 64 KB segment; the output buffer still holds the largest
// screen, so that each screen reaches DOS in one write.
#pragma once

#include "console/output.hpp"

#include <cstddef>
#include <cstdint>

namespace kitsora {

struct PortShape {
  using Handle = std::uint16_t; // a DOS file handle
  static constexpr std::size_t outputsize = 2048;
  static constexpr std::size_t inputsize = 128;
  static constexpr LineEnd lineend = LineEnd::crlf;
};

} // namespace kitsora
