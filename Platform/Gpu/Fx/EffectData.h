// Platform-internal: what an effect holds once built (programs, states, variable records, values).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Gpu/Device.h"
#include "Platform/Gpu/EffectVariables.h"
#include "Platform/Gpu/Fx/EffectParser.h"

namespace gpu {

class RecordingDevice;

struct EffectVariableRecord {
  std::string name;
  EffectVariableKind kind = EffectVariableKind::Scalar;
  fx::BaseType base = fx::BaseType::Float;
  uint32_t rows = 1, columns = 1;
  uint32_t elements = 1;   // 1 when not an array
  uint32_t offset = 0;     // bytes into the block (numeric variables)
  uint32_t size = 0;       // bytes the variable spans
  uint32_t stride = 0;     // bytes between elements
  uint32_t firstUnit = 0;  // textures: first texture unit
};

struct EffectPassRecord {
  std::string name;
  GpuRef<Program> program;
  bool setsRasterizer = false, setsBlend = false, setsDepth = false;
  GpuRef<RasterizerState> rasterizer;
  GpuRef<BlendState> blend;
  GpuRef<DepthStencilState> depth;
};

struct EffectTechniqueRecord {
  std::string name;
  std::vector<EffectPassRecord> passes;
};

struct EffectData {
  std::string name;
  std::vector<EffectVariableRecord> variables;
  std::vector<EffectTechniqueRecord> techniques;
  std::vector<uint8_t> bytes;                     // the CPU copy of the variables block
  bool dirty = true;                              // bytes changed since the last upload
  GpuRef<Buffer> constants;                       // null when the effect has no numeric variables
  std::vector<GpuRef<ShaderResourceView>> views;  // one per texture unit
  std::vector<GpuRef<SamplerState>> samplers;     // one per texture unit
  RecordingDevice* recorder = nullptr;            // set on the recording back end
};

// Builds everything of a parsed effect on `device`: false with the error text (file and
// line for compiler messages) when a program, state or buffer cannot be made.
bool BuildEffect(Device& device, const fx::ParsedEffect& parsed, EffectData* out, std::string* errors);

// Rewrites GLSL compiler messages ("1:12(5): error: ...") into "file:12: error: ...".
std::string MapCompilerLines(const std::string& log, const std::string& file);

}  // namespace gpu
