// The platform whose built programs the transcripts play: the host's own
// (POSIX), the Windows .exe under Wine, the DOS .COM in DOSBox, the
// WebAssembly module in Node (web/tools/run.mjs), or a machine's static Linux
// program (linux-MACHINE), under qemu-user where this machine cannot run it
// itself. The environment variable KITSORA_PLATFORM (posix, windows, dos,
// web, linux-MACHINE) chooses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kitsora::test {

enum class Platform : std::uint8_t { posix, windows, dos, web, linuxmachine };

Platform platform();

// The machine of linux-MACHINE, and the command that plays its programs
// here, before the program's path: none where this machine runs them
// itself. False for a machine the build does not know.
std::string machine();
bool emulator(std::vector<std::string>& command);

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
