// OpenGL draws that sample one mip level only: read through a view of that level and a sampler without mip filter.
//
// Through a sampler with a mip filter llvmpipe works out and addresses a level for every read,
// about 40% of what a filtered read costs. A program that samples a unit only with textureLod at
// one whole level (ProgramDesc::onlyLevels) gets the same texels, filtered the same way, from a
// view of that level alone read through the sampler's twin without mip filter (which filters the
// view's only level whatever the level of detail). The swap holds for the draw; the unit's own
// bindings come back at the next draw that does not swap it, or as soon as they change.
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"

namespace gpu {

bool GlDevice::OneLevelRead(uint32_t unit, uint8_t level, GLuint* texture, GLuint* sampler) {
  const ShaderResourceView* view = state_.shaderResources[unit].Get();
  if (view == nullptr) return false;
  const ShaderResourceViewDesc& d = view->Desc();
  const Texture& resource = *view->GetResource();
  const GlTextureStorage& gl = StorageOf(resource);
  const uint32_t absolute = d.mostDetailedMip + level;
  if (d.dimension != ViewDimension::Texture2D || gl.target != GL_TEXTURE_2D || FormatIsDepth(resource.GetFormat()) ||
      level >= d.mipLevels || absolute >= gl.levelViews.size())
    return false;
  const GlSamplerState* state = static_cast<const GlSamplerState*>(state_.samplers[unit].Get());
  const SamplerDesc desc = state != nullptr ? state->Desc() : SamplerDesc();
  // Filters whose only use of mip levels is to pick one; a level the lod range would clamp away
  // is read as the sampler reads it.
  const bool picksALevel = desc.filter == Filter::MinMagMipPoint || desc.filter == Filter::MinMagLinearMipPoint ||
                           desc.filter == Filter::MinMagMipLinear;
  if (!picksALevel || desc.minLod > static_cast<float>(level) || desc.maxLod < static_cast<float>(level)) return false;
  if (state == nullptr) {
    *sampler = defaultOneLevelSampler_;
  } else {
    if (state->oneLevel == 0) {
      SamplerDesc twin = desc;
      twin.minLod = 0.0f;
      twin.maxLod = 0.0f;  // a level of detail held at 0: no mip filter (MakeGlSampler)
      state->oneLevel = MakeGlSampler(twin);
    }
    *sampler = state->oneLevel;
  }
  if (absolute == 0) {
    *texture = gl.name;  // the texture's own first level
    return true;
  }
  if (gl.levelViews[absolute] == 0) {
    glGenTextures(1, &gl.levelViews[absolute]);
    glTextureView(gl.levelViews[absolute], GL_TEXTURE_2D, gl.name, gl.internalFormat, absolute, 1, 0, 1);
  }
  *texture = gl.levelViews[absolute];
  return true;
}

void GlDevice::BindOneLevelReads() {
  const Program& program = *state_.program;
  uint32_t swapped = 0;
  for (uint32_t unit = 0; unit < kMaxShaderResources; ++unit) {
    const uint8_t level = program.OnlyLevel(unit);
    GLuint texture = 0, sampler = 0;
    if (level == kAnyLevel || !OneLevelRead(unit, level, &texture, &sampler)) continue;
    const std::pair<GLuint, GLuint> pair{texture, sampler};
    if (!(oneLevelUnits_ & (1u << unit)) || oneLevelBound_[unit] != pair) {
      glBindTextureUnit(unit, texture);
      glBindSampler(unit, sampler);
      oneLevelBound_[unit] = pair;
    }
    swapped |= 1u << unit;
  }
  const uint32_t restore = oneLevelUnits_ & ~swapped;
  for (uint32_t unit = 0; unit < kMaxShaderResources; ++unit) {
    if (!(restore & (1u << unit))) continue;
    ApplyShaderResources(unit, 1);
    ApplySamplers(unit, 1);
  }
  oneLevelUnits_ = swapped;
}

}  // namespace gpu
