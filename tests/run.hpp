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
  std::string errors;     // what it wrote on standard error: a sanitizer's report, say
  bool hung = false;      // still running when its guard ran out, and killed
};

enum class Output {
  piped,       // read by the test
  discarded,   // read and counted, not kept
  closed,      // no standard output at all
  hungup,      // a pipe whose reader has gone away
  nonblocking, // read by the test from a pipe one page deep that never blocks the writer
  full,        // a device that is always full (/dev/full): every write fails
};

enum class Input {
  piped,     // fed by the test
  directory, // a directory, which cannot be read
  closed,    // no standard input at all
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

// As run(), but a program still running after `limit` seconds is killed
// and counted as hung, so that a program that never ends fails its test.
Outcome runguarded(std::string_view program, std::string_view input, Input in, Output output,
                   int limit);

// Starts PLAY.BAT of the Windows or DOS zip as a player does, in the
// folder of the zip's files, with `name` as its one word (none when empty),
// feeds it `input` and then the end of input: under Wine by `cmd /c`, in
// DOSBox by `COMMAND /C` with its input and output redirected.
Outcome runplay(std::string_view name, std::string_view input);

// Starts `program` at a terminal of its own; once the program has shown
// its first screen, `keys` are typed and the terminal hangs up.
Outcome runhangup(std::string_view program, std::string_view keys, int limit);

} // namespace kitsora::test
