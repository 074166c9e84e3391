// How deep into a mip chain a pass's GLSL samples, read from its text, and carried by an effect's programs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Gpu/Effect.h"
#include "Platform/Gpu/Fx/EffectLevels.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace gpu {
namespace {

struct LevelCase {
  const char* glsl;
  uint8_t expected;
};

TEST(EffectLevelsTest, TheDeepestLevelComesFromTheCallsThatNameTheSampler) {
  const LevelCase cases[] = {
      {"", kLevelNotSampled},
      {"vec4 c = textureLod(gTexture, uv, 1.0);", 1},
      {"sum += textureLod(gTexture, uv + step * float(i), 0.0) * w[i];", 0},
      {"textureLod(gTexture, uv, 0.0) + textureLod(gTexture, uv, 3)", 3},
      {"textureLod(gTexture, uv, 1.5)", 2},  // a fraction reaches the next level too
      {"textureLod(gTexture, uv, 0.0f)", 0},
      {"texelFetch(gTexture, ivec2(x, y), 2)", 2},
      {"texture(gTexture, uv)", kAnyLevel},  // the level of detail comes from the pixel's footprint
      {"textureLod(gTexture, uv, lod)", kAnyLevel},
      {"textureLod(gTexture, uv, 0.0) + texture(gTexture, uv)", kAnyLevel},
      {"ivec2 s = textureSize(gTexture, 1); int n = textureQueryLevels(gTexture);", kLevelNotSampled},
      {"vec4 g = textureGather(gTexture, uv);", 0},
      {"float s = Shadow(gTexture, p);", kAnyLevel},  // passed on: read who knows how
      {"vec4 c = textureLod(gTextures[i], uv, 2.0);", 2},
      {"float l = Shadow(gTextures[i], p);", kAnyLevel},
      {"textureLod(gTextureB, uv, lod) + textureLod(my_gTexture, uv, lod)", kLevelNotSampled},  // other names
      {"// texture(gTexture, uv)\n/* texture(gTexture, uv) */ textureLod(gTexture, uv, 1.0)", 1},
      {"textureLod( gTexture , uv, 2.0 )", 2},
      {"Blend(uv, gTexture)", kAnyLevel},  // not a call's first argument
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.glsl);
    const std::string name = std::string(c.glsl).find("gTextures") != std::string::npos ? "gTextures" : "gTexture";
    EXPECT_EQ(int(fx::DeepestLevelRead(c.glsl, name)), int(c.expected));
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
  const struct {
    const char* technique;
    uint8_t units[4];
  } passes[] = {
      {"Half", {1, kLevelNotSampled, 0, 0}},
      {"Implicit", {kAnyLevel, kLevelNotSampled, kLevelNotSampled, kLevelNotSampled}},
      {"None", {1, kLevelNotSampled, kLevelNotSampled, kLevelNotSampled}},
  };
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.technique);
    const Program* program = effect->GetTechniqueByName(pass.technique).GetPassByIndex(0).GetDesc().inputSignature;
    ASSERT_NE(program, nullptr);
    for (uint32_t unit = 0; unit < 4; ++unit) EXPECT_EQ(int(program->DeepestLevel(unit)), int(pass.units[unit])) << unit;
    EXPECT_EQ(program->DeepestLevel(4), kAnyLevel);  // past the effect's units: nothing known
  }
}

}  // namespace
}  // namespace gpu
