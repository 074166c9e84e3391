// The state catalogue's descriptions and the selection rules.
#include "Graphics/RenderInterface/DirectX/RenderStateSetBase.h"

#include "Platform/Gpu/Device.h"

namespace {

// Releases each non-null state and nulls every slot, so a later call, such as the destructor's
// after Release, releases nothing twice.
template <class T>
void ReleaseAll(std::vector<T*>& states) {
  for (T*& state : states) {
    if (state != nullptr) state->Release();
    state = nullptr;
  }
}

}  // namespace

// Each current index starts at its list's size, one past the last valid index, so the first
// selection of any index is never skipped as a repeat; entries stay null until Init.
RenderStateSetBase::RenderStateSetBase(bool skipRepeatedIndex)
    : vecRasterizer_(4, nullptr),
      uCurRasterizer_(4),
      vecBlend_(4, nullptr),
      uCurBlend_(4),
      vecDepthStencil_(5, nullptr),
      uCurDepthStencil_(5),
      bSkipRepeatedIndex_(skipRepeatedIndex) {}

RenderStateSetBase::~RenderStateSetBase() { Release(); }

void RenderStateSetBase::Release() {
  ReleaseAll(vecRasterizer_);
  ReleaseAll(vecBlend_);
  ReleaseAll(vecDepthStencil_);
  // Setting the current index back to the list size means the first selection after a new Init
  // always reaches the device, whatever was bound before.
  uCurRasterizer_ = static_cast<uint32_t>(vecRasterizer_.size());
  uCurBlend_ = static_cast<uint32_t>(vecBlend_.size());
  uCurDepthStencil_ = static_cast<uint32_t>(vecDepthStencil_.size());
}

void RenderStateSetBase::Init(gpu::Device* device) {
  CreateRasterizerStates(device);
  CreateBlendStates(device);
  CreateDepthStencilStates(device);
}

void RenderStateSetBase::CreateRasterizerStates(gpu::Device* device) {
  struct Row {
    gpu::FillMode fill;
    gpu::CullMode cull;
    bool frontCounterClockwise;
    bool multisample;
  };
  // clang-format off
  const Row rows[4] = {
      {gpu::FillMode::Solid, gpu::CullMode::Back, true, false},      // RS_SOLID
      {gpu::FillMode::Wireframe, gpu::CullMode::Back, true, true},   // RS_WIREFRAME
      {gpu::FillMode::Solid, gpu::CullMode::None, true, false},      // RS_NO_CULL
      {gpu::FillMode::Solid, gpu::CullMode::Back, false, false},     // RS_CLOCKWISE_FRONT
  };
  // clang-format on
  for (uint32_t i = 0; i < 4; ++i) {
    // Only the four row columns vary: depth bias is zero, depth clipping is on and scissor is off
    // in every state, and multisampling is on only for RS_WIREFRAME.
    gpu::RasterizerDesc desc;
    desc.fillMode = rows[i].fill;
    desc.cullMode = rows[i].cull;
    desc.frontCounterClockwise = rows[i].frontCounterClockwise;
    desc.depthBias = 0;
    desc.depthBiasClamp = 0.0f;
    desc.slopeScaledDepthBias = 0.0f;
    desc.depthClipEnable = true;
    desc.scissorEnable = false;
    desc.multisampleEnable = rows[i].multisample;
    desc.antialiasedLineEnable = false;
    vecRasterizer_[i] = device->CreateRasterizerState(desc);
  }
}

void RenderStateSetBase::CreateBlendStates(gpu::Device* device) {
  // Only target 0 is configured; the other seven blend nothing and write nothing.
  auto base = [] {
    gpu::BlendDesc desc;
    for (uint32_t t = 0; t < gpu::kMaxRenderTargets; ++t) {
      desc.blendEnable[t] = false;
      desc.renderTargetWriteMask[t] = 0;
    }
    return desc;
  };
  gpu::BlendDesc alphaToCoverage = base();  // blending off, so the zero factors are never used
  // Alpha-to-coverage turns the pixel's alpha into a sample mask, which matters only on a
  // multisampled target; colour still reaches target 0 unblended.
  alphaToCoverage.alphaToCoverageEnable = true;
  alphaToCoverage.srcBlend = alphaToCoverage.destBlend = gpu::Blend::Zero;
  alphaToCoverage.srcBlendAlpha = alphaToCoverage.destBlendAlpha = gpu::Blend::Zero;
  alphaToCoverage.blendOp = alphaToCoverage.blendOpAlpha = gpu::BlendOp::Add;
  alphaToCoverage.renderTargetWriteMask[0] = gpu::ColorWriteAll;

  gpu::BlendDesc transparent = base();
  // Alpha blending on target 0: colour = src * srcAlpha + dest * (1 - srcAlpha), so srcAlpha 0.25
  // with source 1.0 over dest 0.0 gives 0.25. The alpha channel takes the source alpha (One,
  // Zero).
  transparent.blendEnable[0] = true;
  transparent.srcBlend = gpu::Blend::SrcAlpha;
  transparent.destBlend = gpu::Blend::InvSrcAlpha;
  transparent.blendOp = gpu::BlendOp::Add;
  transparent.srcBlendAlpha = gpu::Blend::One;
  transparent.destBlendAlpha = gpu::Blend::Zero;
  transparent.blendOpAlpha = gpu::BlendOp::Add;
  transparent.renderTargetWriteMask[0] = gpu::ColorWriteAll;

  gpu::BlendDesc noColorWrite = base();
  noColorWrite.srcBlend = noColorWrite.srcBlendAlpha = gpu::Blend::One;
  noColorWrite.destBlend = noColorWrite.destBlendAlpha = gpu::Blend::Zero;
  // With blending off and mask 0, no colour reaches any target, while depth and stencil writes
  // depend only on the bound depth-stencil state.
  noColorWrite.renderTargetWriteMask[0] = 0;

  vecBlend_[BS_ALPHA_TO_COVERAGE] = device->CreateBlendState(alphaToCoverage);
  vecBlend_[BS_TRANSPARENT] = device->CreateBlendState(transparent);
  vecBlend_[BS_NO_COLOR_WRITE] = device->CreateBlendState(noColorWrite);
}

void RenderStateSetBase::CreateDepthStencilStates(gpu::Device* device) {
  struct Row {
    bool depth;
    gpu::DepthWriteMask write;
    gpu::ComparisonFunc depthFunc;
    gpu::StencilOp pass;
    gpu::ComparisonFunc stencilFunc;
  };
  using CF = gpu::ComparisonFunc;
  using SO = gpu::StencilOp;
  // clang-format off
  const Row rows[5] = {
      {},                                                            // DSS_DEFAULT: no object
      {true, gpu::DepthWriteMask::Zero, CF::Less, SO::Replace, CF::Always},   // DSS_STENCIL_MARK
      {true, gpu::DepthWriteMask::All, CF::Less, SO::Keep, CF::Equal},        // DSS_STENCIL_EQUAL
      {false, gpu::DepthWriteMask::Zero, CF::Never, SO::Incr, CF::Always},    // DSS_STENCIL_INCREMENT
      {false, gpu::DepthWriteMask::Zero, CF::Never, SO::Keep, CF::Equal},     // DSS_STENCIL_EQUAL_NO_DEPTH
  };
  // clang-format on
  for (uint32_t i = 1; i < 5; ++i) {
    // Row 0 is skipped because DSS_DEFAULT has no object and its slot stays null. In every state,
    // stencil fail and depth fail keep the stored value, and both masks are 0xFF.
    gpu::DepthStencilDesc desc;
    desc.depthEnable = rows[i].depth;
    desc.depthWriteMask = rows[i].write;
    desc.depthFunc = rows[i].depthFunc;
    desc.stencilEnable = true;
    desc.stencilReadMask = 0xFF;
    desc.stencilWriteMask = 0xFF;
    desc.frontFace.stencilFailOp = SO::Keep;
    desc.frontFace.stencilDepthFailOp = SO::Keep;
    // Per row: MARK writes stencilRef where depth passes without writing depth. EQUAL draws and
    // writes depth only where the stencil equals stencilRef. INCREMENT adds one on every covered
    // pixel with depth testing off, so its Never function is not applied.
    desc.frontFace.stencilPassOp = rows[i].pass;
    desc.frontFace.stencilFunc = rows[i].stencilFunc;
    // Back faces copy the front settings, so winding and culling do not change the stencil result.
    desc.backFace = desc.frontFace;
    vecDepthStencil_[i] = device->CreateDepthStencilState(desc);
  }
}

void RenderStateSetBase::SetRasterizerState(gpu::Device* device, uint32_t index) {
  // The lookup comes before the repeat check, so an index outside the list throws even when a
  // repeat would otherwise return early.
  gpu::RasterizerState* state = vecRasterizer_.at(index);
  // The check compares indices, not objects. With skipping on, selecting RS_NO_CULL twice binds it
  // once.
  if (bSkipRepeatedIndex_ && index == uCurRasterizer_) return;
  device->SetRasterizerState(state);
  uCurRasterizer_ = index;
}

void RenderStateSetBase::SetBlendState(gpu::Device* device, uint32_t index, const float blendFactor[4],
                                       uint32_t sampleMask) {
  gpu::BlendState* state = vecBlend_.at(index);
  if (bSkipRepeatedIndex_ && index == uCurBlend_) return;
  device->SetBlendState(index == BS_DEFAULT ? nullptr : state, blendFactor, sampleMask);
  uCurBlend_ = index;
}

void RenderStateSetBase::SetDepthStencilState(gpu::Device* device, uint32_t index, uint32_t stencilRef) {
  gpu::DepthStencilState* state = vecDepthStencil_.at(index);
  if (bSkipRepeatedIndex_ && index == uCurDepthStencil_) return;
  if (index == DSS_DEFAULT)
    device->SetDepthStencilState(nullptr, 0);
  else
    device->SetDepthStencilState(state, stencilRef);
  // The index is stored after every bind, with skipping on or off, so CurrentDepthStencil reports
  // the last selection in both flavours.
  uCurDepthStencil_ = index;
}
