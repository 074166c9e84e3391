// Handles to effect variables, techniques and passes: small values that stay valid while the effect lives.
#pragma once

#include <cstdint>
#include <string>

namespace gpu {

class Effect;
class Program;
class ShaderResourceView;

// Kinds of variables a handle can name.
enum class EffectVariableKind : uint32_t { Scalar, Vector, Matrix, Struct, ShaderResource };

// Any variable. A handle from a name the effect lacks, or of the wrong kind for an As*
// call, is invalid: its setters do nothing and return false. Handles taken before the
// effect was reloaded are invalid too (look the names up again).
class EffectVariable {
 public:
  EffectVariable() = default;
  EffectVariable(Effect* effect, int32_t index);

  bool IsValid() const;
  // The declared name; empty for an invalid handle.
  std::string Name() const;

  // Copies `byteCount` bytes into the variable's storage from `byteOffset` on, whatever its
  // kind (light and material records). False, writing nothing, when the range leaves the
  // variable or the variable is a texture. Zero bytes writes nothing and succeeds.
  bool SetRawValue(const void* data, uint32_t byteOffset, uint32_t byteCount) const;

  class EffectScalarVariable AsScalar() const;
  class EffectVectorVariable AsVector() const;
  class EffectMatrixVariable AsMatrix() const;
  class EffectShaderResourceVariable AsShaderResource() const;

 protected:
  Effect* effect_ = nullptr;
  int32_t index_ = -1;
  uint32_t generation_ = 0;
};

// float, int, uint or bool and their arrays. Values convert to the declared type.
class EffectScalarVariable : public EffectVariable {
 public:
  using EffectVariable::EffectVariable;
  bool SetFloat(float value) const { return SetFloatArray(&value, 0, 1); }
  bool SetBool(bool value) const {
    int32_t v = value ? 1 : 0;
    return SetIntArray(&v, 0, 1);
  }
  // Elements `offset` .. offset+count-1; false, writing nothing, past the end.
  bool SetFloatArray(const float* values, uint32_t offset, uint32_t count) const;
  bool SetIntArray(const int32_t* values, uint32_t offset, uint32_t count) const;
};

// vec2..vec4 (also integer vectors) and their arrays: each element takes as many values
// as the vector has components.
class EffectVectorVariable : public EffectVariable {
 public:
  using EffectVariable::EffectVariable;
  bool SetFloatVector(const float* values) const { return SetFloatVectorArray(values, 0, 1); }
  bool SetFloatVectorArray(const float* values, uint32_t offset, uint32_t count) const;
};

// mat2..mat4 and their arrays. Every matrix is given as 16 floats, row by row (a 4 x 4
// matrix in the row-vector convention); smaller ones take their upper-left part.
class EffectMatrixVariable : public EffectVariable {
 public:
  using EffectVariable::EffectVariable;
  bool SetMatrix(const float* matrix) const { return SetMatrixArray(matrix, 0, 1); }
  bool SetMatrixArray(const float* matrices, uint32_t offset, uint32_t count) const;
};

// A texture (or texture array) variable. Views are held until replaced or the effect goes;
// null reads as transparent black.
class EffectShaderResourceVariable : public EffectVariable {
 public:
  using EffectVariable::EffectVariable;
  bool SetResource(ShaderResourceView* view) const { return SetResourceArray(&view, 0, 1); }
  bool SetResourceArray(ShaderResourceView* const* views, uint32_t offset, uint32_t count) const;
};

// What a pass offers for making input layouts.
struct EffectPassDesc {
  std::string name;
  // The program whose vertex inputs a layout must feed (Device::CreateInputLayout); null
  // for an invalid pass.
  const Program* inputSignature = nullptr;
};

// One pass of a technique.
class EffectPass {
 public:
  EffectPass() = default;
  EffectPass(Effect* effect, int32_t technique, int32_t pass);

  bool IsValid() const;
  // Binds the pass's program, the effect's variables (uploaded when changed), textures and
  // samplers, and the states its state blocks set. False, doing nothing, when invalid.
  bool Apply() const;
  // The description; an invalid pass gives an empty name and a null signature.
  EffectPassDesc GetDesc() const;

 private:
  Effect* effect_ = nullptr;
  int32_t technique_ = -1, pass_ = -1;
  uint32_t generation_ = 0;
};

struct EffectTechniqueDesc {
  std::string name;
  uint32_t passes = 0;
};

class EffectTechnique {
 public:
  EffectTechnique() = default;
  EffectTechnique(Effect* effect, int32_t index);

  bool IsValid() const;
  EffectTechniqueDesc GetDesc() const;
  // Invalid passes for a missing index or name.
  EffectPass GetPassByIndex(uint32_t index) const;
  EffectPass GetPassByName(const std::string& name) const;

 private:
  Effect* effect_ = nullptr;
  int32_t index_ = -1;
  uint32_t generation_ = 0;
};

}  // namespace gpu
