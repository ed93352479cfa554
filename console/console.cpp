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

bool Console::restofline() {
  for (int c = peek(); c != '\n'; c = peek()) {
    // The end is tested before skip(), which needs an unread character to remove.
    if (c == end) {
      return false;
    }
    skip();
  }
  skip();
  return true;
}

void Console::awaitenter() {
  if (!restofline() && atend == AtEnd::endgame) {
    endofinput();
  }
}

void Console::dropline() {
  static_cast<void>(restofline());
}

bool Console::skipblanks() {
  // A line end is a blank too, so enter on an empty line keeps the read waiting.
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
  // One empty read settles it: later calls return false without asking the port again, even at a
  // terminal.
  inputended = unread.empty();
  return !inputended;
}

} // namespace kitsora
