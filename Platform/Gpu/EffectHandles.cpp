// The handle classes: each checks its effect and index, then lets the effect do the work.
#include "Platform/Gpu/Effect.h"

namespace gpu {

namespace {

// A null effect yields 0, which never equals a live effect's generation because it starts at 1 and
// is only counted up by reloads.
uint32_t GenerationOf(const Effect* effect) { return effect ? effect->Generation() : 0; }

}  // namespace

// The generation is captured here, so a handle taken before a reload stops matching
// `Effect::Generation()` and reads as invalid from then on.
EffectVariable::EffectVariable(Effect* effect, int32_t index)
    : effect_(effect), index_(index), generation_(GenerationOf(effect)) {}

EffectPass::EffectPass(Effect* effect, int32_t technique, int32_t pass)
    : effect_(effect), technique_(technique), pass_(pass), generation_(GenerationOf(effect)) {}

EffectTechnique::EffectTechnique(Effect* effect, int32_t index)
    : effect_(effect), index_(index), generation_(GenerationOf(effect)) {}

// The checks run in order: null first, then the generation, and only then the index. This way a
// stale index is never looked up in tables rebuilt by a reload.
bool EffectVariable::IsValid() const {
  return effect_ != nullptr && generation_ == effect_->Generation() && effect_->IsVariable(index_);
}

std::string EffectVariable::Name() const { return IsValid() ? effect_->VariableName(index_) : std::string(); }

bool EffectVariable::SetRawValue(const void* data, uint32_t byteOffset, uint32_t byteCount) const {
  return IsValid() && effect_->WriteRaw(index_, data, byteOffset, byteCount);
}

// Each As* call gives a typed handle only when the declared kind matches exactly. A vec3 variable
// asked `AsScalar()` yields a default, invalid handle. Struct variables have no typed handle and
// are reached through `SetRawValue` alone.
EffectScalarVariable EffectVariable::AsScalar() const {
  bool fits = IsValid() && effect_->KindOf(index_) == EffectVariableKind::Scalar;
  return fits ? EffectScalarVariable(effect_, index_) : EffectScalarVariable();
}

EffectVectorVariable EffectVariable::AsVector() const {
  bool fits = IsValid() && effect_->KindOf(index_) == EffectVariableKind::Vector;
  return fits ? EffectVectorVariable(effect_, index_) : EffectVectorVariable();
}

EffectMatrixVariable EffectVariable::AsMatrix() const {
  bool fits = IsValid() && effect_->KindOf(index_) == EffectVariableKind::Matrix;
  return fits ? EffectMatrixVariable(effect_, index_) : EffectMatrixVariable();
}

EffectShaderResourceVariable EffectVariable::AsShaderResource() const {
  bool fits = IsValid() && effect_->KindOf(index_) == EffectVariableKind::ShaderResource;
  return fits ? EffectShaderResourceVariable(effect_, index_) : EffectShaderResourceVariable();
}

// The element kind is passed along with an `integers` flag (false here), and the effect converts
// each value to the declared base type. `SetBool` reaches it through `SetIntArray` with 1 or 0.
bool EffectScalarVariable::SetFloatArray(const float* values, uint32_t offset, uint32_t count) const {
  return IsValid() && effect_->WriteNumbers(index_, EffectVariableKind::Scalar, values, false, offset, count);
}

bool EffectScalarVariable::SetIntArray(const int32_t* values, uint32_t offset, uint32_t count) const {
  return IsValid() && effect_->WriteNumbers(index_, EffectVariableKind::Scalar, values, true, offset, count);
}

bool EffectVectorVariable::SetFloatVectorArray(const float* values, uint32_t offset, uint32_t count) const {
  return IsValid() && effect_->WriteNumbers(index_, EffectVariableKind::Vector, values, false, offset, count);
}

// Matrices always travel as floats, 16 per element. The effect takes the upper-left part for
// smaller matrix types.
bool EffectMatrixVariable::SetMatrixArray(const float* matrices, uint32_t offset, uint32_t count) const {
  return IsValid() && effect_->WriteNumbers(index_, EffectVariableKind::Matrix, matrices, false, offset, count);
}

bool EffectShaderResourceVariable::SetResourceArray(ShaderResourceView* const* views, uint32_t offset,
                                                    uint32_t count) const {
  return IsValid() && effect_->WriteResources(index_, views, offset, count);
}

// This mirrors `EffectVariable::IsValid`: the generation must match before the technique and pass
// indices are checked against the current tables.
bool EffectPass::IsValid() const {
  return effect_ != nullptr && generation_ == effect_->Generation() && effect_->IsPass(technique_, pass_);
}

bool EffectPass::Apply() const { return IsValid() && effect_->ApplyPass(technique_, pass_); }

EffectPassDesc EffectPass::GetDesc() const {
  return IsValid() ? effect_->PassDesc(technique_, pass_) : EffectPassDesc();
}

bool EffectTechnique::IsValid() const {
  return effect_ != nullptr && generation_ == effect_->Generation() && effect_->IsTechnique(index_);
}

EffectTechniqueDesc EffectTechnique::GetDesc() const {
  return IsValid() ? effect_->TechniqueDesc(index_) : EffectTechniqueDesc();
}

EffectPass EffectTechnique::GetPassByIndex(uint32_t index) const {
  // The index is bounded by the technique's current pass count. For a technique with 2 passes,
  // index 2 gives an invalid pass. Being unsigned, it cannot go negative.
  if (!IsValid() || index >= effect_->TechniqueDesc(index_).passes) return EffectPass();
  return EffectPass(effect_, index_, static_cast<int32_t>(index));
}

EffectPass EffectTechnique::GetPassByName(const std::string& name) const {
  // An invalid technique is treated like an unknown name (-1), so both cases end in a default,
  // invalid pass.
  int32_t pass = IsValid() ? effect_->PassIndex(index_, name) : -1;
  return pass < 0 ? EffectPass() : EffectPass(effect_, index_, pass);
}

}  // namespace gpu
