// The console as a WebAssembly module, through the functions its host hands
// it (console/web/module.js starts the program and reports its end).
#include "console/port.hpp"

#include "console/terminal.hpp"

#include <emscripten.h>

// The host's side of the port; functions of C linkage, as Emscripten makes them.

// A copy of the bytes, which the host may keep.
EM_JS(void, kitsorawrite, (const char* data, std::size_t size),
      { Module["kitsoraWrite"](HEAPU8.slice(data, data + size)); });

// Bytes a read had no room for are kept for the next one, so only a read
// with nothing kept has to wait for the host.
EM_JS(std::size_t, kitsorakept, (char* buffer, std::size_t room),
      { return kitsoraTake(buffer, room); });

// Waits for the host's next typed bytes; 0 once the input has ended.
EM_ASYNC_JS(std::size_t, kitsoraread, (char* buffer, std::size_t room), {
  kitsoraKept = await Module["kitsoraRead"]();
  return kitsoraTake(buffer, room);
});

// Tells the host the program has ended, and waits for ever: nothing of the
// program runs after it.
EM_ASYNC_JS(void, kitsoraquit, (int status), {
  kitsoraEnd(status);
  await kitsoraNever;
});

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
