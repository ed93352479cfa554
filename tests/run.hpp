// Runs a built program the way a player's terminal or another program
// would: bytes in on standard input, bytes out on standard output.
#pragma once

#include <string>
#include <string_view>

namespace kitsora::test {

struct Outcome {
  std::string output;
  long long outputsize = 0;
  int status = -1;        // exit status, or -1 when the program did not exit by itself
  long peakkilobytes = 0; // the largest resident size the program reached
};

enum class Output {
  piped,     // read by the test
  discarded, // read and counted, not kept
  closed,    // no standard output at all
  hungup,    // a pipe whose reader has gone away
};

// Whether `program` is built for the platform the tests play (Windows has
// only some of them, DOS all but the Windows one).
bool built(std::string_view program);

// Starts `program` from the built programs, feeds it `input` and then the
// end of input, and waits for it to end.
Outcome run(std::string_view program, std::string_view input, Output output = Output::piped);

// Feeds `count` copies of `chunk` without holding them all in memory.
Outcome runrepeated(std::string_view program, std::string_view head, std::string_view chunk,
                    long count, std::string_view tail, Output output = Output::piped);

} // namespace kitsora::test
