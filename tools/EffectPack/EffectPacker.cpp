// Variant names to defines, the generated techniques, and the check that the packed text parses.
#include "tools/EffectPack/EffectPacker.h"

#include <set>

#include "Platform/Gpu/Fx/EffectParser.h"

namespace effectpack {

namespace {

// Removes `part` from the front of `rest` when it is there.
bool Take(std::string& rest, const std::string& part) {
  // A `rest` shorter than `part` compares unequal, so it is left untouched and false is returned.
  // An empty `part` always matches.
  if (rest.compare(0, part.size(), part) != 0) return false;
  rest.erase(0, part.size());
  return true;
}

}  // namespace

// The parts must come in this fixed order, each at most once. "Light2TexFog" gives LIGHT_COUNT=2,
// TEXTURE and FOG. "Light1FogTex" fails because "Tex" is left over after Fog.
bool VariantDefines(const std::string& technique, std::vector<std::pair<std::string, std::string>>* defines,
                    std::string* error) {
  std::string rest = technique;
  // The list is cleared first, so it holds only this name's defines. After a failure it may hold
  // the ones added before the bad part.
  defines->clear();
  if (!Take(rest, "Light") || rest.empty() || rest[0] < '0' || rest[0] > '3') {
    *error = "\"" + technique + "\" does not start with Light0 to Light3";
    return false;
  }
  // The single digit becomes the define's value, as text.
  defines->emplace_back("LIGHT_COUNT", std::string(1, rest[0]));
  rest.erase(0, 1);
  const bool textured = Take(rest, "Tex");
  if (textured) defines->emplace_back("TEXTURE", "");
  // This is tried only after Tex, so "Light0AlphaClip" reaches the texture check and fails.
  if (Take(rest, "AlphaClip")) {
    if (!textured) {
      *error = "\"" + technique + "\" clips alpha without a texture";
      return false;
    }
    defines->emplace_back("ALPHA_CLIP", "");
  }
  if (Take(rest, "Fog")) defines->emplace_back("FOG", "");
  if (!rest.empty()) {
    *error = "\"" + technique + "\" has an unknown part \"" + rest + "\"";
    return false;
  }
  return true;
}

std::string TechniqueText(const std::string& technique, const std::vector<std::pair<std::string, std::string>>& defines,
                          const std::string& vertex, const std::string& fragment) {
  // For "Light1Tex" with blocks VS and PS, the result is "technique Light1Tex {\n  pass P0 {
  // vertex = VS; fragment = PS; defines = LIGHT_COUNT = 1, TEXTURE; }\n}\n".
  std::string text = "technique " + technique + " {\n  pass P0 { vertex = " + vertex + "; fragment = " + fragment + ";";
  if (!defines.empty()) {
    text += " defines = ";
    for (size_t i = 0; i < defines.size(); ++i) {
      if (i > 0) text += ", ";
      text += defines[i].first;
      // A define with an empty value is written as its bare name.
      if (!defines[i].second.empty()) text += " = " + defines[i].second;
    }
    text += ";";
  }
  return text + " }\n}\n";
}

bool PackEffect(const std::string& source, const std::string& sourceName, const std::vector<std::string>& techniques,
                const std::string& vertex, const std::string& fragment, std::string* packed, std::string* error) {
  std::string text = source;
  // The added newline makes the first generated technique start on a line of its own. An empty
  // source stays empty.
  if (!source.empty() && source.back() != '\n') text += "\n";
  std::set<std::string> seen;
  for (const std::string& technique : techniques) {
    // `insert` reports false for a name already seen, so the second occurrence fails before any
    // define is built for it.
    if (!seen.insert(technique).second) {
      *error = "\"" + technique + "\" is named twice";
      return false;
    }
    std::vector<std::pair<std::string, std::string>> defines;
    // VariantDefines has already written the reason into `error`.
    if (!VariantDefines(technique, &defines, error)) return false;
    text += TechniqueText(technique, defines, vertex, fragment);
  }
  // Parsed before the header goes on, so that messages give the source's own line numbers.
  gpu::fx::ParsedEffect parsed;
  // The parsed effect is dropped; only whether the text parses matters here.
  if (!gpu::fx::ParseEffect(text, sourceName, &parsed, error)) return false;
  *packed = "# Packed from " + sourceName + " with " + std::to_string(techniques.size()) +
            " generated techniques (our effect format).\n" + text;
  return true;
}

}  // namespace effectpack
