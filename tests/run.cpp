#include "tests/run.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kitsora::test {

namespace {

// The input, fed a piece at a time while the output is drained, so that
// neither side ever blocks the other.
struct Feeder {
  struct Piece {
    std::string_view text;
    long times;
  };
  Piece pieces[3];
  int at = 0;
  std::size_t offset = 0;

  std::string_view pending() {
    while (at < 3) {
      Piece& piece = pieces[at];
      if (piece.times > 0 && offset < piece.text.size()) {
        return piece.text.substr(offset);
      }
      offset = 0;
      if (piece.text.empty() || piece.times <= 1) {
        ++at;
      } else {
        --piece.times;
      }
    }
    return {};
  }
  void wrote(std::size_t n) { offset += n; }
};

Outcome execute(std::string_view program, Feeder feeder, Output output) {
  std::signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) {
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  if (output == Output::closed) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  }
  for (int fd : {in[0], in[1], out[0], out[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  const std::string path = std::string(KITSORA_BIN_DIR) + "/" + std::string(program);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  Outcome result;
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return result;
  }
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  int writer = in[1];
  int reader = out[0];
  if (output == Output::closed || output == Output::hungup) {
    close(reader); // nobody reads what the program writes
    reader = -1;
  }
  char buffer[65536];
  while (reader >= 0 || writer >= 0) {
    pollfd fds[2] = {{reader, POLLIN, 0}, {writer, POLLOUT, 0}};
    if (poll(fds, 2, -1) < 0) {
      continue;
    }
    if (reader >= 0 && fds[0].revents != 0) {
      const ssize_t got = read(reader, buffer, sizeof buffer);
      if (got > 0) {
        result.outputsize += got;
        if (output == Output::piped) {
          result.output.append(buffer, static_cast<std::size_t>(got));
        }
      } else if (got == 0 || errno != EINTR) {
        close(reader);
        reader = -1;
      }
    }
    if (writer >= 0 && fds[1].revents != 0) {
      const std::string_view next = feeder.pending();
      const ssize_t put = next.empty() ? -1 : write(writer, next.data(), next.size());
      if (put > 0) {
        feeder.wrote(static_cast<std::size_t>(put));
      } else if (next.empty() || errno != EAGAIN) {
        close(writer); // all fed, or the program stopped reading
        writer = -1;
      }
    }
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakkilobytes = usage.ru_maxrss;
  return result;
}

} // namespace

Outcome run(std::string_view program, std::string_view input, Output output) {
  return execute(program, Feeder{{{input, 1}, {}, {}}}, output);
}

Outcome runrepeated(std::string_view program, std::string_view head, std::string_view chunk,
                    long count, std::string_view tail, Output output) {
  return execute(program, Feeder{{{head, 1}, {chunk, count}, {tail, 1}}}, output);
}

} // namespace kitsora::test
