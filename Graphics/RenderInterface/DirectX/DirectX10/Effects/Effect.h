// Base of the effect wrappers: compiles one ".fx" file (with the retry loop) and looks names up.
#pragma once

#include <string>

#include "Platform/Gpu/Effect.h"

namespace D3D10 {

using gpu::EffectMatrixVariable;
using gpu::EffectScalarVariable;
using gpu::EffectShaderResourceVariable;
using gpu::EffectTechnique;
using gpu::EffectVariable;
using gpu::EffectVectorVariable;

// Owns one compiled effect. A file that never compiles leaves the effect null and every
// handle invalid: setting or applying them does nothing.
class Effect {
 public:
  // Compiles `path` (engine form, ".\\shaders\\basic.fx"); on failure the error text is
  // printed and, on a display, shown in a box, and the file is tried again, 100 times at most.
  Effect(gpu::Device* device, const std::string& path);
  virtual ~Effect();
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  // The compiled effect (no reference added); null when compilation never succeeded.
  gpu::Effect* GetEffect() const { return pEffect_; }
  const std::string& Path() const { return sPath_; }

 protected:
  EffectTechnique Technique(const char* name) const;
  EffectMatrixVariable Matrix(const char* name) const;
  EffectVectorVariable Vector(const char* name) const;
  EffectScalarVariable Scalar(const char* name) const;
  EffectShaderResourceVariable Resource(const char* name) const;
  EffectVariable Raw(const char* name) const;

  gpu::Effect* pEffect_ = nullptr;  // one reference owned
  std::string sPath_;
};

}  // namespace D3D10
