// The console on MS-DOS: standard input and output through INT 21h, CR LF
// line ends as DOS text output has them, the screen cleared by the command
// interpreter. Its buffers are small, for the program, its data and its
// stack share one 64 KB segment; the output buffer still holds the largest
// screen, so that each screen reaches DOS in one write.
#pragma once

#include "console/output.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kitsora {

class Port {
public:
  Port(int in, int out);
  // Out of line: a print is a call, not a copy of the buffering in every
  // place that prints, which would not fit the segment.
  void print(std::string_view text);
  void flush() { output.flush(*this); }
  void clear();
  std::string_view read();
  [[noreturn]] void quit();

  // Where the buffered output goes.
  void write(const char* data, std::size_t size);

private:
  std::uint16_t inhandle;
  std::uint16_t outhandle;
  bool ended = false; // a Ctrl+Z has come
  Output<2048, LineEnd::crlf> output;
  char input[128];
};

} // namespace kitsora
