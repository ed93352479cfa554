// Writes each program's whole play from the table of programs into
// DIRECTORY/<program>/wholeplay and prints the programs' names, one a
// line: the fuzzer starts every program from its own real play.
#include "tests/programs.hpp"

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  mkdir(directory.c_str(), 0777);
  for (const kitsora::test::Program& program : kitsora::test::programs()) {
    const std::string seeds = directory + "/" + program.name;
    mkdir(seeds.c_str(), 0777);
    std::FILE* file = std::fopen((seeds + "/wholeplay").c_str(), "wb");
    if (file == nullptr ||
        std::fwrite(program.play.data(), 1, program.play.size(), file) != program.play.size() ||
        std::fclose(file) != 0) {
      std::fprintf(stderr, "cannot write the seeds of %s\n", program.name.c_str());
      return 1;
    }
    std::printf("%s\n", program.name.c_str());
  }
  return 0;
}
