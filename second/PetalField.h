#pragma once
// The blossom petals of the epilogue: three sets of small, medium and large petals, each
// petal a cell of its set's sheet, drifting down and to the right in fixed steps (at most
// one every 34 ms, whatever the frame rate) and sent back above and left of the screen
// once it has left it at the right or the bottom. All petals turn through the same eight
// animation rows together. The epilogue decides when to scatter, step and draw them.
#include <array>
#include <cstdint>

class ImageHandle;

enum PetalSetIndex : int { kSmallPetals = 0, kMediumPetals = 1, kLargePetals = 2 };
inline constexpr int kPetalSets = 3;

// How the petals are drawn: by the sheet's own opacity, or tinted towards the screen by a
// strength (0 nothing, 255 a keyed copy that ignores the opacity).
enum class PetalBlit : uint8_t { Alpha, Tinted };

// The sheets of the three sets in order: 8 x 8 square cells, the column a petal's variant,
// the row the animation frame. Null draws nothing.
using PetalSheets = std::array<ImageHandle*, kPetalSets>;

class PetalField {
 public:
  static constexpr int kMaxPetals = 64;
  static constexpr int kCounts[kPetalSets] = {64, 64, 34};
  static constexpr int32_t kCellSizes[kPetalSets] = {8, 13, 25};
  static constexpr const char* kSheetPictures[kPetalSets] = {"sakura01.bmp", "sakura02.bmp", "sakura03.bmp"};
  static constexpr int kVariants = 8;
  static constexpr int kFrames = 8;
  static constexpr uint32_t kStepMs = 33;  // a step needs more than this since the last
  static constexpr int32_t kScreenWidth = 800, kScreenHeight = 600;

  // One set: its petals' top-left corners, steps (2 to 4 pixels each way) and the x of
  // their variant's column in the sheet, as five parallel arrays.
  struct Set {
    std::array<int32_t, kMaxPetals> X{}, Y{}, Dx{}, Dy{}, Column{};
  };

  // Every petal somewhere on the screen with a step and a variant of its own.
  void Scatter();
  // One step when more than kStepMs have passed since the last (true), else nothing at all.
  bool Step(uint32_t now);
  // All three sets, the larger over the smaller.
  void Draw(ImageHandle& target, const PetalSheets& sheets, PetalBlit blit, int32_t strength = 255) const;
  void DrawSet(int set, ImageHandle& target, ImageHandle* sheet, PetalBlit blit, int32_t strength = 255) const;

  std::array<Set, kPetalSets> Sets;
  int32_t Frame = 0;       // the animation row of every petal, 0 to 7
  uint32_t StepClock = 0;  // when the last step was taken

 private:
  void Respawn(int set, int i);
};
