// The eight element tables resolve to the strides and offsets the vertex formats need (recording device).
#include <gtest/gtest.h>

#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace {

struct LayoutCase {
  const char* name;
  const gpu::InputElementDesc* elements;
  uint32_t count;
  const char* inputs;  // the vertex inputs a program of that format reads
  std::vector<uint32_t> offsets;
  uint32_t slot0Stride;
};

TEST(InputLayoutsTest, TablesResolveToTheVertexFormats) {
  const LayoutCase cases[] = {
      {"Pos", InputLayouts::kPos, 1, "in vec3 POSITION;", {0}, 12},
      {"PosTex", InputLayouts::kPosTex, 2, "in vec3 POSITION; in vec2 TEXCOORD;", {0, 12}, 20},
      {"PosNormalTex", InputLayouts::kPosNormalTex, 3, "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD;",
       {0, 12, 24}, 32},
      {"PosColor", InputLayouts::kPosColor, 2, "in vec3 POSITION; in vec4 COLOR;", {0, 12}, 28},
      {"PosNormalTexTan", InputLayouts::kPosNormalTexTan, 4,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT;", {0, 12, 24, 32}, 44},
      {"Skinned", InputLayouts::kSkinned, 14,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT; in float WEIGHTSA; in float WEIGHTSB;"
       " in float WEIGHTSC; in float WEIGHTSD; in float WEIGHTSE; in uint BONEINDICESA; in uint BONEINDICESB;"
       " in uint BONEINDICESC; in uint BONEINDICESD; in uint BONEINDICESE;",
       {0, 12, 24, 32, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80}, 84},
      {"Instanced", InputLayouts::kInstanced, 8,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT; in vec4 WORLD; in vec4 WORLD1;"
       " in vec4 WORLD2; in vec4 WORLD3;",
       {0, 12, 24, 32, 0, 16, 32, 48}, 44},
      {"Particle", InputLayouts::kParticle, 7,
       "in vec3 POSITION; in vec3 CURPOSITION; in vec3 VELOCITY; in vec2 SIZE; in float AGE; in float ROTANGLE;"
       " in uint TYPE;",
       {0, 12, 24, 36, 44, 48, 52}, 56},
  };
  gpu::GpuRef<gpu::RecordingDevice> device = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    gpu::ProgramDesc desc;
    desc.name = c.name;
    desc.vertexSource = std::string(c.inputs) + "\nvoid main() {}";
    std::string errors;
    gpu::GpuRef<gpu::Program> program = gpu::GpuRef<gpu::Program>::Adopt(device->CreateProgram(desc, &errors));
    ASSERT_TRUE(program) << errors;
    gpu::GpuRef<gpu::InputLayout> layout =
        gpu::GpuRef<gpu::InputLayout>::Adopt(InputLayouts::Create(device.Get(), c.elements, c.count, program.Get()));
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->Elements().size(), c.offsets.size());
    uint32_t end = 0;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      const gpu::ResolvedInputElement& element = layout->Elements()[i];
      EXPECT_EQ(element.offset, c.offsets[i]) << element.attribute;
      if (element.slot == 0) end = std::max(end, element.offset + gpu::FormatBytes(element.format));
      EXPECT_EQ(element.perInstance, element.slot == 1) << element.attribute;
    }
    EXPECT_EQ(end, c.slot0Stride);
  }
}

TEST(InputLayoutsTest, MissingProgramMakesNoLayout) {
  gpu::GpuRef<gpu::RecordingDevice> device = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  EXPECT_EQ(InputLayouts::Create(device.Get(), InputLayouts::kPos, 1, nullptr), nullptr);
  EXPECT_TRUE(device->Log().empty());
}

}  // namespace
