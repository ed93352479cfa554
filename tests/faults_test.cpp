// Faults of the world around a program: whatever happens to its keyboard
// or its screen, every program ends in order, with status 0 and no
// sanitizer report.
#include "tests/programs.hpp"
#include "tests/run.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace kitsora::test {
namespace {

constexpr int guard = 20; // seconds before a run counts as hung

// What a program should show when the fault has struck.
enum class Shows {
  anything,  // nothing of it is seen, or only by a terminal that is gone
  noinput,   // what it shows when its input is empty
  wholeplay, // all of its whole play
};

struct Fault {
  const char* what;
  Outcome (*strike)(const Program&);
  Shows shows;
  bool (*available)() = nullptr; // whether the machine can strike it, when it may not
};

// Whether this machine gives out terminals (pseudo-terminals) at all.
bool terminals() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) {
    return false;
  }
  close(master);
  return true;
}

bool fulldisks() {
  return access("/dev/full", W_OK) == 0;
}

const Fault faults[] = {
    {"standard output closed",
     [](const Program& p) {
       return runguarded(p.name, p.play, Input::piped, Output::closed, guard);
     },
     Shows::anything},
    {"a pipe whose reader has gone at once",
     [](const Program& p) {
       return runguarded(p.name, p.play, Input::piped, Output::hungup, guard);
     },
     Shows::anything},
    {"standard output a disk that is full",
     [](const Program& p) { return runguarded(p.name, p.play, Input::piped, Output::full, guard); },
     Shows::anything, fulldisks},
    {"a pipe one page deep that never blocks the writer",
     [](const Program& p) {
       return runguarded(p.name, p.play, Input::piped, Output::nonblocking, guard);
     },
     Shows::wholeplay},
    {"standard input a directory",
     [](const Program& p) {
       return runguarded(p.name, "", Input::directory, Output::piped, guard);
     },
     Shows::noinput},
    {"standard input closed",
     [](const Program& p) { return runguarded(p.name, "", Input::closed, Output::piped, guard); },
     Shows::noinput},
    {"a terminal that hangs up while the program waits for a key",
     [](const Program& p) { return runhangup(p.name, "", guard); }, Shows::anything, terminals},
    {"a terminal that hangs up in the middle of a play",
     [](const Program& p) { return runhangup(p.name, p.play, guard); }, Shows::anything, terminals},
};

class Faults : public testing::TestWithParam<Program> {};

TEST_P(Faults, EachEndsInOrderWithStatusZeroAndNoSanitizerReport) {
  const Program& program = GetParam();
  const Outcome noinput = runguarded(program.name, "", Input::piped, Output::piped, guard);
  const Outcome whole = runguarded(program.name, program.play, Input::piped, Output::piped, guard);
  std::string missed;
  for (const Fault& fault : faults) {
    if (fault.available != nullptr && !fault.available()) {
      missed += std::string(missed.empty() ? "" : ", ") + fault.what;
      continue;
    }
    const Outcome r = fault.strike(program);
    EXPECT_FALSE(r.hung) << fault.what;
    EXPECT_EQ(r.status, 0) << fault.what;
    EXPECT_EQ(r.errors, "") << fault.what;
    if (fault.shows == Shows::noinput) {
      EXPECT_EQ(r.output, noinput.output) << fault.what;
    } else if (fault.shows == Shows::wholeplay) {
      EXPECT_EQ(r.output, whole.output) << fault.what;
    }
  }
  if (!missed.empty()) {
    GTEST_SKIP() << "this machine cannot strike these: " << missed;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Faults, testing::ValuesIn(programs()),
                         [](const auto& each) { return identifier(each.param); });

} // namespace
} // namespace kitsora::test
