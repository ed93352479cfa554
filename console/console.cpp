// The reads and the game's leave-taking, the same on every platform.
#include "console/console.hpp"

namespace kitsora {

void Console::clearit() {
  port.clear();
}

void Console::version() {
  print(versionline);
}

void Console::signoff() {
  clearit();
  version();
}

void Console::awaitenter() {
  for (int c = peek(); c != '\n'; c = peek()) {
    if (c == end) {
      if (atend == AtEnd::endgame) {
        endofinput();
      }
      return;
    }
    skip();
  }
  skip();
}

bool Console::skipblanks() {
  while (isblank(peek())) {
    skip();
  }
  if (peek() != end) {
    return true;
  }
  if (atend == AtEnd::endgame) {
    endofinput();
  }
  return false;
}

void Console::endofinput() {
  signoff();
  port.flush();
  port.quit();
}

bool Console::refill() {
  if (inputended) {
    return false;
  }
  unread = port.read();
  inputended = unread.empty();
  return !inputended;
}

} // namespace kitsora
