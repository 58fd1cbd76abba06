/*
 * Turns an engine face name into a font file by way of fontconfig. Find first maps the name to a
 * family, then consults a process-wide map under a mutex, and runs Lookup only for a family not
 * asked for before. Lookup tries the exact family, then any face that covers Japanese, and tests
 * each answer before accepting it. Both outcomes are kept, failures included.
 */
#include "platform/glyph/FaceFinder.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Text.h"

namespace platform {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
// A configuration of our own, let go after the look-up: fontconfig's shared one keeps
// memory it never frees.
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// A font can carry several family names, for instance one per language, so each is compared until
// fontconfig has no more. ASCII case does not matter.
bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) return true;
  }
  return false;
}

bool SpeaksJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  // Only an exact entry for the language counts; a partial match is refused.
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// fontconfig always answers with its best guess, so the caller checks what it got.
Pattern Match(FcConfig* config, const char* family, bool japanese) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  // The fallback search passes no family, so the language decides instead.
  if (family) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (japanese) FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch: they apply the configuration's rules and fill
  // in the defaults that the match relies on.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(config, pattern.get(), &result));
}

std::optional<FaceLocation> LocationOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FaceLocation location;
  // The strings belong to the pattern, so they are copied before the caller lets it go.
  location.file = reinterpret_cast<const char*>(file);
  // The index stays 0 when the pattern has none.
  FcPatternGetInteger(font, FC_INDEX, 0, &location.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    location.family = reinterpret_cast<const char*>(family);
  return location;
}

std::optional<FaceLocation> Lookup(const std::string& family) {
  // Declared before the patterns, so it is destroyed after them.
  Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    std::fprintf(stderr, "font: fontconfig could not be set up\n");
    return std::nullopt;
  }
  if (Pattern font = Match(config.get(), family.c_str(), false); font && HasFamily(font.get(), family))
    return LocationOf(font.get());
  Pattern fallback = Match(config.get(), nullptr, true);
  if (!fallback || !SpeaksJapanese(fallback.get())) {
    std::fprintf(stderr, "font: neither %s nor any Japanese face was found\n", family.c_str());
    return std::nullopt;
  }
  std::optional<FaceLocation> location = LocationOf(fallback.get());
  if (location)
    std::fprintf(stderr, "font: %s not found, using %s (%s)\n", family.c_str(),
                 location->family.c_str(), location->file.c_str());
  return location;
}

}  // namespace

std::string FaceFinder::SubstituteFamily(std::string_view faceNameSjis) {
  std::string name = SjisToUtf8(faceNameSjis);
  if (name == "ＭＳ ゴシック") return "IPAGothic";
  // This comparison includes the '@', so it has to run before the next step strips it.
  if (name == "@ＭＳ 明朝") return "IPAMincho";
  if (!name.empty() && name.front() == '@') name.erase(0, 1);
  return name;
}

std::optional<FaceLocation> FaceFinder::Find(std::string_view faceNameSjis) {
  static std::mutex lock;
  static std::map<std::string, std::optional<FaceLocation>> found;
  const std::string family = SubstituteFamily(faceNameSjis);
  // Held through the look-up as well, so two threads asking for one family do not both search or
  // both print the message.
  std::lock_guard<std::mutex> hold(lock);
  auto it = found.find(family);
  // The key is the substituted family, so engine names that map to one family share an entry. A
  // nullopt is stored too and is not searched for again.
  if (it == found.end()) it = found.emplace(family, Lookup(family)).first;
  return it->second;
}

}  // namespace platform
