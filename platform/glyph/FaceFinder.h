#pragma once
// Finds the font file standing in for a face name of the engine through fontconfig.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FaceLocation {
  std::string file;
  int index = 0;       // face inside a collection
  std::string family;  // what was found, for messages
};

class FaceFinder {
 public:
  // The family that stands in for an engine face name ("ＭＳ ゴシック" -> IPAGothic,
  // "@ＭＳ 明朝" -> IPAMincho); other names stand for themselves, without the '@'.
  static std::string SubstituteFamily(std::string_view faceNameSjis);

  // The substitute's file, or when it is missing any Japanese face, with one line on
  // standard error the first time; nullopt when there is none. Looked up once per name.
  static std::optional<FaceLocation> Find(std::string_view faceNameSjis);
};

}  // namespace platform
