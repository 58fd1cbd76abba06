// One look-up through the archive layer (OpenDataFile, which reads the directory again
// on every open) of the last entry of a 20,000-entry archive, and of a name missing from
// a sparse 1 GiB archive whose count says 0x7FFFFFFF. Each is printed relative to one
// read of the same directory bytes through the file layer (near 1: the look-up costs
// what reading its directory costs).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/files/LittleEndian.h"
#include "engine/files/OpenDataFile.h"
#include "engine/files/PackEntry.h"
#include "platform/Files.h"
#include "tools/pack/PackWriter.h"

namespace {
namespace fs = std::filesystem;

constexpr int kEntries = 20000;
constexpr uint64_t kSparseSize = 1ull << 30;

struct Game {
  fs::path folder;
  // Bytes the entry table of many.dat takes, which ManyEntriesRead reads as its baseline.
  uint64_t manyDirectory = 0;
  Game() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ostrel-lookup-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    folder = pattern;
    platform::SetGameFolder(folder);
    PackWriter writer;
    char name[16];
    for (int i = 0; i < kEntries; ++i) {
      std::snprintf(name, sizeof name, "F%05d.BMP", i);
      writer.Add(name, std::vector<uint8_t>(16, uint8_t(i)));
    }
    const std::vector<uint8_t> many = writer.Build();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a look-up can open it.
    std::ofstream(folder / "many.dat", std::ios::binary).write(reinterpret_cast<const char*>(many.data()), many.size());
    manyDirectory = uint64_t{kEntries} * sizeof(PackEntry);
    // The header and a count, the rest a hole that reads as zeros.
    std::vector<uint8_t> header(kPackHeaderSize, 0);
    std::copy(kPackMagic, kPackMagic + 8, header.begin());
    // The count sits at byte 12 of the header, low byte first. It claims far more entries than the
    // 1 GiB file could hold.
    StoreLittleEndian32(header.data() + 12, 0x7FFFFFFFu);
    {
      // The inner block closes the stream, so the header is in the file before its length is
      // extended.
      std::ofstream sparse(folder / "sparse.dat", std::ios::binary);
      sparse.write(reinterpret_cast<const char*>(header.data()), header.size());
    }
    fs::resize_file(folder / "sparse.dat", kSparseSize);
  }
  ~Game() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

void Lookup(benchmark::State& state, const std::string& name, bool expectFound) {
  // Called for its side effect: the first call writes both archives and sets the game folder,
  // outside the timed loop.
  TheGame();
  for (auto _ : state) {
    PackEntry entry{};
    auto file = OpenDataFile(name, &entry);
    if (bool(file) != expectFound) state.SkipWithError("wrong look-up result");
    benchmark::DoNotOptimize(entry);
  }
}

void ReadDirectory(benchmark::State& state, const char* archive, uint64_t bytes) {
  TheGame();
  // Allocated once, so the timing covers opening, seeking and reading but not the allocation,
  // which is nearly 1 GiB for the sparse archive.
  std::vector<uint8_t> buffer(bytes);
  for (auto _ : state) {
    auto file = platform::OpenForRead(archive);
    if (!file || file->Seek(kPackHeaderSize, 0) < 0 || !file->ReadExact(buffer.data(), buffer.size()))
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(buffer.data());
  }
}

// The entry was stored as F19999.BMP; asking in lower case relies on the look-up ignoring case.
void ManyEntriesLookup(benchmark::State& state) { Lookup(state, "many\\f19999.bmp", true); }
void ManyEntriesRead(benchmark::State& state) { ReadDirectory(state, "many.dat", TheGame().manyDirectory); }
void SparseLookup(benchmark::State& state) { Lookup(state, "sparse\\missing.bmp", false); }
void SparseRead(benchmark::State& state) { ReadDirectory(state, "sparse.dat", kSparseSize - kPackHeaderSize); }

class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    std::printf("\nlook-up time relative to one read of its directory (near 1: no extra cost)\n");
    for (auto [lookup, read] : {std::pair{"ManyEntriesLookup", "ManyEntriesRead"}, {"SparseLookup", "SparseRead"}}) {
      const double l = Find(lookup), r = Find(read);
      if (l > 0 && r > 0) std::printf("  %-18s %6.2f\n", lookup, l / r);
    }
  }

 private:
  // A fixed iteration count becomes part of the run's name, so SparseLookup is stored as
  // "SparseLookup/iterations:3". The slash in the prefix keeps a longer benchmark name from
  // matching. 0 means no time was recorded, and the pair is then not printed.
  double Find(const std::string& name) const {
    for (const auto& [key, value] : real)
      if (key == name || key.rfind(name + "/", 0) == 0) return value;
    return 0;
  }
};

}  // namespace

BENCHMARK(ManyEntriesLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(ManyEntriesRead)->Unit(benchmark::kMicrosecond);
// Three passes are enough here, as one may read about 1 GiB; otherwise the library would choose
// the count itself.
BENCHMARK(SparseLookup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SparseRead)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  RatioReporter reporter;
  return bench_support::RunWithRatios(argc, argv, reporter);
}
