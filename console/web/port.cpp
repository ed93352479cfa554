// The console as a WebAssembly module, through the functions its host hands
// it: the module's imports, which web/lib/program.mjs gives it, and nothing
// else (no loader of Emscripten's runs beside it).
#include "console/port.hpp"

#include "console/terminal.hpp"

#include <emscripten/em_macros.h>

// The host's side of the port: the module's imports (EM_IMPORT, from "env"),
// functions of C linkage.
extern "C" {

// Takes a copy of the bytes, which the host may keep.
void kitsorawrite(const char* data, std::size_t size) EM_IMPORT(kitsorawrite);

// Bytes a read had no room for are kept for the next one, so only a read
// with nothing kept has to wait for the host.
std::size_t kitsorakept(char* buffer, std::size_t room) EM_IMPORT(kitsorakept);

// Waits for the host's next typed bytes; 0 once the input has ended. The
// wait is Asyncify's (console/CMakeLists.txt), so the page never blocks.
std::size_t kitsoraread(char* buffer, std::size_t room) EM_IMPORT(kitsoraread);

// Tells the host the program has ended, and waits for ever: nothing of the
// program runs after it.
void kitsoraquit(int status) EM_IMPORT(kitsoraquit);
}

namespace kitsora {

Port::Port(int keyboard, int screen) : in(keyboard), out(screen) {}

void Port::clear() {
  print(terminalclear);
}

// Bytes the host gave that an earlier read had no room for need no wait,
// nor the flush before it.
std::string_view Port::read() {
  if (inputended) {
    return {};
  }
  std::size_t got = kitsorakept(input, sizeof input);
  if (got == 0) {
    flush();
    got = kitsoraread(input, sizeof input);
  }
  inputended = got == 0;
  return {input, got};
}

// The console has flushed what was printed before it quits.
void Port::quit() {
  kitsoraquit(0);
  __builtin_unreachable();
}

void Port::write(const char* data, std::size_t size) {
  kitsorawrite(data, size);
}

} // namespace kitsora
