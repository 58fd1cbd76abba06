#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/image/ImageTestSupport.h"

namespace {

using image_test::AllKernelSets;

// Every opacity with each channel on a different edge byte, so a weight or a term landing
// in a neighbour's byte shows; the destination likewise, shifted against the source.
std::vector<uint32_t> EdgeRow(int shift) {
  static const uint32_t bytes[] = {0, 1, 127, 128, 254, 255};
  std::vector<uint32_t> row;
  for (uint32_t c = 0; c < 6; ++c)
    for (uint32_t a = 0; a < 256; ++a)
      row.push_back((a + uint32_t(shift) * 85) % 256 << 24 | bytes[(c + uint32_t(shift) + 4) % 6] << 16 |
                    bytes[(c + uint32_t(shift) + 2) % 6] << 8 | bytes[(c + uint32_t(shift)) % 6]);
  return row;
}

// Factor pairs whose channels differ from each other, and the two extremes.
const uint32_t kFactors[][2] = {{0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x01FF80, 0x80FE01}, {0xFF0001, 0x7F00FF}};

// The opacity-weighted kernels, straight and through the stretched path's one-load blocks
// (a 1:1 plan drawn into one and into two rows), give the reference's pixels.
TEST(WeightedKernels, EveryOpacityAndEdgeByteMatchesThePlainForm) {
  const std::vector<const BlitKernelSet*> sets = AllKernelSets();
  const BlitKernelSet& plain = *sets.front();
  const std::vector<uint32_t> src = EdgeRow(0), dst = EdgeRow(1);
  const int n = int(src.size()) - 3;  // a tail the vector steps leave over
  const size_t blocks = static_cast<size_t>(n / 8);
  std::vector<int32_t> cols(static_cast<size_t>(n)), offsets(blocks * 8), base(blocks);
  std::vector<uint8_t> kind(blocks, kGatherRun);
  std::iota(cols.begin(), cols.end(), 0);
  for (size_t b = 0; b < base.size(); ++b) {
    base[b] = int32_t(8 * b);
    for (int j = 0; j < 8; ++j) offsets[8 * b + size_t(j)] = j;
  }
  const GatherPlan plan{n, cols.data(), offsets.data(), base.data(), kind.data(), n / 8};

  for (const auto& f : kFactors) {
    TintTables tables;
    BuildTintTables(tables, f[0], f[1]);
    const TintParams tint{f[0], f[1], &tables};
    const StretchArgs args{0, f[0], f[1], &tint};
    for (int op = 0; op < 3; ++op) {
      std::vector<uint32_t> want = dst;
      if (op == 0) plain.alphaGeneric(want.data(), src.data(), n);
      if (op == 1) plain.alphaMmx(want.data(), src.data(), n);
      if (op == 2) plain.tinted(want.data(), src.data(), n, tint);
      for (const BlitKernelSet* k : sets) {
        if (k == &plain) continue;
        SCOPED_TRACE(testing::Message() << k->name << " op " << op << " factors " << f[0] << " " << f[1]);
        std::vector<uint32_t> got = dst;
        if (op == 0) k->alphaGeneric(got.data(), src.data(), n);
        if (op == 1) k->alphaMmx(got.data(), src.data(), n);
        if (op == 2) k->tinted(got.data(), src.data(), n, tint);
        EXPECT_EQ(got, want);
        if (!k->stretch) continue;
        const StretchRowsFn fn = op == 0 ? k->stretch->alphaGeneric : op == 1 ? k->stretch->alphaMmx : k->stretch->tinted;
        for (int count : {1, 2}) {
          std::vector<uint32_t> first = dst, second = dst;
          uint32_t* rows[] = {first.data(), second.data()};
          fn(rows, count, src.data(), plan, args);
          EXPECT_EQ(first, want) << count << " rows";
          if (count == 2) {
            EXPECT_EQ(second, want);
          }
        }
      }
    }
  }
}

}  // namespace
