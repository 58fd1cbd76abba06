// Decoding throughput of the archive stages on 8 MiB of picture-like and text-like data,
// printed as speed relative to zlib's inflate and bzip2's decompression of the same data
// in the same run (above 1: faster than that decoder).
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/files/DecodeStages.h"
#include "tools/pack/StageEncoders.h"

namespace {

constexpr size_t kSize = 8u << 20;
// Given to both EncodeStages and RunDecodeStages, which must agree on the stages. Decoding undoes
// the scrambling first, then recency, range and LZSS, and the block sort last.
constexpr uint32_t kChain = kPackScrambled | kPackRecency | kPackRange | kPackLzss | kPackBwt;

// Rows of a 24-bit picture: flat areas, gradients and a little noise.
std::vector<uint8_t> PictureData() {
  // A fixed seed gives the same bytes in each run, so ratios from different runs describe the same
  // data.
  std::mt19937 rng(11);
  std::vector<uint8_t> v(kSize);
  const size_t row = 800 * 3;
  for (size_t i = 0; i < kSize; ++i) {
    const size_t y = i / row, x = (i % row) / 3, c = i % 3;
    // Blocks of 100 x 75 pixels are flat where their column and row numbers add up to a multiple
    // of 3: pixel (0, 0) gets 20, 60, 100. Others hold a gradient: at x 101, y 100, c 2 the sum 1
    // + 1 is no multiple, and (101 + 200 + 100) / 4 gives 100. Further down the cast wraps values
    // past 255.
    uint8_t value = (x / 100 + y / 75) % 3 == 0 ? static_cast<uint8_t>(40 * c + 20)
                                                : static_cast<uint8_t>((x + y * 2 + c * 50) / 4);
    if (rng() % 8 == 0) value = static_cast<uint8_t>(value + rng() % 3);
    v[i] = value;
  }
  return v;
}

// Script lines: Shift-JIS words, commands and numbers.
std::vector<uint8_t> TextData() {
  static const char* words[] = {"\x82\xBB\x82\xEA\x82\xA9\x82\xE7", "\x8E\x84\x82\xCD", "\x81\x41", "\x81\x42",
                                "\x89\xD4", "\x89\x4A", "#bg ", "#se ", "\x81\x75", "\x81\x76", "\r\n"};
  std::mt19937 rng(12);
  std::vector<uint8_t> v;
  // The last round starts below kSize and adds at most an 8-byte word and three digits, so 16
  // spare bytes avoid a reallocation.
  v.reserve(kSize + 16);
  while (v.size() < kSize) {
    const char* w = words[rng() % 11];
    v.insert(v.end(), w, w + std::strlen(w));
    if (rng() % 9 == 0) {
      std::string n = std::to_string(rng() % 300);
      v.insert(v.end(), n.begin(), n.end());
    }
  }
  // Cuts the overrun to exactly kSize, possibly in the middle of a two-byte character; the stages
  // work on bytes, so that changes nothing for them.
  v.resize(kSize);
  return v;
}

struct Prepared {
  // The encoded forms up to bwt are made straight from plain. bwt serves twice: as the input of
  // the block sort measured alone, and as that of the chain's last decoding stage.
  std::vector<uint8_t> plain, deflated, bzipped, lzss, range, bwt, chain;
  // The inputs of each stage inside the chain, to see where its time goes.
  std::vector<uint8_t> chainRecency, chainRange, chainLzss;
};

// The first call for a data set does all the encoding, before the caller's timed loop; later calls
// return the cached one. The references stay valid because a std::map does not move its elements
// when others are added.
const Prepared& Data(int which) {
  static std::map<int, Prepared> cache;
  auto it = cache.find(which);
  if (it != cache.end()) return it->second;
  Prepared p;
  p.plain = which == 0 ? PictureData() : TextData();
  // zlen goes in as the room available, here zlib's worst case, and comes back as the length
  // written, to which the buffer is then cut.
  uLongf zlen = compressBound(p.plain.size());
  p.deflated.resize(zlen);
  compress2(p.deflated.data(), &zlen, p.plain.data(), p.plain.size(), 6);
  p.deflated.resize(zlen);
  // The room bzip2 asks for in the worst case: 1% more than the input plus 600 bytes, here
  // 8,388,608 + 83,886 + 600 = 8,473,094.
  unsigned int blen = static_cast<unsigned int>(p.plain.size() + p.plain.size() / 100 + 600);
  p.bzipped.resize(blen);
  BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(p.bzipped.data()), &blen,
                           reinterpret_cast<char*>(const_cast<uint8_t*>(p.plain.data())),
                           static_cast<unsigned int>(p.plain.size()), 9, 0, 0);
  p.bzipped.resize(blen);
  p.lzss = EncodeLzss(p.plain);
  p.range = EncodeRange(p.plain);
  p.bwt = *EncodeBwt(p.plain);
  p.chain = *EncodeStages(kChain, p.plain);
  // Rebuilds the chain in encoding order, the reverse of decoding, to keep what lies between the
  // stages. The scrambled end result is p.chain itself.
  p.chainLzss = EncodeLzss(p.bwt);
  p.chainRange = EncodeRange(p.chainLzss);
  p.chainRecency = EncodeRecency(p.chainRange);
  return cache.emplace(which, std::move(p)).first->second;
}

const char* kDataNames[] = {"picture", "text"};

// Counts the plain size even for a stage whose own output has another length, so the throughput
// figures share one measure.
void Finish(benchmark::State& state, const Prepared& p) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.plain.size()));
}

void Inflate(benchmark::State& state) {
  const Prepared& p = Data(static_cast<int>(state.range(0)));
  std::vector<uint8_t> out(p.plain.size());
  for (auto _ : state) {
    // Set again in each pass, since uncompress reads it as the room in out and overwrites it with
    // the length produced.
    uLongf len = out.size();
    uncompress(out.data(), &len, p.deflated.data(), p.deflated.size());
    benchmark::DoNotOptimize(out.data());
  }
  Finish(state, p);
}

void Bunzip(benchmark::State& state) {
  const Prepared& p = Data(static_cast<int>(state.range(0)));
  std::vector<uint8_t> out(p.plain.size());
  for (auto _ : state) {
    unsigned int len = static_cast<unsigned int>(out.size());
    BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out.data()), &len,
                               reinterpret_cast<char*>(const_cast<uint8_t*>(p.bzipped.data())),
                               static_cast<unsigned int>(p.bzipped.size()), 0, 0);
    benchmark::DoNotOptimize(out.data());
  }
  Finish(state, p);
}

// The stage and its input are template arguments, so one body serves LZSS, range and the block
// sort, each timed alone on data encoded by that stage only.
template <bool (*Stage)(std::span<const uint8_t>, std::vector<uint8_t>&), std::vector<uint8_t> Prepared::*Input>
void DecodeStage(benchmark::State& state) {
  const Prepared& p = Data(static_cast<int>(state.range(0)));
  std::vector<uint8_t> out;
  for (auto _ : state) {
    if (!Stage(p.*Input, out)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(out.data());
  }
  // Compared after the loop to keep the check out of the timing; it sees the last pass's output.
  if (out != p.plain) state.SkipWithError("wrong output");
  Finish(state, p);
}

void Chain(benchmark::State& state) {
  const Prepared& p = Data(static_cast<int>(state.range(0)));
  std::vector<uint8_t> block;
  for (auto _ : state) {
    // The stages work in place and leave plain data in block, so a pass needs a fresh copy of the
    // encoded bytes. That copy is part of the measured time.
    block = p.chain;
    if (!RunDecodeStages(kChain, block)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(block.data());
  }
  if (block != p.plain) state.SkipWithError("wrong output");
  Finish(state, p);
}

// One stage of the chain on its input there; the output checked against the next stage's input.
template <bool (*Stage)(std::span<const uint8_t>, std::vector<uint8_t>&), std::vector<uint8_t> Prepared::*Input,
          std::vector<uint8_t> Prepared::*Output>
void ChainStage(benchmark::State& state) {
  const Prepared& p = Data(static_cast<int>(state.range(0)));
  std::vector<uint8_t> out;
  for (auto _ : state) {
    if (!Stage(p.*Input, out)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(out.data());
  }
  // For example, ChainRange decodes chainRange and must give chainLzss, the input of ChainLzss.
  if (out != p.*Output) state.SkipWithError("wrong output");
  Finish(state, p);
}

void ChainUnscramble(benchmark::State& state) {
  const Prepared& p = Data(static_cast<int>(state.range(0)));
  std::vector<uint8_t> block;
  for (auto _ : state) {
    block = p.chain;
    UnscrambleWords(block);
    benchmark::DoNotOptimize(block.data());
  }
  // Also shows that the chain rebuilt step by step in Data matches what EncodeStages made, up to
  // the scrambling.
  if (block != p.chainRecency) state.SkipWithError("wrong output");
  Finish(state, p);
}

// Keeps each run's time so the ratios can be printed after the table.
class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    std::printf("\nspeed relative to inflate and to bzip2 (above 1: faster)\n");
    // d is both the benchmark argument and the index into kDataNames, so the names must keep the
    // order Data uses: 0 picture, 1 text.
    for (int d = 0; d < 2; ++d) {
      std::string arg = "/";
      arg += std::to_string(d);
      const double inflate = Find("Inflate" + arg), bunzip = Find("Bunzip" + arg);
      for (const char* name : {"Lzss", "Range", "InverseBwt", "Chain", "ChainUnscramble", "ChainRecency",
                               "ChainRange", "ChainLzss", "ChainInverseBwt"}) {
        const double t = Find(std::string(name) + arg);
        if (t <= 0 || inflate <= 0 || bunzip <= 0) continue;
        // Baseline time over stage time, so a larger figure is faster: inflate at 20 ms against a
        // stage at 10 ms prints 2.00.
        std::printf("  %-8s %-15s vs inflate %6.2f   vs bzip2 %6.2f\n", kDataNames[d], name, inflate / t, bunzip / t);
      }
    }
  }

 private:
  double Find(const std::string& name) const {
    // Run names carry their options behind the arguments ("Lzss/0/min_time:0.500").
    for (const auto& [key, value] : real)
      if (key == name || key.rfind(name + "/", 0) == 0) return value;
    return 0;
  }
};

}  // namespace

BENCHMARK(Inflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(Bunzip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
// Name replaces the template's own long name with the short one PrintRatios searches for; the two
// arguments append /0 and /1.
BENCHMARK(DecodeStage<DecodeLzss, &Prepared::lzss>)->Name("Lzss")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(DecodeStage<DecodeRange, &Prepared::range>)->Name("Range")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(DecodeStage<DecodeInverseBwt, &Prepared::bwt>)->Name("InverseBwt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(Chain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(ChainUnscramble)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
// In these four lines one stage's output member is the next one's input, ending at plain. A stage
// added to the chain has to be fitted in here, in Data and in PrintRatios's list.
BENCHMARK(ChainStage<DecodeRecency, &Prepared::chainRecency, &Prepared::chainRange>)->Name("ChainRecency")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(ChainStage<DecodeRange, &Prepared::chainRange, &Prepared::chainLzss>)->Name("ChainRange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(ChainStage<DecodeLzss, &Prepared::chainLzss, &Prepared::bwt>)->Name("ChainLzss")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(ChainStage<DecodeInverseBwt, &Prepared::bwt, &Prepared::plain>)->Name("ChainInverseBwt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
  RatioReporter reporter;
  return bench_support::RunWithRatios(argc, argv, reporter);
}
