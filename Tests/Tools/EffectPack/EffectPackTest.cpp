// The effect packer: which defines a variant name gives, the packed BasicV5 text, and what it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Gpu/Fx/EffectParser.h"
#include "tools/EffectPack/EffectPacker.h"

namespace {

using Defines = std::vector<std::pair<std::string, std::string>>;

// The names expected: "Light" and a light count, then optionally "Tex", "AlphaClip" and "Fog" in
// that order; defines follow the name's order, LIGHT_COUNT carrying the count and each flag an
// empty value.
TEST(EffectPackTest, VariantNamesGiveTheirDefines) {
  struct Case {
    const char* name;
    Defines defines;
  } cases[] = {
      {"Light1", {{"LIGHT_COUNT", "1"}}},
      {"Light0Tex", {{"LIGHT_COUNT", "0"}, {"TEXTURE", ""}}},
      {"Light3Fog", {{"LIGHT_COUNT", "3"}, {"FOG", ""}}},
      {"Light2TexAlphaClip", {{"LIGHT_COUNT", "2"}, {"TEXTURE", ""}, {"ALPHA_CLIP", ""}}},
      {"Light2TexAlphaClipFog", {{"LIGHT_COUNT", "2"}, {"TEXTURE", ""}, {"ALPHA_CLIP", ""}, {"FOG", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Defines defines;
    std::string error;
    ASSERT_TRUE(effectpack::VariantDefines(c.name, &defines, &error)) << error;
    EXPECT_EQ(defines, c.defines);
  }
}

TEST(EffectPackTest, MalformedVariantNamesAreRefused) {
  // Each name breaks one rule: no count, a count of 4, another prefix, AlphaClip without Tex, an
  // unknown suffix, suffixes out of order, no name at all.
  for (const char* name : {"Light", "Light4", "Lamp1", "Light1AlphaClip", "Light1Foggy", "Light1FogTex", ""}) {
    SCOPED_TRACE(name);
    Defines defines;
    std::string error;
    EXPECT_FALSE(effectpack::VariantDefines(name, &defines, &error));
    // A double quote in the message is taken as the sign that the name is quoted in it, even the
    // empty one.
    EXPECT_NE(error.find('"'), std::string::npos) << "the message names the variant: " << error;
  }
}

std::string ReadSource() {
  std::ifstream in(HP_BASIC_V5_SOURCE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EffectPackTest, PackedBasicEffectDeclaresEveryVariantWithItsDefines) {
  const std::vector<std::string> names = {"Light1", "Light0TexAlphaClip", "Light3TexAlphaClipFog"};
  std::string packed, error;
  ASSERT_TRUE(effectpack::PackEffect(ReadSource(), "BasicV5.fx", names, "BasicVS", "BasicPS", &packed, &error))
      << error;
  // rfind from position 0 matches only at the start, so the packed text must open with the header
  // naming its source.
  EXPECT_EQ(packed.rfind("# Packed from BasicV5.fx", 0), 0u);
  gpu::fx::ParsedEffect parsed;
  // Read back with the engine's own parser, the packed text must be valid effect text.
  ASSERT_TRUE(gpu::fx::ParseEffect(packed, "BasicV5.cso", &parsed, &error)) << error;
  // One technique per requested name, in the order given, each with a single pass using the given
  // entry names.
  ASSERT_EQ(parsed.techniques.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const gpu::fx::TechniqueDecl& technique = parsed.techniques[i];
    EXPECT_EQ(technique.name, names[i]);
    ASSERT_EQ(technique.passes.size(), 1u);
    EXPECT_EQ(technique.passes[0].vertex, "BasicVS");
    EXPECT_EQ(technique.passes[0].fragment, "BasicPS");
    Defines expected;
    // Expected defines come from VariantDefines itself, already checked against fixed cases above.
    ASSERT_TRUE(effectpack::VariantDefines(names[i], &expected, &error));
    EXPECT_EQ(technique.passes[0].defines, expected);
  }
  // The eleven variables the renderer looks up, the texture among them.
  std::vector<std::string> variables;
  for (const gpu::fx::VarDecl& variable : parsed.variables) variables.push_back(variable.name);
  // clang-format off
  EXPECT_EQ(variables, (std::vector<std::string>{"gWorldViewProj", "gWorld", "gWorldInvTranspose", "gTexTransform",
                                                  "gEyePosW", "gFogColor", "gFogStart", "gFogRange", "gDirLights",
                                                  "gMaterial"}));
  // clang-format on
  ASSERT_EQ(parsed.textures.size(), 1u);
  EXPECT_EQ(parsed.textures[0].name, "gDiffuseMap");
}

// Cases: a repeated name, a name outside the variant rules, a vertex entry the source lacks, and
// text whose parse error must name the source and its second line.
TEST(EffectPackTest, PackingRefusesDuplicatesBadNamesAndTextThatDoesNotParse) {
  struct Case {
    std::string source;
    std::vector<std::string> names;
    const char* errorPart;
  } cases[] = {
      {ReadSource(), {"Light1", "Light2", "Light1"}, "named twice"},
      {ReadSource(), {"Light1", "Light9"}, "Light9"},
      {ReadSource(), {"Light1"}, "MissingVS"},
      {"# one line first\nvariables { float broken }\n", {"Light1"}, "BasicV5.fx:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    // Only the third case, recognised by its expected error, gets a vertex entry absent from the
    // source.
    const bool missingBlock = std::string(c.errorPart) == "MissingVS";
    std::string packed = "untouched", error;
    // clang-format off
    EXPECT_FALSE(effectpack::PackEffect(c.source, "BasicV5.fx", c.names, missingBlock ? "MissingVS" : "BasicVS", "BasicPS",
                                        &packed, &error));
    // clang-format on
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    // A refused pack leaves the output string as it was, so nothing partial is handed back.
    EXPECT_EQ(packed, "untouched");
  }
}

}  // namespace
