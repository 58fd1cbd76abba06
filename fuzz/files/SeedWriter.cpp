// Writes seeds for the archive and stage fuzzers: fuzz_files_seeds DIR makes DIR/archive,
// DIR/recency, DIR/range, DIR/lzss, DIR/bwt, DIR/chain and DIR/roundtrip.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/PackFlags.h"
#include "tools/pack/PackWriter.h"
#include "tools/pack/StageEncoders.h"

namespace {
// Makes the seed's own subfolder first, since opening a stream does not create folders.
void Put(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_files_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::string text;
  // The lines repeat after every seven, which gives the compressing stages long matches to find.
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i % 7) + " of the garden\r\n";
  const std::vector<uint8_t> plain(text.begin(), text.end());
  const uint32_t all = kPackScrambled | kPackRecency | kPackRange | kPackLzss | kPackBwt;
  PackWriter writer;
  // These are the two names the archive fuzzer looks up in SUB.dat. One entry has no stages and
  // the other has all five, so the seed leads to both kinds of load.
  writer.Add("X.BMP", plain, 0);
  writer.Add("A\\B.TXT", plain, all);
  Put(dir / "archive" / "seed", writer.Build());
  Put(dir / "recency" / "seed", EncodeRecency(plain));
  Put(dir / "range" / "seed", EncodeRange(plain));
  Put(dir / "lzss" / "seed", EncodeLzss(plain));
  Put(dir / "bwt" / "seed", *EncodeBwt(plain));
  // The flags go in front of the stored data as four bytes, lowest first, with the top byte 0:
  // flags of 0x123456 would give 56 34 12 00.
  std::vector<uint8_t> chain = {static_cast<uint8_t>(all), static_cast<uint8_t>(all >> 8),
                                static_cast<uint8_t>(all >> 16), 0};
  auto stored = *EncodeStages(all, plain);
  chain.insert(chain.end(), stored.begin(), stored.end());
  Put(dir / "chain" / "seed", chain);
  // 0x1F sets the five low bits, which selects every stage in the round-trip fuzzer. The plain
  // text follows unencoded, because that fuzzer does the encoding itself.
  std::vector<uint8_t> round = {0x1F};
  round.insert(round.end(), plain.begin(), plain.end());
  Put(dir / "roundtrip" / "seed", round);
  return 0;
}
