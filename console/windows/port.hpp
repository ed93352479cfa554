// The console on Windows: the C library's standard handles in binary mode,
// with the line ends a Windows console program writes, and the screen
// cleared by the command interpreter.
#pragma once

#include "console/output.hpp"

#include <cstddef>

namespace kitsora {

struct PortShape {
  using Handle = int; // a C library file handle
  static constexpr std::size_t outputsize = 16384;
  static constexpr std::size_t inputsize = 4096;
  static constexpr LineEnd lineend = LineEnd::crlf;
};

} // namespace kitsora
