// The console on POSIX hosts: file descriptors, with the screen cleared by
// the terminal's own control sequence.
#include "console/port.hpp"

#include "console/terminal.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace kitsora {

Port::Port(int keyboard, int screen) : in(keyboard), out(screen) {
  // A screen that has gone away must not take the game with it (SIGPIPE,
  // which would end the program; its writes fail with EPIPE instead), nor
  // a terminal that hangs up (SIGHUP): its reads then find the end of the
  // input, and the game ends in order.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
}

void Port::clear() {
  print(terminalclear);
}

std::string_view Port::read() {
  // The next line already there needs no wait, nor the flush before it.
  pollfd ready{in, POLLIN, 0};
  if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLIN) == 0) {
    flush();
  }
  ssize_t got;
  do { // again when a signal cuts the wait short (EINTR)
    got = ::read(in, input, sizeof input);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    return {};
  }
  return {input, static_cast<std::size_t>(got)};
}

void Port::quit() {
  std::exit(0);
}

// A screen that cannot take the text (closed, EBADF; a pipe nobody reads,
// EPIPE; a full device, ENOSPC) is given up on: the game plays on without
// it. A screen that is full at the moment (EAGAIN, when it does not block)
// is waited for.
void Port::write(const char* data, std::size_t size) {
  while (size > 0 && !outputbroken) {
    const ssize_t put = ::write(out, data, size);
    if (put > 0) {
      data += put;
      size -= static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EAGAIN) {
      pollfd writable{out, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else if (!(put < 0 && errno == EINTR)) {
      outputbroken = true;
    }
  }
}

} // namespace kitsora
