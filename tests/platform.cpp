/*
 * Derives everything the tests need to know about the chosen platform from the environment
 * variable KITSORA_PLATFORM: its kind, its machine, the command that runs its programs, their
 * directory and the form of their output. The variable is read anew on each call and nothing is
 * cached, while the directories and the table of emulators are fixed when the tests are built.
 */
#include "tests/platform.hpp"

#include "tests/screens.hpp"

#include <cstdlib>
#include <string_view>

namespace kitsora::test {

Platform platform() {
  const char* const chosen = std::getenv("KITSORA_PLATFORM");
  // getenv gives null for an unset variable, and a string_view must not be built from null.
  const std::string_view name = chosen == nullptr ? "" : chosen;
  if (name == "windows") {
    return Platform::windows;
  }
  if (name == "dos") {
    return Platform::dos;
  }
  if (name == "web") {
    return Platform::web;
  }
  if (name.starts_with("linux-")) {
    return Platform::linuxmachine;
  }
  // Unset, empty and unknown names all end here, so a misspelt platform plays the host's programs.
  return Platform::posix;
}

std::string machine() {
  const char* const chosen = std::getenv("KITSORA_PLATFORM");
  const std::string_view name = chosen == nullptr ? "" : chosen;
  return name.starts_with("linux-") ? std::string(name.substr(6)) : "";
}

// KITSORA_EMULATORS: MACHINE=COMMAND, parted by commas, the words of the
// command parted by blanks, as the build's table of machines gives them.
bool emulator(std::vector<std::string>& command) {
  const std::string_view table = KITSORA_EMULATORS;
  // The = belongs to the comparison so that only a whole name matches: a machine abc does not take
  // the entry abcd=run.
  const std::string wanted = machine() + "=";
  for (std::size_t at = 0; at < table.size();) {
    std::size_t end = table.find(',', at);
    end = end == std::string_view::npos ? table.size() : end;
    const std::string_view entry = table.substr(at, end - at);
    at = end + 1;
    if (!entry.starts_with(wanted)) {
      continue;
    }
    // The caller's vector is touched only once an entry matches. An entry with nothing after its =
    // leaves it empty and still returns true.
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

std::string platformbin() {
  switch (platform()) {
  case Platform::windows: return KITSORA_WINDOWS_BIN;
  case Platform::dos: return KITSORA_DOS_BIN;
  case Platform::web: return KITSORA_WEB_BIN;
  case Platform::linuxmachine: return KITSORA_LINUX_BIN + machine() + "/bin";
  case Platform::posix: break;
  }
  return "";
}

bool crlf() {
  return platform() == Platform::windows || platform() == Platform::dos;
}

std::string onplatform(const std::string& text) {
  if (!crlf()) {
    return text;
  }
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    // The clear sequence is tested before single characters, since it has to be dropped whole.
    // Other text is copied, with "a\n" becoming "a\r\n".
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
