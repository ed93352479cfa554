#include "tests/run.hpp"

#include "tests/platform.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/syscall.h>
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

// How long a guarded program may still run; without a limit, for ever.
class Guard {
public:
  explicit Guard(int seconds) : limited(seconds > 0) {
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += seconds;
  }
  // Milliseconds left, for poll(): -1 without a limit, 0 once it has run out.
  int left() const {
    if (!limited) {
      return -1;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ms =
        (deadline.tv_sec - now.tv_sec) * 1000LL + (deadline.tv_nsec - now.tv_nsec) / 1000000;
    return ms > 0 ? static_cast<int>(ms) : 0;
  }
  bool over() const { return left() == 0; }

private:
  bool limited;
  timespec deadline{};
};

void closefd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

// Reads what is there into `into` (when given); false once the other end
// has closed.
bool drain(int fd, Outcome& result, std::string* into) {
  char buffer[65536];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    if (into == &result.output || into == nullptr) {
      result.outputsize += got;
    }
    if (into != nullptr) {
      into->append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }
  return got < 0 && (errno == EINTR || errno == EAGAIN);
}

// Waits for the program to end, killing it once the guard runs out; keeps
// draining its standard error meanwhile.
void finish(pid_t pid, int errors, const Guard& guard, Outcome& result) {
  int exited = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  while (exited >= 0 || errors >= 0) {
    pollfd fds[2] = {{errors, POLLIN, 0}, {exited, POLLIN, 0}};
    const int ready = poll(fds, 2, guard.left());
    if (ready == 0) {
      kill(pid, SIGKILL);
      result.hung = true;
      closefd(errors);
      break;
    }
    if (ready < 0) {
      continue;
    }
    if (errors >= 0 && fds[0].revents != 0 && !drain(errors, result, &result.errors)) {
      closefd(errors);
    }
    if (exited >= 0 && fds[1].revents != 0) {
      closefd(exited); // it has ended; what it wrote on standard error is still drained
    }
  }
  closefd(exited);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakkilobytes = usage.ru_maxrss;
  // A sanitizer's report stays in sight of whoever reads the test's log.
  if (!result.errors.empty()) {
    std::fwrite(result.errors.data(), 1, result.errors.size(), stderr);
  }
}

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  return all.str();
}

// The file of `program` in the platform's folder, as its build names it;
// empty where the platform does not build it.
std::string programfile(std::string_view program) {
  const Launcher& platform = launcher();
  if (!platform.listed) {
    const std::string file(program);
    return access((platform.bin + "/" + file).c_str(), X_OK) == 0 ? file : "";
  }
  std::istringstream names(contents(platform.bin + "/programs.txt"));
  for (std::string name, file; names >> name >> file;) {
    if (name == program) {
      return file;
    }
  }
  return "";
}

struct Setup {
  Input input = Input::piped;
  Output output = Output::piped;
  int limit = 0;
  // PLAY.BAT of the zip in place of a program, with this word.
  bool play = false;
  std::string_view word = {};
};

// What the platform's tests need (Wine, node or qemu-user, and the
// programs built for it); without it they are skipped, never passed. A
// skip from here would count as a pass, so the test program ends with the
// status CTest reads as skipped. A platform the build does not have ends
// it here, failed.
class Emulated : public testing::Environment {
public:
  void SetUp() override {
    for (const Need& need : launcher().needs) {
      if (access(need.path.c_str(), F_OK) != 0) {
        skip(need.why.c_str(), need.path.c_str());
      }
    }
  }

private:
  static constexpr int skipped = 77;

  [[noreturn]] static void skip(const char* why, const char* detail) {
    std::printf("skipped: %s (%s)\n", why, detail);
    std::fflush(stdout);
    std::_Exit(skipped);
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

Outcome indos(std::string_view program, const std::string& input, const Setup& setup) {
  const char* const folder = std::getenv("KITSORA_DOS_CASES");
  const char* const phase = std::getenv("KITSORA_DOS_PHASE");
  if (folder == nullptr || phase == nullptr) {
    ADD_FAILURE() << "the DOS cases are played by tests/dos/suite";
    return {};
  }
  // PLAY.BAT's cases are listed with the word it is given.
  std::string listed(program);
  if (setup.play) {
    listed = "PLAY.BAT";
    listed += ' ';
    listed += setup.word;
  }
  const std::string casename = dosname(listed, input);
  const std::string name = std::string(folder) + "/" + casename;
  Outcome result;
  if (std::string_view(phase) == "gather") {
    std::ofstream(name + ".IN", std::ios::binary) << input;
    std::ofstream(std::string(folder) + "/cases.txt", std::ios::app)
        << (setup.play ? "PLAY.BAT" : program) << " " << casename << " "
        << (setup.play ? setup.word : "") << "\n";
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

Outcome once(std::string_view program, Feeder feeder, Setup setup) {
  std::signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  int err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
    return {};
  }
  if (setup.output == Output::nonblocking) {
    fcntl(out[1], F_SETPIPE_SZ, 4096);
    fcntl(out[1], F_SETFL, O_NONBLOCK);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  switch (setup.input) {
  case Input::piped: posix_spawn_file_actions_adddup2(&actions, in[0], 0); break;
  case Input::directory:
    posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY | O_DIRECTORY, 0);
    break;
  case Input::closed: posix_spawn_file_actions_addclose(&actions, 0); break;
  }
  if (setup.output == Output::closed) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else if (setup.output == Output::full) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  }
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  // The launcher's words, then the program's file, or PLAY.BAT's words and
  // then the one word it is given.
  const Launcher& platform = launcher();
  std::vector<std::string> words = setup.play ? platform.play : platform.command;
  if (!setup.play) {
    words.push_back(platform.bin + "/" + programfile(program));
  } else if (!setup.word.empty()) {
    words.emplace_back(setup.word);
  }
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  for (const auto& [name, value] : platform.settings) {
    setenv(name.c_str(), value.c_str(), 1);
  }
  pid_t pid = -1;
  const Guard guard(setup.limit);
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  Outcome result;
  int writer = in[1];
  int reader = out[0];
  int errors = err[0];
  if (spawned != 0) {
    for (int fd : {writer, reader, errors}) {
      close(fd);
    }
    return result;
  }
  fcntl(writer, F_SETFL, O_NONBLOCK);
  if (setup.input != Input::piped) {
    closefd(writer);
  }
  if (setup.output == Output::closed || setup.output == Output::hungup ||
      setup.output == Output::full) {
    closefd(reader); // nobody reads what the program writes
  }
  std::string* kept = setup.output == Output::discarded ? nullptr : &result.output;
  while (reader >= 0 || writer >= 0) {
    pollfd fds[3] = {{reader, POLLIN, 0}, {writer, POLLOUT, 0}, {errors, POLLIN, 0}};
    const int ready = poll(fds, 3, guard.left());
    if (ready == 0) {
      break; // the guard has run out; finish() kills it
    }
    if (ready < 0) {
      continue;
    }
    if (reader >= 0 && fds[0].revents != 0 && !drain(reader, result, kept)) {
      closefd(reader);
    }
    if (writer >= 0 && fds[1].revents != 0) {
      const std::string_view next = feeder.pending();
      const ssize_t put = next.empty() ? -1 : write(writer, next.data(), next.size());
      if (put > 0) {
        feeder.wrote(static_cast<std::size_t>(put));
      } else if (next.empty() || errno != EAGAIN) {
        closefd(writer); // all fed, or the program stopped reading
      }
    }
    if (errors >= 0 && fds[2].revents != 0 && !drain(errors, result, &result.errors)) {
      closefd(errors);
    }
  }
  closefd(reader);
  closefd(writer);
  finish(pid, errors, guard, result);
  return result;
}

Outcome execute(std::string_view program, Feeder feeder, Setup setup) {
  if (launcher().batched) {
    return indos(program, feeder.whole(), setup);
  }
  Outcome result = once(program, feeder, setup);
  // A start that wrote nothing and failed, where the launcher can fail so
  // (Wine), is tried again, and said so in the log.
  const bool read = setup.output == Output::piped || setup.output == Output::discarded ||
                    setup.output == Output::nonblocking;
  for (int tries = 1; read && tries < launcher().starts && result.outputsize == 0 &&
                      result.status != 0 && !result.hung;
       ++tries) {
    std::fprintf(stderr, "the start of %.*s came to nothing (status %d); starting it again\n",
                 static_cast<int>(program.size()), program.data(), result.status);
    result = once(program, feeder, setup);
  }
  return result;
}

} // namespace

bool built(std::string_view program) {
  return !programfile(program).empty();
}

Outcome run(std::string_view program, std::string_view input, Output output) {
  return execute(program, Feeder{{{input, 1}, {}, {}}}, {.output = output});
}

Outcome runrepeated(std::string_view program, std::string_view head, std::string_view chunk,
                    long count, std::string_view tail, Output output) {
  return execute(program, Feeder{{{head, 1}, {chunk, count}, {tail, 1}}}, {.output = output});
}

Outcome runguarded(std::string_view program, std::string_view input, Input in, Output output,
                   int limit) {
  return execute(program, Feeder{{{input, 1}, {}, {}}},
                 {.input = in, .output = output, .limit = limit});
}

Outcome runplay(std::string_view name, std::string_view input) {
  if (launcher().play.empty() && !launcher().batched) {
    ADD_FAILURE() << "PLAY.BAT is played by tests/wine/suite and tests/dos/suite";
    return {};
  }
  return execute("PLAY.BAT", Feeder{{{input, 1}, {}, {}}}, {.play = true, .word = name});
}

Outcome runhangup(std::string_view program, std::string_view keys, int limit) {
  Outcome result;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  char slave[128];
  int err[2];
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
      ptsname_r(master, slave, sizeof slave) != 0 || pipe(err) != 0) {
    return result;
  }
  // A session of its own, so that the terminal is the program's own
  // controlling terminal, as it is for a player at a console.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, slave, O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, 0, 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  for (int fd : {master, err[0], err[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  const std::string path = launcher().bin + "/" + programfile(program);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const Guard guard(limit);
  // LeakSanitizer stops the program with ptrace at its exit, which the
  // hang-up's signals can leave stuck for ever; the programs use no heap,
  // so that check is left out here. Everything else is as for a player.
  std::vector<std::string> settings;
  for (char** setting = environ; *setting != nullptr; ++setting) {
    if (std::string_view(*setting).rfind("ASAN_OPTIONS=", 0) != 0) {
      settings.emplace_back(*setting);
    }
  }
  const char* const asan = std::getenv("ASAN_OPTIONS");
  settings.push_back("ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") +
                     (asan != nullptr && *asan != '\0' ? ":" : "") + "detect_leaks=0");
  std::vector<char*> envp;
  for (std::string& setting : settings) {
    envp.push_back(setting.data());
  }
  envp.push_back(nullptr);
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(err[1]);
  int screen = master;
  int errors = err[0];
  if (spawned != 0) {
    closefd(screen);
    closefd(errors);
    return result;
  }
  // Before its first screen the program may not yet be ready for a hang-up:
  // no program can be while it is still being loaded.
  while (result.output.empty() && screen >= 0 && !guard.over()) {
    pollfd fds[1] = {{screen, POLLIN, 0}};
    if (poll(fds, 1, guard.left()) > 0 && !drain(screen, result, &result.output)) {
      closefd(screen);
    }
  }
  if (screen >= 0 && !keys.empty()) {
    [[maybe_unused]] const ssize_t typed = write(screen, keys.data(), keys.size());
  }
  closefd(screen); // the terminal hangs up
  finish(pid, errors, guard, result);
  return result;
}

} // namespace kitsora::test
