// The platform whose built programs the transcripts play: the host's own
// (POSIX), the Windows .exe under Wine, or the DOS .COM in DOSBox. The
// environment variable KITSORA_PLATFORM (posix, windows, dos) chooses it.
#pragma once

#include <cstdint>
#include <string>

namespace kitsora::test {

enum class Platform : std::uint8_t { posix, windows, dos };

Platform platform();

// Where the platform's programs are built (Windows and DOS).
std::string platformbin();

// An expected screen as the platform's programs write it: on Windows and
// DOS each line ends in CR LF and the screen clear, which the command
// interpreter does, leaves nothing in the output.
std::string onplatform(const std::string& text);

} // namespace kitsora::test
