// The console on POSIX hosts: file descriptors, with the screen cleared by
// the terminal's own control sequence.
#pragma once

#include "console/output.hpp"

#include <cstddef>

namespace kitsora {

struct PortShape {
  using Handle = int; // a file descriptor
  static constexpr std::size_t outputsize = 65536;
  static constexpr std::size_t inputsize = 4096;
  static constexpr LineEnd lineend = LineEnd::lf;
};

} // namespace kitsora
