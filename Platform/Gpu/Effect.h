// Effects: techniques, passes and variables read from an ".fx" file, drawn with through the device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Gpu/DeviceChild.h"
#include "Platform/Gpu/EffectVariables.h"

namespace gpu {

class Device;
class RecordingDevice;
struct EffectData;

// A compiled effect: one program per pass, one std140 block of variables shared by every
// pass (binding 0, constant-buffer slot 0), textures on units 0 and up with their samplers.
// Values set through the handles stay in the effect until changed and are uploaded by
// the next Apply. Handles must not be used after the effect is destroyed.
class Effect : public DeviceChild {
 public:
  // Reads and compiles the effect file at `path` (an engine path, "\\" separators allowed).
  // Null on failure, with "file:line: message" text in `errors` (a missing file says so).
  static Effect* CreateFromFile(Device& device, const std::string& path, std::string* errors);
  // The same from text in memory; `name` stands for the file in messages.
  static Effect* CreateFromMemory(Device& device, const char* data, size_t size, const std::string& name,
                                  std::string* errors);

  const std::string& Name() const;

  // Rebuilds the effect in place from `path` (or text in memory): the same object with new
  // programs, states and variables. Values and textures of variables that keep their name
  // and type carry over. Handles taken before become invalid; look the names up again.
  // On failure nothing changes and the error text is returned as at creation.
  bool ReloadFromFile(const std::string& path, std::string* errors);
  bool ReloadFromMemory(const char* data, size_t size, const std::string& name, std::string* errors);
  // Counts reloads; handles remember the value they were made under.
  uint32_t Generation() const { return generation_; }

  // Invalid handles for names the effect does not declare.
  EffectTechnique GetTechniqueByName(const std::string& name);
  EffectTechnique GetTechniqueByIndex(uint32_t index);
  uint32_t TechniqueCount() const;
  EffectVariable GetVariableByName(const std::string& name);

  // The variables block as the effect holds it now (tests and diagnostics).
  const uint8_t* VariableBytes() const;
  uint32_t VariableBlockSize() const;
  // Byte offset of a top-level variable in the block; -1 for a missing name or a texture.
  int32_t VariableOffset(const std::string& name) const;

 private:
  friend class EffectVariable;
  friend class EffectScalarVariable;
  friend class EffectVectorVariable;
  friend class EffectMatrixVariable;
  friend class EffectShaderResourceVariable;
  friend class EffectPass;
  friend class EffectTechnique;

  // What the handles call.
  bool IsVariable(int32_t index) const;
  bool IsPass(int32_t technique, int32_t pass) const;
  bool IsTechnique(int32_t technique) const;
  EffectVariableKind KindOf(int32_t variable) const;
  std::string VariableName(int32_t variable) const;
  // Writes elements [offset, offset+count) of a variable of `kind`. Per element `values`
  // holds one number (scalars), the vector's components, or 16 floats (matrices); int32
  // when `integers`, else float. Converted to the declared base type.
  bool WriteNumbers(int32_t variable, EffectVariableKind kind, const void* values, bool integers, uint32_t offset,
                    uint32_t count) const;
  bool WriteRaw(int32_t variable, const void* data, uint32_t byteOffset, uint32_t byteCount) const;
  bool WriteResources(int32_t variable, ShaderResourceView* const* views, uint32_t offset, uint32_t count) const;
  bool ApplyPass(int32_t technique, int32_t pass) const;
  EffectPassDesc PassDesc(int32_t technique, int32_t pass) const;
  EffectTechniqueDesc TechniqueDesc(int32_t technique) const;
  int32_t PassIndex(int32_t technique, const std::string& name) const;

  Effect(Device& device, std::unique_ptr<EffectData> data);
  ~Effect() override;
  void Note(const std::string& line) const;
  // True when a recorder keeps this effect's lines; building them otherwise is wasted work.
  bool Logging() const;

  std::unique_ptr<EffectData> data_;
  uint32_t generation_ = 1;
};

// Called with the compiler's text when an effect does not compile; the caller then tries
// again (the file may have been corrected meanwhile). The engine shows it in a message box.
using EffectErrorBox = std::function<void(const std::string& text)>;

// Installs the box used by CreateEffectWithRetry (empty: none, as in headless runs and tests).
// Returns the previous one.
EffectErrorBox SetEffectErrorBox(EffectErrorBox box);

// Compiles `path` up to `maxAttempts` times: after each failure the error text is printed
// and, with a box installed, shown; closing the box starts the next attempt. Without a box
// the first failure is final. Returns the effect, or null when every attempt failed.
Effect* CreateEffectWithRetry(Device& device, const std::string& path, uint32_t maxAttempts = 100);

}  // namespace gpu
