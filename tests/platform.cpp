#include "tests/platform.hpp"

#include "tests/screens.hpp"

#include <cstdlib>
#include <string_view>

namespace kitsora::test {

Platform platform() {
  const char* const chosen = std::getenv("KITSORA_PLATFORM");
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
  return Platform::posix;
}

std::string platformbin() {
  switch (platform()) {
  case Platform::windows: return KITSORA_WINDOWS_BIN;
  case Platform::dos: return KITSORA_DOS_BIN;
  case Platform::web: return KITSORA_WEB_BIN;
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
