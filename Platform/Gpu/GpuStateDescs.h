// Descriptions of the fixed-function state objects; value-initialised ones are the device defaults.
#pragma once

#include <cstdint>

namespace gpu {

enum class FillMode : uint32_t { Wireframe, Solid };
enum class CullMode : uint32_t { None, Front, Back };

struct RasterizerDesc {
  FillMode fillMode = FillMode::Solid;
  CullMode cullMode = CullMode::Back;
  bool frontCounterClockwise = false;  // default: clockwise triangles (on screen, y down) face front
  int32_t depthBias = 0;
  float depthBiasClamp = 0.0f;
  float slopeScaledDepthBias = 0.0f;
  bool depthClipEnable = true;
  bool scissorEnable = false;
  bool multisampleEnable = false;
  bool antialiasedLineEnable = false;
};

enum class Blend : uint32_t {
  Zero,
  One,
  SrcColor,
  InvSrcColor,
  SrcAlpha,
  InvSrcAlpha,
  DestAlpha,
  InvDestAlpha,
  DestColor,
  InvDestColor,
  SrcAlphaSat,
  BlendFactor,
  InvBlendFactor,
};

enum class BlendOp : uint32_t { Add, Subtract, RevSubtract, Min, Max };

// Channel bits of a render-target write mask.
enum ColorWriteFlags : uint8_t {
  ColorWriteRed = 1,
  ColorWriteGreen = 2,
  ColorWriteBlue = 4,
  ColorWriteAlpha = 8,
  ColorWriteAll = 15,
};

constexpr uint32_t kMaxRenderTargets = 8;

// One blend function for every target; blending and the write mask per target.
struct BlendDesc {
  bool alphaToCoverageEnable = false;
  bool blendEnable[kMaxRenderTargets] = {};
  Blend srcBlend = Blend::One;
  Blend destBlend = Blend::Zero;
  BlendOp blendOp = BlendOp::Add;
  Blend srcBlendAlpha = Blend::One;
  Blend destBlendAlpha = Blend::Zero;
  BlendOp blendOpAlpha = BlendOp::Add;
  uint8_t renderTargetWriteMask[kMaxRenderTargets] = {15, 15, 15, 15, 15, 15, 15, 15};
};

enum class ComparisonFunc : uint32_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class StencilOp : uint32_t { Keep, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr };

struct StencilFaceDesc {
  StencilOp stencilFailOp = StencilOp::Keep;
  StencilOp stencilDepthFailOp = StencilOp::Keep;
  StencilOp stencilPassOp = StencilOp::Keep;
  ComparisonFunc stencilFunc = ComparisonFunc::Always;
};

enum class DepthWriteMask : uint32_t { Zero, All };

struct DepthStencilDesc {
  bool depthEnable = true;  // off: no depth test and no depth writes
  DepthWriteMask depthWriteMask = DepthWriteMask::All;
  ComparisonFunc depthFunc = ComparisonFunc::Less;
  bool stencilEnable = false;
  uint8_t stencilReadMask = 0xFF;
  uint8_t stencilWriteMask = 0xFF;
  StencilFaceDesc frontFace;
  StencilFaceDesc backFace;
};

enum class Filter : uint32_t {
  MinMagMipPoint,
  MinMagLinearMipPoint,
  MinMagMipLinear,
  Anisotropic,
  ComparisonMinMagMipPoint,
  ComparisonMinMagLinearMipPoint,
  ComparisonMinMagMipLinear,
};

enum class AddressMode : uint32_t { Wrap, Mirror, Clamp, Border, MirrorOnce };

struct SamplerDesc {
  Filter filter = Filter::MinMagMipLinear;
  AddressMode addressU = AddressMode::Clamp;
  AddressMode addressV = AddressMode::Clamp;
  AddressMode addressW = AddressMode::Clamp;
  float mipLodBias = 0.0f;
  uint32_t maxAnisotropy = 1;
  ComparisonFunc comparisonFunc = ComparisonFunc::Never;
  float borderColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float minLod = -3.402823466e+38f;
  float maxLod = 3.402823466e+38f;
};

// A viewport in pixels from the top-left corner of the target, with its depth range.
struct Viewport {
  float topLeftX = 0.0f;
  float topLeftY = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float minDepth = 0.0f;
  float maxDepth = 1.0f;
};

// A scissor rectangle in pixels from the top-left corner: left and top inside, right and bottom outside.
struct ScissorRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

enum class PrimitiveTopology : uint32_t {
  Undefined,
  PointList,
  LineList,
  LineStrip,
  TriangleList,
  TriangleStrip,
  LineListAdj,
  LineStripAdj,
  TriangleListAdj,
  TriangleStripAdj,
};

// Clear flags of ClearDepthStencilView; combine with |.
enum ClearFlags : uint32_t { ClearDepth = 1, ClearStencil = 2 };

}  // namespace gpu
