// The console on POSIX hosts: file descriptors, with the screen cleared by
// the terminal's own control sequence.
#include "console/posix/port.hpp"

#include "console/terminal.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace kitsora {

Port::Port(int in, int out) : infd(in), outfd(out) {
  // A screen that has gone away must not take the game with it, nor a
  // terminal that hangs up: its reads then find the end of the input, and
  // the game ends in order.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
}

void Port::clear() {
  print(terminalclear);
}

std::string_view Port::read() {
  // Show everything printed so far before the player is made to wait; when
  // the next line is already there, there is no need to.
  pollfd ready{infd, POLLIN, 0};
  if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLIN) == 0) {
    flush();
  }
  ssize_t got;
  do {
    got = ::read(infd, input, sizeof input);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    return {};
  }
  return {input, static_cast<std::size_t>(got)};
}

void Port::quit() {
  std::exit(0);
}

// A screen that cannot take the text (closed, gone, full of errors) is
// given up on: the game plays on without it.
void Port::write(const char* data, std::size_t size) {
  while (size > 0 && !outputbroken) {
    const ssize_t put = ::write(outfd, data, size);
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
