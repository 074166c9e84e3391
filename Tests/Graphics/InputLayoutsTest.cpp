// The eight element tables resolve to the offsets and strides of the vertex records they describe (recording device).
#include <gtest/gtest.h>

#include <cstddef>

#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Platform/Math/Types.h"

using namespace DirectX;

namespace {

using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

// The vertex records each format describes, laid out as the code filling the buffers writes them:
// the expected offsets and strides are read off these, never restated by hand.
struct PosVertex {
  XMFLOAT3 position;
};
struct PosTexVertex {
  XMFLOAT3 position;
  XMFLOAT2 tex;
};
struct PosNormalTexVertex {
  XMFLOAT3 position, normal;
  XMFLOAT2 tex;
};
struct PosColorVertex {
  XMFLOAT3 position;
  XMFLOAT4 color;
};
struct PosNormalTexTanVertex {
  XMFLOAT3 position, normal;
  XMFLOAT2 tex;
  XMFLOAT3 tangent;
};
struct SkinnedVertex {
  XMFLOAT3 position, normal;
  XMFLOAT2 tex;
  XMFLOAT3 tangent;
  float weights[5];
  uint32_t bones[5];
};
struct InstanceRecord {  // slot 1 of the instanced format: the world matrix by rows
  XMFLOAT4 world[4];
};
struct ParticleVertex {
  XMFLOAT3 initialPosition, position, velocity;
  XMFLOAT2 size;
  float age, rotation;
  uint32_t type;
};

#define AT(record, member) static_cast<uint32_t>(offsetof(record, member))

struct LayoutCase {
  const char* name;
  const gpu::InputElementDesc* elements;
  uint32_t count;
  const char* inputs;  // the vertex inputs a program of that format reads
  std::vector<uint32_t> offsets;
  uint32_t slot0Stride;
};

TEST(InputLayoutsTest, TablesResolveToTheVertexRecords) {
  const LayoutCase cases[] = {
      {"Pos", InputLayouts::kPos, 1, "in vec3 POSITION;", {AT(PosVertex, position)}, sizeof(PosVertex)},
      {"PosTex", InputLayouts::kPosTex, 2, "in vec3 POSITION; in vec2 TEXCOORD;",
       {AT(PosTexVertex, position), AT(PosTexVertex, tex)}, sizeof(PosTexVertex)},
      {"PosNormalTex", InputLayouts::kPosNormalTex, 3, "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD;",
       {AT(PosNormalTexVertex, position), AT(PosNormalTexVertex, normal), AT(PosNormalTexVertex, tex)},
       sizeof(PosNormalTexVertex)},
      {"PosColor", InputLayouts::kPosColor, 2, "in vec3 POSITION; in vec4 COLOR;",
       {AT(PosColorVertex, position), AT(PosColorVertex, color)}, sizeof(PosColorVertex)},
      {"PosNormalTexTan", InputLayouts::kPosNormalTexTan, 4,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT;",
       {AT(PosNormalTexTanVertex, position), AT(PosNormalTexTanVertex, normal), AT(PosNormalTexTanVertex, tex),
        AT(PosNormalTexTanVertex, tangent)},
       sizeof(PosNormalTexTanVertex)},
      {"Skinned", InputLayouts::kSkinned, 14,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT; in float WEIGHTSA; in float WEIGHTSB;"
       " in float WEIGHTSC; in float WEIGHTSD; in float WEIGHTSE; in uint BONEINDICESA; in uint BONEINDICESB;"
       " in uint BONEINDICESC; in uint BONEINDICESD; in uint BONEINDICESE;",
       {AT(SkinnedVertex, position), AT(SkinnedVertex, normal), AT(SkinnedVertex, tex), AT(SkinnedVertex, tangent),
        AT(SkinnedVertex, weights[0]), AT(SkinnedVertex, weights[1]), AT(SkinnedVertex, weights[2]),
        AT(SkinnedVertex, weights[3]), AT(SkinnedVertex, weights[4]), AT(SkinnedVertex, bones[0]),
        AT(SkinnedVertex, bones[1]), AT(SkinnedVertex, bones[2]), AT(SkinnedVertex, bones[3]),
        AT(SkinnedVertex, bones[4])},
       sizeof(SkinnedVertex)},
      {"Instanced", InputLayouts::kInstanced, 8,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT; in vec4 WORLD; in vec4 WORLD1;"
       " in vec4 WORLD2; in vec4 WORLD3;",
       {AT(PosNormalTexTanVertex, position), AT(PosNormalTexTanVertex, normal), AT(PosNormalTexTanVertex, tex),
        AT(PosNormalTexTanVertex, tangent), AT(InstanceRecord, world[0]), AT(InstanceRecord, world[1]),
        AT(InstanceRecord, world[2]), AT(InstanceRecord, world[3])},
       sizeof(PosNormalTexTanVertex)},
      {"Particle", InputLayouts::kParticle, 7,
       "in vec3 POSITION; in vec3 CURPOSITION; in vec3 VELOCITY; in vec2 SIZE; in float AGE; in float ROTANGLE;"
       " in uint TYPE;",
       {AT(ParticleVertex, initialPosition), AT(ParticleVertex, position), AT(ParticleVertex, velocity),
        AT(ParticleVertex, size), AT(ParticleVertex, age), AT(ParticleVertex, rotation), AT(ParticleVertex, type)},
       sizeof(ParticleVertex)},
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

#undef AT

TEST(InputLayoutsTest, MissingProgramMakesNoLayout) {
  gpu::GpuRef<gpu::RecordingDevice> device = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  EXPECT_EQ(InputLayouts::Create(device.Get(), InputLayouts::kPos, 1, nullptr), nullptr);
  EXPECT_TRUE(device->Log().empty());
}

}  // namespace
