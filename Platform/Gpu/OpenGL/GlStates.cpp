// OpenGL side of the state objects: rasterizer, blend, depth-stencil and samplers.
#include <cstdio>

#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"

namespace gpu {

namespace {

// Each ToGl overload maps one renderer enum onto its GL constant. Values outside the switch reach
// the fallback after it.
GLenum ToGl(ComparisonFunc func) {
  switch (func) {
    case ComparisonFunc::Never: return GL_NEVER;
    case ComparisonFunc::Less: return GL_LESS;
    case ComparisonFunc::Equal: return GL_EQUAL;
    case ComparisonFunc::LessEqual: return GL_LEQUAL;
    case ComparisonFunc::Greater: return GL_GREATER;
    case ComparisonFunc::NotEqual: return GL_NOTEQUAL;
    case ComparisonFunc::GreaterEqual: return GL_GEQUAL;
    case ComparisonFunc::Always: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

GLenum ToGl(Blend blend) {
  switch (blend) {
    case Blend::Zero: return GL_ZERO;
    case Blend::One: return GL_ONE;
    case Blend::SrcColor: return GL_SRC_COLOR;
    case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha: return GL_DST_ALPHA;
    case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor: return GL_DST_COLOR;
    case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    case Blend::BlendFactor: return GL_CONSTANT_COLOR;
    case Blend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
  }
  return GL_ONE;
}

GLenum ToGl(BlendOp op) {
  switch (op) {
    case BlendOp::Add: return GL_FUNC_ADD;
    case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::Min: return GL_MIN;
    case BlendOp::Max: return GL_MAX;
  }
  return GL_FUNC_ADD;
}

// The saturating operations map to GL_INCR and GL_DECR, which clamp. Plain Incr and Decr map to
// the wrapping GL variants.
GLenum ToGl(StencilOp op) {
  switch (op) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::Zero: return GL_ZERO;
    case StencilOp::Replace: return GL_REPLACE;
    case StencilOp::IncrSat: return GL_INCR;
    case StencilOp::DecrSat: return GL_DECR;
    case StencilOp::Invert: return GL_INVERT;
    case StencilOp::Incr: return GL_INCR_WRAP;
    case StencilOp::Decr: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

GLenum ToGl(AddressMode mode) {
  switch (mode) {
    case AddressMode::Wrap: return GL_REPEAT;
    case AddressMode::Mirror: return GL_MIRRORED_REPEAT;
    case AddressMode::Clamp: return GL_CLAMP_TO_EDGE;
    case AddressMode::Border: return GL_CLAMP_TO_BORDER;
    case AddressMode::MirrorOnce: return GL_MIRROR_CLAMP_TO_EDGE;
  }
  return GL_CLAMP_TO_EDGE;
}

}  // namespace

// Filtering starts as trilinear, and each case overrides what it changes. Comparison filters set
// `comparison` and then fall into their plain counterpart.
GLuint MakeGlSampler(const SamplerDesc& desc) {
  GLuint name = 0;
  glCreateSamplers(1, &name);
  GLenum minFilter = GL_LINEAR_MIPMAP_LINEAR, magFilter = GL_LINEAR;
  bool comparison = false;
  switch (desc.filter) {
    case Filter::ComparisonMinMagMipPoint: comparison = true; [[fallthrough]];
    case Filter::MinMagMipPoint:
      minFilter = GL_NEAREST_MIPMAP_NEAREST;
      magFilter = GL_NEAREST;
      break;
    case Filter::ComparisonMinMagLinearMipPoint: comparison = true; [[fallthrough]];
    case Filter::MinMagLinearMipPoint: minFilter = GL_LINEAR_MIPMAP_NEAREST; break;
    case Filter::ComparisonMinMagMipLinear: comparison = true; break;
    case Filter::MinMagMipLinear: break;
    // Anisotropic keeps the trilinear filters. maxAnisotropy is set only when one of the two
    // extensions is present; otherwise it is silently not applied.
    case Filter::Anisotropic:
      if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
          epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(desc.maxAnisotropy));
      break;
  }
  // Levels of detail held at 0 or below read only the first level, through the magnification
  // filter: the same texels from a filter that looks at no mip level (cheaper in software).
  if (desc.maxLod <= 0.0f && desc.filter != Filter::Anisotropic)
    minFilter = minFilter == GL_NEAREST_MIPMAP_NEAREST ? GL_NEAREST : GL_LINEAR;
  // For example, MinMagLinearMipPoint with maxLod 0 ends with both the min and mag filters at
  // GL_LINEAR.
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, minFilter);
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, magFilter);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, ToGl(desc.addressU));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, ToGl(desc.addressV));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_R, ToGl(desc.addressW));
  glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc.mipLodBias);
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, desc.minLod);
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, desc.maxLod);
  glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc.borderColor);
  // In comparison mode, sampling a depth texture returns the outcome of comparing the reference
  // value with the stored depth using comparisonFunc.
  if (comparison) {
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, ToGl(desc.comparisonFunc));
  }
  return name;
}

GlRasterizerState::GlRasterizerState(GlDevice& device, const RasterizerDesc& desc) : RasterizerState(device, desc) {}
GlBlendState::GlBlendState(GlDevice& device, const BlendDesc& desc) : BlendState(device, desc) {}
GlDepthStencilState::GlDepthStencilState(GlDevice& device, const DepthStencilDesc& desc)
    : DepthStencilState(device, desc) {}
GlSamplerState::GlSamplerState(GlDevice& device, const SamplerDesc& desc, GLuint samplerName)
    : SamplerState(device, desc), name(samplerName) {}
// `oneLevel` is made only on demand, so it is deleted only when nonzero.
GlSamplerState::~GlSamplerState() {
  glDeleteSamplers(1, &name);
  if (oneLevel != 0) glDeleteSamplers(1, &oneLevel);
}

RasterizerState* GlDevice::CreateRasterizerState(const RasterizerDesc& desc) {
  return new GlRasterizerState(*this, desc);
}
BlendState* GlDevice::CreateBlendState(const BlendDesc& desc) { return new GlBlendState(*this, desc); }
DepthStencilState* GlDevice::CreateDepthStencilState(const DepthStencilDesc& desc) {
  return new GlDepthStencilState(*this, desc);
}
// Each sampler state gets its own GL sampler. Equal descriptions are not shared.
SamplerState* GlDevice::CreateSamplerState(const SamplerDesc& desc) {
  return new GlSamplerState(*this, desc, MakeGlSampler(desc));
}

void GlDevice::ApplyRasterizerState() {
  // With no rasterizer state bound, the default description applies. Every piece of state is set
  // on each call, so nothing carries over from the previous state.
  const RasterizerDesc desc = state_.rasterizer ? state_.rasterizer->Desc() : RasterizerDesc();
  glPolygonMode(GL_FRONT_AND_BACK, desc.fillMode == FillMode::Wireframe ? GL_LINE : GL_FILL);
  if (desc.cullMode == CullMode::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(desc.cullMode == CullMode::Front ? GL_FRONT : GL_BACK);
  }
  // With the upper-left clip origin GL judges winding as the triangle appears on screen
  // (y down), so clockwise means the same to both conventions.
  glFrontFace(desc.frontCounterClockwise ? GL_CCW : GL_CW);
  // Offset is enabled for fill and wireframe (line) polygons, not for points. depthBiasClamp has
  // an effect only when the offset-clamp extension is available; otherwise it is dropped.
  bool bias = desc.depthBias != 0 || desc.slopeScaledDepthBias != 0.0f;
  if (bias) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    if (hasOffsetClamp_)
      glPolygonOffsetClampEXT(desc.slopeScaledDepthBias, static_cast<float>(desc.depthBias), desc.depthBiasClamp);
    else
      glPolygonOffset(desc.slopeScaledDepthBias, static_cast<float>(desc.depthBias));
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
  }
  // When depth clipping is off, depth clamp is on, so fragments beyond the near or far plane are
  // clamped rather than clipped.
  if (desc.depthClipEnable)
    glDisable(GL_DEPTH_CLAMP);
  else
    glEnable(GL_DEPTH_CLAMP);
  if (desc.scissorEnable)
    glEnable(GL_SCISSOR_TEST);
  else
    glDisable(GL_SCISSOR_TEST);
  if (desc.multisampleEnable)
    glEnable(GL_MULTISAMPLE);
  else
    glDisable(GL_MULTISAMPLE);
  if (desc.antialiasedLineEnable)
    glEnable(GL_LINE_SMOOTH);
  else
    glDisable(GL_LINE_SMOOTH);
}

void GlDevice::ApplyBlendState() {
  const BlendDesc desc = state_.blend ? state_.blend->Desc() : BlendDesc();
  if (desc.alphaToCoverageEnable)
    glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
  else
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
  // Every render target index takes its own blendEnable and write mask. The blend factors and
  // operations are the same for all of them.
  for (GLuint i = 0; i < kMaxRenderTargets; ++i) {
    if (desc.blendEnable[i])
      glEnablei(GL_BLEND, i);
    else
      glDisablei(GL_BLEND, i);
    glBlendFuncSeparatei(i, ToGl(desc.srcBlend), ToGl(desc.destBlend), ToGl(desc.srcBlendAlpha),
                         ToGl(desc.destBlendAlpha));
    glBlendEquationSeparatei(i, ToGl(desc.blendOp), ToGl(desc.blendOpAlpha));
    uint8_t mask = desc.renderTargetWriteMask[i];
    glColorMaski(i, (mask & ColorWriteRed) != 0, (mask & ColorWriteGreen) != 0, (mask & ColorWriteBlue) != 0,
                 (mask & ColorWriteAlpha) != 0);
  }
  // The blend colour comes from device state rather than the blend state, so changing it needs
  // this function to run again.
  glBlendColor(state_.blendFactor[0], state_.blendFactor[1], state_.blendFactor[2], state_.blendFactor[3]);
  // An all-ones mask enables every sample, so the mask test is simply turned off. Otherwise mask
  // word 0 covers samples 0 to 31.
  if (state_.sampleMask == 0xFFFFFFFFu) {
    glDisable(GL_SAMPLE_MASK);
  } else {
    glEnable(GL_SAMPLE_MASK);
    glSampleMaski(0, state_.sampleMask);
  }
}

void GlDevice::ApplyDepthStencilState() {
  // With no depth-stencil state bound, the default description applies.
  const DepthStencilDesc desc = state_.depthStencilState ? state_.depthStencilState->Desc() : DepthStencilDesc();
  if (desc.depthEnable)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDepthMask(desc.depthWriteMask == DepthWriteMask::All ? GL_TRUE : GL_FALSE);
  glDepthFunc(ToGl(desc.depthFunc));
  if (desc.stencilEnable)
    glEnable(GL_STENCIL_TEST);
  else
    glDisable(GL_STENCIL_TEST);
  // GL's front faces are the renderer's front faces: glFrontFace follows the rasterizer state.
  const StencilFaceDesc* faces[2] = {&desc.frontFace, &desc.backFace};
  const GLenum glFaces[2] = {GL_FRONT, GL_BACK};
  for (int i = 0; i < 2; ++i) {
    // Both faces share the reference value from device state and the single read mask. The write
    // mask below also applies to both faces.
    glStencilFuncSeparate(glFaces[i], ToGl(faces[i]->stencilFunc), static_cast<GLint>(state_.stencilRef),
                          desc.stencilReadMask);
    glStencilOpSeparate(glFaces[i], ToGl(faces[i]->stencilFailOp), ToGl(faces[i]->stencilDepthFailOp),
                        ToGl(faces[i]->stencilPassOp));
  }
  glStencilMask(desc.stencilWriteMask);
}

}  // namespace gpu
