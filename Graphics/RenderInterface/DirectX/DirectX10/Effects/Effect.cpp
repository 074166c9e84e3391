// Effect compilation with the retry loop and the typed name look-ups.
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/Effect.h"

namespace D3D10 {

// Without a device nothing is compiled and pEffect_ stays null; 100 caps the compile attempts.
Effect::Effect(gpu::Device* device, const std::string& path) : sPath_(path) {
  if (device != nullptr) pEffect_ = gpu::CreateEffectWithRetry(*device, path, 100);
}

Effect::~Effect() {
  if (pEffect_ != nullptr) pEffect_->Release();
  pEffect_ = nullptr;
}

// With no compiled effect, the look-ups return default-constructed handles instead of calling into
// a null effect.
EffectTechnique Effect::Technique(const char* name) const {
  return pEffect_ != nullptr ? pEffect_->GetTechniqueByName(name) : EffectTechnique();
}

EffectVariable Effect::Raw(const char* name) const {
  return pEffect_ != nullptr ? pEffect_->GetVariableByName(name) : EffectVariable();
}

// The typed look-ups all go through Raw, so they share its null-effect case.
EffectMatrixVariable Effect::Matrix(const char* name) const { return Raw(name).AsMatrix(); }
EffectVectorVariable Effect::Vector(const char* name) const { return Raw(name).AsVector(); }
EffectScalarVariable Effect::Scalar(const char* name) const { return Raw(name).AsScalar(); }
EffectShaderResourceVariable Effect::Resource(const char* name) const { return Raw(name).AsShaderResource(); }

}  // namespace D3D10
