// The console on POSIX hosts: file descriptors, with the screen cleared by
// the terminal's own control sequence.
#include "console/console.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace kitsora {

namespace {
// Cursor home, then erase the display: what "cls" does at a DOS prompt.
constexpr std::string_view clearscreen = "\x1b[H\x1b[2J";
} // namespace

Console::Console(std::string_view version, AtEnd whenended, int in, int out)
    : versionline(version), atend(whenended), infd(in), outfd(out) {
  // A screen that has gone away must not take the game with it, nor a
  // terminal that hangs up: its reads then find the end of the input, and
  // the game ends in order.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
}

Console::~Console() {
  flush();
}

void Console::print(std::string_view text) {
  if (outputbroken || text.empty()) {
    return;
  }
  if (text.size() > sizeof outbuf - outlen) {
    flush();
    if (text.size() > sizeof outbuf) {
      writeall(text.data(), text.size());
      return;
    }
  }
  std::memcpy(outbuf + outlen, text.data(), text.size());
  outlen += text.size();
}

void Console::clearit() {
  print(clearscreen);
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
  flush();
  std::exit(0);
}

bool Console::refill() {
  if (inputended) {
    return false;
  }
  // Show everything printed so far before the player is made to wait; when
  // the next line is already there, there is no need to.
  pollfd ready{infd, POLLIN, 0};
  if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLIN) == 0) {
    flush();
  }
  ssize_t got;
  do {
    got = read(infd, inbuf, sizeof inbuf);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    inputended = true;
    return false;
  }
  inpos = 0;
  inlen = static_cast<std::size_t>(got);
  return true;
}

void Console::flush() {
  writeall(outbuf, outlen);
  outlen = 0;
}

// A screen that cannot take the text (closed, gone, full of errors) is
// given up on: the game plays on without it.
void Console::writeall(const char* data, std::size_t size) {
  while (size > 0 && !outputbroken) {
    const ssize_t put = write(outfd, data, size);
    if (put > 0) {
      data += put;
      size -= static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EAGAIN) {
      pollfd writable{outfd, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else if (!(put < 0 && errno == EINTR)) {
      outputbroken = true;
    }
  }
}

} // namespace kitsora
