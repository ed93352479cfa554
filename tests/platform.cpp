#include "tests/platform.hpp"

#include "tests/screens.hpp"

#include <cstdio>
#include <cstdlib>

namespace kitsora::test {

namespace {

// A platform's programs are built in build-PLATFORM/bin of the checkout
// (build-linux-MACHINE/bin for a machine's), beside the folder that its
// zip is packed from, package/.
std::string tree(std::string_view name) {
  return std::string(KITSORA_SOURCE_DIR) + "/build-" + std::string(name);
}

// KITSORA_EMULATORS: MACHINE=COMMAND, parted by commas, the words of the
// command parted by blanks, as the build's table of machines gives them.
bool emulator(std::string_view machine, std::vector<std::string>& command) {
  const std::string_view table = KITSORA_EMULATORS;
  const std::string wanted = std::string(machine) + "=";
  for (std::size_t at = 0; at < table.size();) {
    std::size_t end = table.find(',', at);
    end = end == std::string_view::npos ? table.size() : end;
    const std::string_view entry = table.substr(at, end - at);
    at = end + 1;
    if (!entry.starts_with(wanted)) {
      continue;
    }
    command.clear();
    std::string_view words = entry.substr(wanted.size());
    while (!words.empty()) {
      const std::size_t blank = words.find(' ');
      const std::string_view word = words.substr(0, blank);
      if (!word.empty()) {
        command.emplace_back(word);
      }
      words = blank == std::string_view::npos ? "" : words.substr(blank + 1);
    }
    return true;
  }
  return false;
}

// This build's programs, started as they are, or a machine's static ones.
bool linuxprograms(std::string_view machine, Launcher& launcher) {
  if (machine.empty()) {
    launcher = {.platform = "linux", .bin = KITSORA_BIN_DIR};
    return true;
  }
  const std::string name = "linux-" + std::string(machine);
  launcher = {.platform = name, .bin = tree(name) + "/bin"};
  if (!emulator(machine, launcher.command)) {
    return false;
  }
  if (!launcher.command.empty()) {
    launcher.needs.push_back({launcher.command.front(), "qemu-user is not installed"});
  }
  launcher.needs.push_back(
      {launcher.bin, "the programs for the machine are not built (make linux)"});
  return true;
}

// The .exe under Wine, in the test program's own prefix (tests/wine/suite
// makes it), showing only Wine's errors, which say why a program did not
// start. Now and then, on a busy machine, Wine gives up on starting a
// program: it ends with status 1 before the program has written a byte,
// which no program of the game does, as each starts with its first screen;
// so a start is tried three times. PLAY.BAT runs in cmd, which takes the
// batch file by its Windows name: / is Wine's drive Z:.
bool windowsprograms(std::string_view, Launcher& launcher) {
  const std::string wine = "/usr/lib/wine/wine64";
  const std::string bin = tree("windows") + "/bin";
  std::string batch = "Z:" + tree("windows") + "/package/PLAY.BAT";
  for (char& c : batch) {
    c = c == '/' ? '\\' : c;
  }
  const char* const prefix = std::getenv("KITSORA_WINEPREFIX");
  launcher = {.platform = "windows",
              .bin = bin,
              .command = {wine},
              .play = {wine, "cmd", "/c", batch},
              .settings = {{"WINEPREFIX", prefix != nullptr ? prefix : bin + "/../wine-prefix"},
                           {"WINEDEBUG", "-all,err+all"}},
              .needs = {{wine, "Wine is not installed"},
                        {bin, "the Windows programs are not built (make windows)"}},
              .listed = true,
              .starts = 3,
              .crlf = true};
  return true;
}

// The .COM in DOSBox, which takes seconds to start: tests/dos/suite plays
// every case of a test program, PLAY.BAT's too, in one start.
bool dosprograms(std::string_view, Launcher& launcher) {
  launcher = {.platform = "dos",
              .bin = tree("dos") + "/bin",
              .listed = true,
              .batched = true,
              .crlf = true};
  return true;
}

// The module in node, through the runner that plays it with standard input
// and output.
bool webprograms(std::string_view, Launcher& launcher) {
  const std::string bin = tree("web") + "/bin";
  launcher = {.platform = "web",
              .bin = bin,
              .command = {KITSORA_NODE, KITSORA_WEB_RUNNER},
              .needs = {{KITSORA_NODE, "no node of Node.js 22 or later (make test installs one)"},
                        {bin + "/programs.txt", "the web programs are not built (make web)"}},
              .listed = true};
  return true;
}

// One line for each platform of cmake/platforms.cmake; only Linux has
// machines of its own (linux-MACHINE).
struct Entry {
  std::string_view platform;
  bool (*make)(std::string_view machine, Launcher& launcher);
  bool machines = false;
};
constexpr Entry table[] = {
    {"linux", linuxprograms, true},
    {"windows", windowsprograms},
    {"dos", dosprograms},
    {"web", webprograms},
};

} // namespace

bool launcherof(std::string_view chosen, Launcher& launcher) {
  const std::string_view name = chosen.empty() ? "linux" : chosen;
  const std::size_t dash = name.find('-');
  const bool onmachine = dash != std::string_view::npos;
  const std::string_view machine = onmachine ? name.substr(dash + 1) : "";
  for (const Entry& entry : table) {
    if (entry.platform != name.substr(0, dash)) {
      continue;
    }
    if (onmachine && (!entry.machines || machine.empty())) {
      return false;
    }
    return entry.make(machine, launcher);
  }
  return false;
}

const Launcher& launcher() {
  static const Launcher chosen = [] {
    const char* const value = std::getenv("KITSORA_PLATFORM");
    Launcher found;
    if (!launcherof(value == nullptr ? "" : value, found)) {
      std::printf("KITSORA_PLATFORM is '%s', which names no platform of the build's table (%s; "
                  "linux-MACHINE for a machine of its table of machines)\n",
                  value != nullptr ? value : "", KITSORA_PLATFORMS);
      std::fflush(stdout);
      std::_Exit(1);
    }
    return found;
  }();
  return chosen;
}

std::vector<std::string> launched() {
  std::vector<std::string> names;
  for (const Entry& entry : table) {
    names.emplace_back(entry.platform);
  }
  return names;
}

bool crlf() {
  return launcher().crlf;
}

std::string onplatform(const std::string& text) {
  return crlf() ? asdos(text) : text;
}

std::string asdos(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, clear.size(), clear) == 0) {
      at += clear.size();
      continue;
    }
    if (text[at] == '\n') {
      shown += '\r';
    }
    shown += text[at++];
  }
  return shown;
}

} // namespace kitsora::test
