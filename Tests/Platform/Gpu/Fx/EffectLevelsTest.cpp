// How deep into a mip chain a pass's GLSL samples, read from its text, and carried by an effect's programs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Gpu/Effect.h"
#include "Platform/Gpu/Fx/EffectLevels.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace gpu {
namespace {

// What one piece of GLSL reads of gTexture (gTextures where the piece names that).
struct LevelCase {
  const char* glsl;
  uint8_t deepest;
  uint8_t onlyLevel;
};

TEST(EffectLevelsTest, TheLevelsReadComeFromTheCallsThatNameTheSampler) {
  const uint8_t ns = kLevelNotSampled, any = kAnyLevel;
  // clang-format off
  const LevelCase cases[] = {
      {"", ns, any},
      {"vec4 c = textureLod(gTexture, uv, 1.0);", 1, 1},
      {"sum += textureLod(gTexture, uv + step * float(i), 0.0) * w[i];", 0, 0},
      {"textureLod(gTexture, uv, 0.0) + textureLod(gTexture, uv, 3)", 3, any},  // two levels
      {"textureLod(gTexture, uv, 1.5)", 2, any},  // a fraction reads the two levels around it
      {"textureLod(gTexture, uv, 0.0f)", 0, 0},
      {"texelFetch(gTexture, ivec2(x, y), 2)", 2, any},  // counts its level from the view
      {"texture(gTexture, uv)", any, any},  // the level of detail comes from the pixel's footprint
      {"textureLod(gTexture, uv, lod)", any, any},
      {"textureLod(gTexture, uv, 0.0) + texture(gTexture, uv)", any, any},
      {"ivec2 s = textureSize(gTexture, 1); int n = textureQueryLevels(gTexture);", ns, any},
      {"textureLod(gTexture, uv / vec2(textureSize(gTexture, 1)), 1.0)", 1, any},  // a size query
      {"vec4 g = textureGather(gTexture, uv);", 0, 0},
      {"float s = Shadow(gTexture, p);", any, any},  // passed on: read who knows how
      {"vec4 c = textureLod(gTextures[i], uv, 2.0);", 2, 2},
      {"float l = Shadow(gTextures[i], p);", any, any},
      {"textureLod(gTextureB, uv, lod) + textureLod(my_gTexture, uv, lod)", ns, any},  // other names
      {"// texture(gTexture, uv)\n/* texture(gTexture, uv) */ textureLod(gTexture, uv, 1.0)", 1, 1},
      {"textureLod( gTexture , uv, 2.0 )", 2, 2},
      {"Blend(uv, gTexture)", any, any},  // not a call's first argument
  };
  // clang-format on
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.glsl);
    const std::string name = std::string(c.glsl).find("gTextures") != std::string::npos ? "gTextures" : "gTexture";
    const fx::SamplerReads reads = fx::ReadsOf(c.glsl, name);
    EXPECT_EQ(int(reads.deepest), int(c.deepest));
    EXPECT_EQ(int(reads.onlyLevel), int(c.onlyLevel));
  }
}

// One texture read three ways by three techniques, a second texture never read, a sampler array.
const char kEffect[] = R"(
texture2D gTexture { filter = linear; address = clamp; }
texture2D gUnused { filter = linear; address = clamp; }
texture2D gMaps[2] { filter = linear; address = clamp; }
glsl vertex VS { void main() { gl_Position = vec4(0.0); } }
glsl common Reads { vec4 Half(vec2 uv) { return textureLod(gTexture, uv, 1.0); } }
glsl fragment HalfPS { out vec4 o; void main() { o = Half(vec2(0.5)) + textureLod(gMaps[1], vec2(0.5), 0.0); } }
glsl fragment ImplicitPS { out vec4 o; void main() { o = texture(gTexture, vec2(0.5)); } }
glsl fragment NonePS { out vec4 o; void main() { o = vec4(1.0); } }
technique Half { pass P0 { vertex = VS; fragment = HalfPS; } }
technique Implicit { pass P0 { vertex = VS; fragment = ImplicitPS; } }
technique None { pass P0 { vertex = VS; fragment = NonePS; } }
)";

TEST(EffectLevelsTest, EachPassProgramCarriesTheLevelsItsStagesSampleByUnit) {
  GpuRef<RecordingDevice> device = GpuRef<RecordingDevice>::Adopt(new RecordingDevice());
  std::string errors;
  GpuRef<Effect> effect =
      GpuRef<Effect>::Adopt(Effect::CreateFromMemory(*device, kEffect, sizeof(kEffect) - 1, "levels.fx", &errors));
  ASSERT_TRUE(effect) << errors;
  // Units: gTexture 0, gUnused 1, gMaps 2 and 3. Common blocks belong to every pass.
  const uint8_t ns = kLevelNotSampled, any = kAnyLevel;
  const struct {
    const char* technique;
    uint8_t deepest[4];
    uint8_t only[4];
  } passes[] = {
      {"Half", {1, ns, 0, 0}, {1, any, 0, 0}},
      {"Implicit", {any, ns, ns, ns}, {any, any, any, any}},
      {"None", {1, ns, ns, ns}, {1, any, any, any}},
  };
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.technique);
    const Program* program = effect->GetTechniqueByName(pass.technique).GetPassByIndex(0).GetDesc().inputSignature;
    ASSERT_NE(program, nullptr);
    for (uint32_t unit = 0; unit < 4; ++unit) {
      EXPECT_EQ(int(program->DeepestLevel(unit)), int(pass.deepest[unit])) << unit;
      EXPECT_EQ(int(program->OnlyLevel(unit)), int(pass.only[unit])) << unit;
    }
    // Past the effect's units nothing is known.
    EXPECT_EQ(program->DeepestLevel(4), kAnyLevel);
    EXPECT_EQ(program->OnlyLevel(4), kAnyLevel);
  }
}

}  // namespace
}  // namespace gpu
