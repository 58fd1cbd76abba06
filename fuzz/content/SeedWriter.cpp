// Writes a starting corpus for the content fuzzer: the sample game's files and one with a
// row of every table.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/sample/SampleContent.h"

namespace {

// The stream's state is read after the insertion, so a file that could not be opened also gives
// false.
bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

// One text holds a section for each table, so mutation starts from input that already has every
// section header and a row to vary. The non-ASCII text is written as escaped bytes, which keeps it
// independent of the encoding of the source file.
const char kEveryTable[] =
    "[faces]\nchara01a.bmp face01.bmp 12\n"
    "[dayplate]\nplate day_plate.bmp\nparts day_parts.bmp\n"
    "[choices]\n3 2 1 0 0 0 0 0 0 0 0 0 0 255\n"
    "[cg]\n0 4 ev10a.bmp ev10b.bmp ev10c.bmp\n"
    "[gallery]\n0 1 cg_page0b.bmp cg_thumb0b.bmp cg_button0.bmp\n"
    "[museum]\n3 15 sh316.s\n"
    "[exitvoices]\n4 mio0001.ogg ren0002.ogg sae0003.ogg\n"
    "[staff]\n11 staff11.bmp sae0100.ogg \xE5\xA3\xB0 \xE3\x82\xB5\xE3\x82\xA8\n"
    "[epilogue]\n1 mio0001.ogg \xE3\x80\x8C\xE6\x98\xA5\xE3\x80\x8D\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // The chain stops at the first failed write and exits with 1, leaving 2 for wrong usage. The
  // folder must already exist, as opening a stream does not make it.
  return Write(dir + "/first.txt", SampleContentText(Program::First)) &&
                 Write(dir + "/second.txt", SampleContentText(Program::Second)) &&
                 Write(dir + "/every.txt", kEveryTable)
             ? 0
             : 1;
}
