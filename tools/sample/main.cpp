// make_sample <vellmora|orvandel> <folder>: writes the sample game of one program.
#include <cstdio>
#include <string>

#include "tools/sample/SampleGame.h"

// Exits with 2 when the arguments are wrong and 1 when making the sample fails, its reason printed
// to stderr.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <vellmora|orvandel> <folder>\n", argv[0]);
    return 2;
  }
  const std::string game = argv[1];
  Program program;
  // The name must match exactly, in lower case; otherwise it returns before program, still unset,
  // is read.
  if (game == "vellmora") {
    program = Program::First;
  } else if (game == "orvandel") {
    program = Program::Second;
  } else {
    std::fprintf(stderr, "unknown program '%s' (vellmora or orvandel)\n", argv[1]);
    return 2;
  }
  std::string error;
  if (!MakeSampleGame(program, argv[2], &error)) {
    std::fprintf(stderr, "make_sample: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
