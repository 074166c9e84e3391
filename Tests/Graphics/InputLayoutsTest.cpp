// The eight element tables resolve to the offsets and strides of the vertex records they describe (recording device).
#include <gtest/gtest.h>

#include <cstddef>

#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ParticleManager/ParticleSystem.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Platform/Math/Types.h"

using namespace DirectX;

namespace {

using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

// The expected offsets and strides are read off the records the engine fills its buffers with
// (VertexRecords.h, the particle system's record, the instance matrix), never restated by hand.
// No engine buffer holds colour-effect vertices: that record is the effect's own pairs.
struct PosColorVertex {
  // Laid out as the colour effect's own pairs, a position then a colour, so offsetof gives the
  // offsets the PosColor table must resolve to even though no engine buffer uses this record.
  XMFLOAT3 position;
  XMFLOAT4 color;
};

// Byte offset of a member within a record, cast to the uint32_t that resolved elements carry; the
// member may be an array element or a matrix row, as in BoneWeights[2] or m[3].
#define AT(record, member) static_cast<uint32_t>(offsetof(record, member))

// One table under test: its elements, how many of them Create is given, the program inputs they
// bind to, and the expected offsets in the order the layout resolves them.
struct LayoutCase {
  const char* name;
  const gpu::InputElementDesc* elements;
  uint32_t count;
  const char* inputs;  // the vertex inputs a program of that format reads
  std::vector<uint32_t> offsets;
  uint32_t slot0End;  // where the last slot-0 element ends: the record's size when all of it is read
};

// For Pos only POSITION is read, so slot 0 ends where Normal begins and not at
// sizeof(ModelVertex); for Instanced the four WORLD rows sit in slot 1, so slot 0 still ends at
// sizeof(ModelVertex).
TEST(InputLayoutsTest, TablesResolveToTheVertexRecords) {
  // clang-format off
  const LayoutCase cases[] = {
      // The sky reads only the positions of its mesh record.
      {"Pos", InputLayouts::kPos, 1, "in vec3 POSITION;", {AT(ModelVertex, Position)}, AT(ModelVertex, Normal)},
      {"PosTex", InputLayouts::kPosTex, 2, "in vec3 POSITION; in vec2 TEXCOORD;",
       {AT(PosTexVertex, position), AT(PosTexVertex, texture)}, sizeof(PosTexVertex)},
      {"PosNormalTex", InputLayouts::kPosNormalTex, 3, "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD;",
       {AT(PosNormalTexVertex, position), AT(PosNormalTexVertex, normal), AT(PosNormalTexVertex, texture)},
       sizeof(PosNormalTexVertex)},
      {"PosColor", InputLayouts::kPosColor, 2, "in vec3 POSITION; in vec4 COLOR;",
       {AT(PosColorVertex, position), AT(PosColorVertex, color)}, sizeof(PosColorVertex)},
      {"PosNormalTexTan", InputLayouts::kPosNormalTexTan, 4,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT;",
       {AT(ModelVertex, Position), AT(ModelVertex, Normal), AT(ModelVertex, TexCoord), AT(ModelVertex, Tangent)},
       sizeof(ModelVertex)},
      {"Skinned", InputLayouts::kSkinned, 14,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT; in float WEIGHTSA; in float WEIGHTSB;"
       " in float WEIGHTSC; in float WEIGHTSD; in float WEIGHTSE; in uint BONEINDICESA; in uint BONEINDICESB;"
       " in uint BONEINDICESC; in uint BONEINDICESD; in uint BONEINDICESE;",
       {AT(SkinnedVertex, Position), AT(SkinnedVertex, Normal), AT(SkinnedVertex, TexCoord),
        AT(SkinnedVertex, Tangent), AT(SkinnedVertex, BoneWeights[0]), AT(SkinnedVertex, BoneWeights[1]),
        AT(SkinnedVertex, BoneWeights[2]), AT(SkinnedVertex, BoneWeights[3]), AT(SkinnedVertex, BoneWeights[4]),
        AT(SkinnedVertex, BoneIndices[0]), AT(SkinnedVertex, BoneIndices[1]), AT(SkinnedVertex, BoneIndices[2]),
        AT(SkinnedVertex, BoneIndices[3]), AT(SkinnedVertex, BoneIndices[4])},
       sizeof(SkinnedVertex)},
      {"Instanced", InputLayouts::kInstanced, 8,
       "in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD; in vec3 TANGENT; in vec4 WORLD; in vec4 WORLD1;"
       " in vec4 WORLD2; in vec4 WORLD3;",
       {AT(ModelVertex, Position), AT(ModelVertex, Normal), AT(ModelVertex, TexCoord), AT(ModelVertex, Tangent),
        AT(XMFLOAT4X4, m[0]), AT(XMFLOAT4X4, m[1]), AT(XMFLOAT4X4, m[2]), AT(XMFLOAT4X4, m[3])},
       sizeof(ModelVertex)},
      {"Particle", InputLayouts::kParticle, 7,
       "in vec3 POSITION; in vec3 CURPOSITION; in vec3 VELOCITY; in vec2 SIZE; in float AGE; in float ROTANGLE;"
       " in uint TYPE;",
       {AT(Particle, InitialPos), AT(Particle, CurrentPos), AT(Particle, InitialVel), AT(Particle, Size),
        AT(Particle, Age), AT(Particle, RotAngle), AT(Particle, Type)},
       sizeof(Particle)},
  };
  // clang-format on
  gpu::GpuRef<gpu::RecordingDevice> device = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    gpu::ProgramDesc desc;
    desc.name = c.name;
    // The vertex source is only the declared inputs and an empty main, so the program's attributes
    // are exactly those the table names.
    desc.vertexSource = std::string(c.inputs) + "\nvoid main() {}";
    std::string errors;
    gpu::GpuRef<gpu::Program> program = gpu::GpuRef<gpu::Program>::Adopt(device->CreateProgram(desc, &errors));
    // CreateProgram fills errors when it fails, and they are printed with the failure.
    ASSERT_TRUE(program) << errors;
    gpu::GpuRef<gpu::InputLayout> layout =
        gpu::GpuRef<gpu::InputLayout>::Adopt(InputLayouts::Create(device.Get(), c.elements, c.count, program.Get()));
    ASSERT_TRUE(layout);
    // The element count is checked first so the loop below never indexes past c.offsets.
    ASSERT_EQ(layout->Elements().size(), c.offsets.size());
    uint32_t end = 0;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      const gpu::ResolvedInputElement& element = layout->Elements()[i];
      EXPECT_EQ(element.offset, c.offsets[i]) << element.attribute;
      // Slot 0 ends at the furthest byte any slot-0 element reaches, its offset plus its format's
      // size; an element read last in the table need not be the one that ends furthest, hence max.
      if (element.slot == 0) end = std::max(end, element.offset + gpu::FormatBytes(element.format));
      // Only slot-1 elements step per instance, which here are only Instanced's WORLD rows; every
      // other element in every table must be per-vertex.
      EXPECT_EQ(element.perInstance, element.slot == 1) << element.attribute;
    }
    EXPECT_EQ(end, c.slot0End);
  }
}

#undef AT

// With no program to match the elements against, Create returns null and issues nothing to the
// device, so the recording log stays empty.
TEST(InputLayoutsTest, MissingProgramMakesNoLayout) {
  gpu::GpuRef<gpu::RecordingDevice> device = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  EXPECT_EQ(InputLayouts::Create(device.Get(), InputLayouts::kPos, 1, nullptr), nullptr);
  EXPECT_TRUE(device->Log().empty());
}

}  // namespace
