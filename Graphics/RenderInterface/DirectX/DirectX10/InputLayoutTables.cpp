// The element tables of the eight vertex formats.
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"

namespace {

using gpu::Format;
using gpu::InputClassification;
constexpr InputClassification kVertex = InputClassification::PerVertex;
constexpr InputClassification kInstance = InputClassification::PerInstance;
constexpr uint32_t kAppend = gpu::kAppendAlignedElement;

}  // namespace

const gpu::InputElementDesc InputLayouts::kPos[1] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
};

const gpu::InputElementDesc InputLayouts::kPosTex[2] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float, 0, 12, kVertex, 0},
};

const gpu::InputElementDesc InputLayouts::kPosNormalTex[3] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
    {"NORMAL", 0, Format::R32G32B32_Float, 0, 12, kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float, 0, 24, kVertex, 0},
};

const gpu::InputElementDesc InputLayouts::kPosColor[2] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
    {"COLOR", 0, Format::R32G32B32A32_Float, 0, 12, kVertex, 0},
};

const gpu::InputElementDesc InputLayouts::kPosNormalTexTan[4] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
    {"NORMAL", 0, Format::R32G32B32_Float, 0, 12, kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float, 0, 24, kVertex, 0},
    {"TANGENT", 0, Format::R32G32B32_Float, 0, 32, kVertex, 0},
};

const gpu::InputElementDesc InputLayouts::kSkinned[14] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
    {"NORMAL", 0, Format::R32G32B32_Float, 0, 12, kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float, 0, 24, kVertex, 0},
    {"TANGENT", 0, Format::R32G32B32_Float, 0, 32, kVertex, 0},
    {"WEIGHTSA", 0, Format::R32_Float, 0, 44, kVertex, 0},
    {"WEIGHTSB", 0, Format::R32_Float, 0, 48, kVertex, 0},
    {"WEIGHTSC", 0, Format::R32_Float, 0, 52, kVertex, 0},
    {"WEIGHTSD", 0, Format::R32_Float, 0, 56, kVertex, 0},
    {"WEIGHTSE", 0, Format::R32_Float, 0, 60, kVertex, 0},
    {"BONEINDICESA", 0, Format::R32_Uint, 0, 64, kVertex, 0},
    {"BONEINDICESB", 0, Format::R32_Uint, 0, 68, kVertex, 0},
    {"BONEINDICESC", 0, Format::R32_Uint, 0, 72, kVertex, 0},
    {"BONEINDICESD", 0, Format::R32_Uint, 0, 76, kVertex, 0},
    {"BONEINDICESE", 0, Format::R32_Uint, 0, 80, kVertex, 0},
};

const gpu::InputElementDesc InputLayouts::kInstanced[8] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, kVertex, 0},
    {"NORMAL", 0, Format::R32G32B32_Float, 0, 12, kVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float, 0, 24, kVertex, 0},
    {"TANGENT", 0, Format::R32G32B32_Float, 0, 32, kVertex, 0},
    {"WORLD", 0, Format::R32G32B32A32_Float, 1, 0, kInstance, 1},
    {"WORLD", 1, Format::R32G32B32A32_Float, 1, 16, kInstance, 1},
    {"WORLD", 2, Format::R32G32B32A32_Float, 1, 32, kInstance, 1},
    {"WORLD", 3, Format::R32G32B32A32_Float, 1, 48, kInstance, 1},
};

const gpu::InputElementDesc InputLayouts::kParticle[7] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, kAppend, kVertex, 0},
    {"CURPOSITION", 0, Format::R32G32B32_Float, 0, kAppend, kVertex, 0},
    {"VELOCITY", 0, Format::R32G32B32_Float, 0, kAppend, kVertex, 0},
    {"SIZE", 0, Format::R32G32_Float, 0, kAppend, kVertex, 0},
    {"AGE", 0, Format::R32_Float, 0, kAppend, kVertex, 0},
    {"ROTANGLE", 0, Format::R32_Float, 0, kAppend, kVertex, 0},
    {"TYPE", 0, Format::R32_Uint, 0, kAppend, kVertex, 0},
};
