// The element tables of the eight vertex formats, their offsets taken from the vertex records.
#include <cstddef>

#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Platform/Math/Types.h"

namespace {

using gpu::Format;
using gpu::InputClassification;
// Per-vertex elements advance once per vertex and take step rate 0.
constexpr InputClassification kVertex = InputClassification::PerVertex;
// Per-instance elements advance once per instance, at the step rate given in the last column.
constexpr InputClassification kInstance = InputClassification::PerInstance;
// This offset asks the device to place each element right after the one before it in the same
// slot, so the table alone fixes the record layout.
constexpr uint32_t kAppend = gpu::kAppendAlignedElement;

}  // namespace

// clang-format off
// The sky draws its mesh record's positions only.
const gpu::InputElementDesc InputLayouts::kPos[1] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, offsetof(ModelVertex, Position), kVertex, 0},
};

// The glyph quads that Font::SetGlyph builds are PosTexVertex records; offsetof keeps this table
// in step with that struct.
const gpu::InputElementDesc InputLayouts::kPosTex[2] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, offsetof(PosTexVertex, position), kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float,    0, offsetof(PosTexVertex, texture),  kVertex, 0},
};

// Position, normal and texture coordinate, at their offsets in PosNormalTexVertex.
const gpu::InputElementDesc InputLayouts::kPosNormalTex[3] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, offsetof(PosNormalTexVertex, position), kVertex, 0},
    {"NORMAL",   0, Format::R32G32B32_Float, 0, offsetof(PosNormalTexVertex, normal),   kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float,    0, offsetof(PosNormalTexVertex, texture),  kVertex, 0},
};

// No engine buffer holds these vertices: the colour effect's own position-and-colour pairs.

const gpu::InputElementDesc InputLayouts::kPosColor[2] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
    {"COLOR", 0, Format::R32G32B32A32_Float, 0, 12, kVertex, 0},
};

// This reads the same ModelVertex record as the sky's position-only table, so one model vertex
// buffer can feed either layout.
const gpu::InputElementDesc InputLayouts::kPosNormalTexTan[4] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, offsetof(ModelVertex, Position), kVertex, 0},
    {"NORMAL",   0, Format::R32G32B32_Float, 0, offsetof(ModelVertex, Normal),   kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float,    0, offsetof(ModelVertex, TexCoord), kVertex, 0},
    {"TANGENT",  0, Format::R32G32B32_Float, 0, offsetof(ModelVertex, Tangent),  kVertex, 0},
};

// The five bone weights and five bone indices are single-component elements, named A to E. The
// indices are read as unsigned integers, not floats.
const gpu::InputElementDesc InputLayouts::kSkinned[14] = {
    {"POSITION",     0, Format::R32G32B32_Float, 0, offsetof(SkinnedVertex, Position),       kVertex, 0},
    {"NORMAL",       0, Format::R32G32B32_Float, 0, offsetof(SkinnedVertex, Normal),         kVertex, 0},
    {"TEXCOORD",     0, Format::R32G32_Float,    0, offsetof(SkinnedVertex, TexCoord),       kVertex, 0},
    {"TANGENT",      0, Format::R32G32B32_Float, 0, offsetof(SkinnedVertex, Tangent),        kVertex, 0},
    {"WEIGHTSA",     0, Format::R32_Float,       0, offsetof(SkinnedVertex, BoneWeights[0]), kVertex, 0},
    {"WEIGHTSB",     0, Format::R32_Float,       0, offsetof(SkinnedVertex, BoneWeights[1]), kVertex, 0},
    {"WEIGHTSC",     0, Format::R32_Float,       0, offsetof(SkinnedVertex, BoneWeights[2]), kVertex, 0},
    {"WEIGHTSD",     0, Format::R32_Float,       0, offsetof(SkinnedVertex, BoneWeights[3]), kVertex, 0},
    {"WEIGHTSE",     0, Format::R32_Float,       0, offsetof(SkinnedVertex, BoneWeights[4]), kVertex, 0},
    {"BONEINDICESA", 0, Format::R32_Uint,        0, offsetof(SkinnedVertex, BoneIndices[0]), kVertex, 0},
    {"BONEINDICESB", 0, Format::R32_Uint,        0, offsetof(SkinnedVertex, BoneIndices[1]), kVertex, 0},
    {"BONEINDICESC", 0, Format::R32_Uint,        0, offsetof(SkinnedVertex, BoneIndices[2]), kVertex, 0},
    {"BONEINDICESD", 0, Format::R32_Uint,        0, offsetof(SkinnedVertex, BoneIndices[3]), kVertex, 0},
    {"BONEINDICESE", 0, Format::R32_Uint,        0, offsetof(SkinnedVertex, BoneIndices[4]), kVertex, 0},
};

// Slot 1 holds one world matrix per instance, read by rows.
const gpu::InputElementDesc InputLayouts::kInstanced[8] = {
    {"POSITION", 0, Format::R32G32B32_Float,    0, offsetof(ModelVertex, Position), kVertex,   0},
    {"NORMAL",   0, Format::R32G32B32_Float,    0, offsetof(ModelVertex, Normal),   kVertex,   0},
    {"TEXCOORD", 0, Format::R32G32_Float,       0, offsetof(ModelVertex, TexCoord), kVertex,   0},
    {"TANGENT",  0, Format::R32G32B32_Float,    0, offsetof(ModelVertex, Tangent),  kVertex,   0},
    {"WORLD",    0, Format::R32G32B32A32_Float, 1, offsetof(DirectX::XMFLOAT4X4, m[0]), kInstance, 1},
    {"WORLD",    1, Format::R32G32B32A32_Float, 1, offsetof(DirectX::XMFLOAT4X4, m[1]), kInstance, 1},
    {"WORLD",    2, Format::R32G32B32A32_Float, 1, offsetof(DirectX::XMFLOAT4X4, m[2]), kInstance, 1},
    {"WORLD",    3, Format::R32G32B32A32_Float, 1, offsetof(DirectX::XMFLOAT4X4, m[3]), kInstance, 1},
};

// The offsets come out as 0, 12, 24, 36, 44, 48 and 52, a 56-byte particle, since no vertex struct
// is named here. A buffer bound with this layout must keep the fields in exactly this order and
// these sizes.
const gpu::InputElementDesc InputLayouts::kParticle[7] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, kAppend, kVertex, 0},
    {"CURPOSITION", 0, Format::R32G32B32_Float, 0, kAppend, kVertex, 0},
    {"VELOCITY", 0, Format::R32G32B32_Float, 0, kAppend, kVertex, 0},
    {"SIZE", 0, Format::R32G32_Float, 0, kAppend, kVertex, 0},
    {"AGE", 0, Format::R32_Float, 0, kAppend, kVertex, 0},
    {"ROTANGLE", 0, Format::R32_Float, 0, kAppend, kVertex, 0},
    {"TYPE", 0, Format::R32_Uint, 0, kAppend, kVertex, 0},
};
// clang-format on
