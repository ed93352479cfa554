#include "tests/run.hpp"

#include "tests/platform.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

  // All of the input at once.
  std::string whole() {
    std::string all;
    for (std::string_view next = pending(); !next.empty(); next = pending()) {
      all += next;
      wrote(next.size());
    }
    return all;
  }
};

// The Windows programs run under Wine, the .exe beside the others.
constexpr const char* wine = "/usr/lib/wine/wine64";

// On Windows and DOS the tests need the emulator and the programs built
// for it; without them they are skipped, never passed.
class Emulated : public testing::Environment {
public:
  void SetUp() override {
    if (platform() == Platform::windows) {
      if (access(wine, X_OK) != 0) {
        GTEST_SKIP() << "Wine is not installed (" << wine << ")";
      }
      if (access(platformbin().c_str(), F_OK) != 0) {
        GTEST_SKIP() << "the Windows programs are not built (make windows)";
      }
    }
  }
};
[[maybe_unused]] testing::Environment* const emulated =
    testing::AddGlobalTestEnvironment(new Emulated);

// DOSBox takes seconds to start, so the DOS programs play their cases in
// batches: the tests run once to gather every case's input into a folder
// (KITSORA_DOS_CASES), DOSBox plays them all, and the tests run again on
// what the programs wrote. A case is named by its program and input.
std::string dosname(std::string_view program, const std::string& input) {
  std::uint32_t hash = 2166136261u;
  for (const char c : std::string(program) + '\0' + input) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  char name[16];
  std::snprintf(name, sizeof name, "C%07X", hash & 0xfffffffu);
  return name;
}

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  return all.str();
}

Outcome indos(std::string_view program, const std::string& input) {
  const char* const folder = std::getenv("KITSORA_DOS_CASES");
  const char* const phase = std::getenv("KITSORA_DOS_PHASE");
  if (folder == nullptr || phase == nullptr) {
    ADD_FAILURE() << "the DOS cases are played by tests/dos/suite";
    return {};
  }
  const std::string name = std::string(folder) + "/" + dosname(program, input);
  Outcome result;
  if (std::string_view(phase) == "gather") {
    std::ofstream(name + ".IN", std::ios::binary) << input;
    std::ofstream(std::string(folder) + "/cases.txt", std::ios::app)
        << program << " " << dosname(program, input) << "\n";
    return result;
  }
  result.output = contents(name + ".OUT");
  result.outputsize = static_cast<long long>(result.output.size());
  // An empty status file: DOS had status 0.
  if (access((name + ".ST").c_str(), F_OK) == 0) {
    result.status = std::atoi(contents(name + ".ST").c_str());
  }
  return result;
}

Outcome execute(std::string_view program, Feeder feeder, Output output) {
  if (platform() == Platform::dos) {
    return indos(program, feeder.whole());
  }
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
  std::string path = std::string(KITSORA_BIN_DIR) + "/" + std::string(program);
  std::vector<char*> argv = {path.data(), nullptr};
  if (platform() == Platform::windows) {
    path = platformbin() + "/" + std::string(program) + ".exe";
    argv = {const_cast<char*>(wine), path.data(), nullptr};
    // The prefix that tests/wine/prefix makes beside the programs, quiet.
    setenv("WINEPREFIX", (platformbin() + "/../wine-prefix").c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
  }
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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

bool built(std::string_view program) {
  switch (platform()) {
  case Platform::posix: return true;
  case Platform::windows:
    return access((platformbin() + "/" + std::string(program) + ".exe").c_str(), F_OK) == 0;
  case Platform::dos: {
    std::istringstream names(contents(platformbin() + "/programs.txt"));
    for (std::string name, dosname; names >> name >> dosname;) {
      if (name == program) {
        return true;
      }
    }
    return false;
  }
  }
  return false;
}

Outcome run(std::string_view program, std::string_view input, Output output) {
  return execute(program, Feeder{{{input, 1}, {}, {}}}, output);
}

Outcome runrepeated(std::string_view program, std::string_view head, std::string_view chunk,
                    long count, std::string_view tail, Output output) {
  return execute(program, Feeder{{{head, 1}, {chunk, count}, {tail, 1}}}, output);
}

} // namespace kitsora::test
