// The whole-text display of a three-line message at height 24, shadow and face colour for
// every character (what a skip draws every frame), with the glyph cache and without it,
// as a ratio to a memcpy of one 800 x 600 frame measured in the same run. Goal: cached
// within 1x. Uses the installed Japanese face when there is one, else the tests' fake.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/BenchSupport.h"
#include "engine/font/Font.h"
#include "engine/font/ShiftJis.h"
#include "engine/image/ImageHandle.h"
#include "platform/GlyphFace.h"
#include "platform/Text.h"
#include "platform/glyph/FaceFinder.h"
#include "platform/glyph/FakeGlyphFace.h"

namespace {

// Three rows of 25 characters, as the message window breaks them.
const std::string& Message() {
  static const std::string text = platform::Utf8ToSjis(
      "夜明け前の港町に、静かな霧が流れていた。遠くで汽笛が"
      "鳴り、灯台の明かりがゆっくりと消えてゆく。「もう朝な"
      "の？」と彼女は小さく呟き、窓の外の海を見つめていた。");
  return text;
}

bool realFace = false;

void DrawMessage(Font& font, ImageHandle* picture) {
  const std::string& text = Message();
  int x = 72, y = 476, bytes = 0;
  for (size_t i = 0; i < text.size();) {
    const char* c = text.c_str() + i;
    font.DrawChar(picture, x + 1, y + 1, c, 0x00000000);
    x += font.DrawChar(picture, x, y, c, 0x00FFFFFF);
    const int step = IsLeadByte(c) ? 2 : 1;
    i += step;
    bytes += step;
    if (bytes >= 50) x = 72, y += 30, bytes = 0;
  }
}

void WholeText(benchmark::State& state, bool cached) {
  Font font;
  font.SetGlyphCacheBudget(cached ? GlyphCache::kDefaultBudget : 0);
  font.CreateFont(24, false);
  auto picture = std::make_unique<ImageHandle>();
  picture->GetSurface()->Create(bench_support::kFrameWidth, bench_support::kFrameHeight);
  picture->GetSurface()->Fill(0x00304050, nullptr);
  DrawMessage(font, picture.get());  // the cache holds the message from here on
  for (auto _ : state) {
    DrawMessage(font, picture.get());
    benchmark::DoNotOptimize(picture->GetSurface()->Pixels());
    benchmark::ClobberMemory();
  }
}

class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    const auto base = real.find("Memcpy");
    if (base == real.end() || base->second <= 0) return;
    std::printf("\nwhole text, three lines at height 24 (%s face), ratio to a memcpy of one 800x600 frame:\n",
                realFace ? "installed" : "fake");
    for (const char* name : {"WholeText/cached", "WholeText/uncached"}) {
      const auto it = real.find(name);
      if (it == real.end()) continue;
      const double ratio = it->second / base->second;
      const bool goal = std::string(name) == "WholeText/cached";
      std::printf("%-20s %7.2fx%s\n", name, ratio, goal && ratio > 1.0 ? "  (over the goal of 1x)" : "");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  realFace = platform::FaceFinder::Find(platform::Utf8ToSjis("ＭＳ ゴシック")).has_value();
  if (!realFace)
    platform::SetGlyphFaceFactory([](const platform::GlyphFaceRequest& r) {
      platform::GlyphFaceResult result;
      result.face = std::make_unique<platform::FakeGlyphFace>(r.height, r.height * 5 / 6);
      return result;
    });
  benchmark::RegisterBenchmark("Memcpy", bench_support::MemcpyFrame);
  benchmark::RegisterBenchmark("WholeText/cached", WholeText, true);
  benchmark::RegisterBenchmark("WholeText/uncached", WholeText, false);
  RatioReporter reporter;
  return bench_support::RunWithRatios(argc, argv, reporter);
}
