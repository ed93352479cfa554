// The platform whose built programs the transcripts play, and how they are
// started there: a launcher for each platform of the build's table of
// platforms (cmake/platforms.cmake). The environment variable
// KITSORA_PLATFORM chooses it: windows (the .exe under Wine), dos (the .COM
// in DOSBox), web (the WebAssembly module in Node, through
// web/tools/run.mjs) or linux-MACHINE (a machine's static Linux program,
// under qemu-user where this machine cannot run it itself); unset, or
// linux, the programs of this build. A name the table does not have ends
// the test program with status 1.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kitsora::test {

// A tool or a file that the platform's tests need; without it they are
// skipped, saying why.
struct Need {
  std::string path;
  std::string why;
};

struct Launcher {
  std::string platform = {};             // as KITSORA_PLATFORM names it
  std::string bin = {};                  // where its programs are built
  std::vector<std::string> command = {}; // the words before a program's file: qemu-user, Wine, node
  std::vector<std::string> play = {};    // the words that start the zip's PLAY.BAT; none without it
  std::vector<std::pair<std::string, std::string>> settings = {}; // the command's environment
  std::vector<Need> needs = {};
  bool listed = false;  // its build names each program's file in bin/programs.txt
  bool batched = false; // its cases are gathered and played in one start (tests/dos/suite)
  int starts = 1;       // how often a start that wrote nothing and failed is tried
  bool crlf = false;    // its lines end in CR LF, and a screen clear leaves nothing
};

// The launcher of the platform that KITSORA_PLATFORM names.
const Launcher& launcher();

// The launcher that a value of KITSORA_PLATFORM names (empty: this
// build's); false for a platform or machine the build does not have.
bool launcherof(std::string_view chosen, Launcher& launcher);

// The platforms that have a launcher, in the order of the table.
std::vector<std::string> launched();

// Whether the platform's lines end in CR LF (Windows and DOS).
bool crlf();

// An expected screen as the platform's programs write it: on Windows and
// DOS each line ends in CR LF and the screen clear, which the command
// interpreter does, leaves nothing in the output. The web's are the
// host's own.
std::string onplatform(const std::string& text);
// Text as the DOS programs write it, whatever this build's platform: CR LF
// line ends, and nothing of a screen clear.
std::string asdos(std::string_view text);

} // namespace kitsora::test
