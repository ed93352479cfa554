// The platform whose built programs the transcripts play: the host's own
// (POSIX), the Windows .exe under Wine, the DOS .COM in DOSBox, or the
// WebAssembly module in Node (web/run.mjs). The environment variable
// KITSORA_PLATFORM (posix, windows, dos, web) chooses it.
#pragma once

#include <cstdint>
#include <string>

namespace kitsora::test {

enum class Platform : std::uint8_t { posix, windows, dos, web };

Platform platform();

// Where the platform's programs are built (Windows, DOS and the web).
std::string platformbin();

// Whether the platform's lines end in CR LF (Windows and DOS).
bool crlf();

// An expected screen as the platform's programs write it: on Windows and
// DOS each line ends in CR LF and the screen clear, which the command
// interpreter does, leaves nothing in the output. The web's are the
// host's own.
std::string onplatform(const std::string& text);

} // namespace kitsora::test
