// The console on Windows: the C library's standard handles in binary mode,
// with the line ends a Windows console program writes, and the screen
// cleared by the command interpreter.
#include "console/port.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace kitsora {

// Binary mode on both: the line ends are the port's own to write, and a
// typed CR reaches the reads, which take it as a blank.
Port::Port(int keyboard, int screen) : in(keyboard), out(screen) {
  _setmode(in, _O_BINARY);
  _setmode(out, _O_BINARY);
}

// What was printed before the clear must be on the screen before it goes.
void Port::clear() {
  flush();
  static_cast<void>(std::system("cls"));
}

std::string_view Port::read() {
  flush();
  const int got = _read(in, input, sizeof input);
  if (got <= 0) {
    return {};
  }
  return {input, static_cast<std::size_t>(got)};
}

void Port::quit() {
  std::exit(0);
}

// A screen that cannot take the text is given up on: the game plays on
// without it.
void Port::write(const char* data, std::size_t size) {
  while (size > 0 && !outputbroken) {
    const unsigned chunk = size > 65536 ? 65536u : static_cast<unsigned>(size);
    const int put = _write(out, data, chunk);
    if (put <= 0) {
      outputbroken = true;
      return;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
}

} // namespace kitsora
