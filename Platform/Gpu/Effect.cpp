// Effect creation and the store of variable values; the handles call in here.
#include "Platform/Gpu/Effect.h"

#include <cstdio>
#include <cstring>

#include "Core/Print.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Gpu/Fx/EffectData.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace gpu {

// The effect owns its EffectData, and reloads replace it whole.
Effect::Effect(Device& device, std::unique_ptr<EffectData> data) : DeviceChild(device), data_(std::move(data)) {}

Effect::~Effect() = default;

namespace {

// Parses and builds; null with the text in `errors` (which may be null).
std::unique_ptr<EffectData> Compile(Device& device, const char* data, size_t size, const std::string& name,
                                    std::string* errors) {
  // `ignored` lets the steps below write to the log whether or not the caller asked for errors.
  // The log is cleared first so earlier text never mixes in.
  std::string ignored;
  std::string* log = errors ? errors : &ignored;
  log->clear();
  fx::ParsedEffect parsed;
  // Null data reads as empty text, whatever `size` says.
  std::string text(data ? data : "", data ? size : 0);
  if (text.find('\0') != std::string::npos) {
    *log = name + ":1: the effect text holds a zero byte";
    return nullptr;
  }
  if (!fx::ParseEffect(text, name, &parsed, log)) return nullptr;
  auto built = std::make_unique<EffectData>();
  // On a failed build, the partial data is freed on return.
  if (!BuildEffect(device, parsed, built.get(), log)) return nullptr;
  return built;
}

bool ReadEffectFile(const std::string& path, std::string* text, std::string* errors) {
  // ReadTextFile drops CRs at line ends, so the parser sees the same text for either line-end
  // style.
  if (ReadTextFile(path, text)) return true;
  if (errors) *errors = path + ": the effect file cannot be read";
  return false;
}

// Copies the values of variables that kept name and shape from `from` into `to`.
void CarryValues(const EffectData& from, EffectData* to) {
  // For each variable of the new build, every old variable with the same name and identical kind,
  // base type, rows, columns, element count and size supplies its value. Resources copy their view
  // references unit by unit; the rest copy bytes. New or reshaped variables keep the values of the
  // new build.
  for (const EffectVariableRecord& v : to->variables) {
    for (const EffectVariableRecord& old : from.variables) {
      if (old.name != v.name || old.kind != v.kind || old.base != v.base || old.rows != v.rows ||
          old.columns != v.columns || old.elements != v.elements || old.size != v.size)
        continue;
      if (v.kind == EffectVariableKind::ShaderResource) {
        for (uint32_t i = 0; i < v.elements; ++i) to->views[v.firstUnit + i] = from.views[old.firstUnit + i];
      } else {
        std::memcpy(to->bytes.data() + v.offset, from.bytes.data() + old.offset, v.size);
      }
    }
  }
  // Marked dirty so the next ApplyPass uploads the carried bytes.
  to->dirty = true;
}

}  // namespace

Effect* Effect::CreateFromMemory(Device& device, const char* data, size_t size, const std::string& name,
                                 std::string* errors) {
  std::unique_ptr<EffectData> built = Compile(device, data, size, name, errors);
  if (!built) return nullptr;
  auto* effect = new Effect(device, std::move(built));
  effect->Note("CreateEffect " + name);
  return effect;
}

Effect* Effect::CreateFromFile(Device& device, const std::string& path, std::string* errors) {
  std::string text;
  if (!ReadEffectFile(path, &text, errors)) return nullptr;
  return CreateFromMemory(device, text.data(), text.size(), path, errors);
}

bool Effect::ReloadFromMemory(const char* data, size_t size, const std::string& name, std::string* errors) {
  // On a failed compile, the current data, values and generation stay as they were.
  std::unique_ptr<EffectData> built = Compile(GetDevice(), data, size, name, errors);
  if (!built) return false;
  // Values are carried before the swap, while the old data still exists.
  CarryValues(*data_, built.get());
  data_ = std::move(built);
  // Counts successful reloads only.
  ++generation_;
  Note("ReloadEffect " + name);
  return true;
}

bool Effect::ReloadFromFile(const std::string& path, std::string* errors) {
  std::string text;
  if (!ReadEffectFile(path, &text, errors)) return false;
  return ReloadFromMemory(text.data(), text.size(), path, errors);
}

const std::string& Effect::Name() const { return data_->name; }

// Notes go nowhere when the effect has no recorder.
void Effect::Note(const std::string& line) const {
  if (data_->recorder) data_->recorder->Note(line);
}

bool Effect::Logging() const { return data_->recorder != nullptr && data_->recorder->IsLogging(); }

// Linear search where the first matching name wins; an unknown name gives an empty technique
// handle.
EffectTechnique Effect::GetTechniqueByName(const std::string& name) {
  for (size_t i = 0; i < data_->techniques.size(); ++i)
    if (data_->techniques[i].name == name) return EffectTechnique(this, static_cast<int32_t>(i));
  return EffectTechnique();
}

EffectTechnique Effect::GetTechniqueByIndex(uint32_t index) {
  // An index past the end gives an empty handle.
  return index < data_->techniques.size() ? EffectTechnique(this, static_cast<int32_t>(index)) : EffectTechnique();
}

uint32_t Effect::TechniqueCount() const { return static_cast<uint32_t>(data_->techniques.size()); }

EffectVariable Effect::GetVariableByName(const std::string& name) {
  for (size_t i = 0; i < data_->variables.size(); ++i)
    if (data_->variables[i].name == name) return EffectVariable(this, static_cast<int32_t>(i));
  return EffectVariable();
}

bool Effect::IsVariable(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < data_->variables.size();
}

bool Effect::IsTechnique(int32_t technique) const {
  return technique >= 0 && static_cast<size_t>(technique) < data_->techniques.size();
}

bool Effect::IsPass(int32_t technique, int32_t pass) const {
  // IsTechnique is tested first, so the techniques lookup is made only with a valid index.
  return IsTechnique(technique) && pass >= 0 && static_cast<size_t>(pass) < data_->techniques[technique].passes.size();
}

// There is no range check, so callers must pass a valid index.
EffectVariableKind Effect::KindOf(int32_t variable) const { return data_->variables[variable].kind; }

std::string Effect::VariableName(int32_t variable) const {
  return IsVariable(variable) ? data_->variables[variable].name : std::string();
}

namespace {

std::string Number(double v) {
  char text[32];
  // %g keeps six significant digits, so the log shows 3.14159265 as 3.14159.
  std::snprintf(text, sizeof(text), "%g", v);
  return text;
}

}  // namespace

bool Effect::WriteNumbers(int32_t variable, EffectVariableKind kind, const void* values, bool integers, uint32_t offset,
                          uint32_t count) const {
  if (!IsVariable(variable) || values == nullptr) return false;
  const EffectVariableRecord& v = data_->variables[variable];
  // The element range is tested as count > elements - offset so the sum cannot wrap; with 4
  // elements, offset 3 and count 2 are refused because 2 > 1. Only a range error is printed; a
  // kind mismatch or null values fail silently.
  if (v.kind != kind || offset > v.elements || count > v.elements - offset) {
    if (v.kind == kind)
      Print(PrintArea::Effect, "%s: %s has %u elements; elements %u..%u not written\n", data_->name.c_str(),
            v.name.c_str(), v.elements, offset, offset + count);
    return false;
  }
  // Matrices arrive as 16 floats (4 x 4, row by row); vectors and scalars packed.
  uint32_t perElement = kind == EffectVariableKind::Matrix ? 16 : v.columns;
  // Writes come every draw: their line is only made for a recorder that keeps it.
  const bool logging = Logging();
  std::string logged;
  for (uint32_t e = 0; e < count; ++e) {
    for (uint32_t r = 0; r < v.rows; ++r) {
      for (uint32_t c = 0; c < v.columns; ++c) {
        uint32_t from = e * perElement + (kind == EffectVariableKind::Matrix ? r * 4 + c : c);
        // Both kinds of input pass through double, which holds any int32 exactly, so one loop
        // serves float and integer sources.
        double value = integers ? static_cast<const int32_t*>(values)[from] : static_cast<const float*>(values)[from];
        // Each row fills a 16-byte register and each component takes 4 bytes, with elements
        // `stride` apart. For element 0 written at offset 0, row 2, column 1 lands at v.offset +
        // 36.
        uint8_t* at = data_->bytes.data() + v.offset + (offset + e) * v.stride + r * 16 + c * 4;
        if (v.base == fx::BaseType::Float) {
          float f = static_cast<float>(value);
          std::memcpy(at, &f, 4);
        } else if (v.base == fx::BaseType::Bool) {
          // Any nonzero value is stored as 1.
          uint32_t b = value != 0.0;
          std::memcpy(at, &b, 4);
        } else if (v.base == fx::BaseType::Int) {
          int32_t i = static_cast<int32_t>(value);
          std::memcpy(at, &i, 4);
        } else {
          // Negative values clamp to 0 for any other base type.
          uint32_t u = value < 0 ? 0u : static_cast<uint32_t>(value);
          std::memcpy(at, &u, 4);
        }
        if (logging) logged += " " + Number(value);
      }
    }
  }
  // Marked dirty even for a zero count, so the next ApplyPass re-uploads.
  data_->dirty = true;
  if (logging)
    Note("EffectSet " + data_->name + " " + v.name + "[" + std::to_string(offset) + "+" + std::to_string(count) +
         "] =" + logged);
  return true;
}

bool Effect::WriteRaw(int32_t variable, const void* data, uint32_t byteOffset, uint32_t byteCount) const {
  if (!IsVariable(variable)) return false;
  const EffectVariableRecord& v = data_->variables[variable];
  // Resource variables are refused here and are written through WriteResources instead. The byte
  // range is tested the same way as the element range in WriteNumbers.
  if (v.kind == EffectVariableKind::ShaderResource || byteOffset > v.size || byteCount > v.size - byteOffset ||
      (byteCount > 0 && data == nullptr)) {
    Print(PrintArea::Effect, "%s: raw write of %u bytes at %u refused (%s spans %u bytes)\n", data_->name.c_str(),
          byteCount, byteOffset, v.name.c_str(), v.size);
    return false;
  }
  // An empty write succeeds without marking dirty or logging.
  if (byteCount == 0) return true;
  std::memcpy(data_->bytes.data() + v.offset + byteOffset, data, byteCount);
  data_->dirty = true;
  if (Logging())
    Note("EffectSetRaw " + data_->name + " " + v.name + " at=" + std::to_string(byteOffset) +
         " bytes=" + std::to_string(byteCount));
  return true;
}

// Failures here print nothing. Views are stored by unit (firstUnit + offset + i) and bound
// directly by ApplyPass, so no dirty flag is set.
bool Effect::WriteResources(int32_t variable, ShaderResourceView* const* views, uint32_t offset, uint32_t count) const {
  if (!IsVariable(variable) || (views == nullptr && count > 0)) return false;
  const EffectVariableRecord& v = data_->variables[variable];
  if (v.kind != EffectVariableKind::ShaderResource || offset > v.elements || count > v.elements - offset) return false;
  const bool logging = Logging();
  std::string logged;
  for (uint32_t i = 0; i < count; ++i) {
    data_->views[v.firstUnit + offset + i] = GpuRef<ShaderResourceView>(views[i]);
    if (logging) logged += " " + data_->recorder->NameOf(views[i]);
  }
  if (logging)
    Note("EffectSetResource " + data_->name + " " + v.name + "[" + std::to_string(offset) + "+" +
         std::to_string(count) + "] =" + logged);
  return true;
}

// Order of binding: program, then the constant block (uploaded only when dirty) bound to slot 0,
// then views and samplers from slot 0, then only the states this pass sets.
bool Effect::ApplyPass(int32_t technique, int32_t pass) const {
  if (!IsPass(technique, pass)) return false;
  const EffectPassRecord& p = data_->techniques[technique].passes[pass];
  Device& device = GetDevice();
  if (Logging()) Note("EffectApply " + data_->name + " " + data_->techniques[technique].name + "/" + p.name);
  device.SetProgram(p.program.Get());
  if (data_->constants) {
    if (data_->dirty) {
      void* mapped = data_->constants->Map(MapType::WriteDiscard);
      // If Map fails, dirty stays set and the next apply retries the upload; the whole block is
      // copied each time.
      if (mapped != nullptr) {
        std::memcpy(mapped, data_->bytes.data(), data_->bytes.size());
        data_->constants->Unmap();
        data_->dirty = false;
      }
    }
    Buffer* buffer = data_->constants.Get();
    // The buffer is bound on every apply, even when nothing was uploaded, so slot 0 holds this
    // effect's block whatever was bound before.
    device.SetConstantBuffers(0, 1, &buffer);
  }
  uint32_t units = static_cast<uint32_t>(data_->views.size());
  if (units > 0) {
    ShaderResourceView* views[kMaxShaderResources];
    SamplerState* samplers[kMaxShaderResources];
    for (uint32_t i = 0; i < units; ++i) {
      views[i] = data_->views[i].Get();
      samplers[i] = data_->samplers[i].Get();
    }
    // The device binds as null any view whose texture is currently a render target.
    device.SetShaderResources(0, units, views);
    device.SetSamplers(0, units, samplers);
  }
  if (p.setsRasterizer) device.SetRasterizerState(p.rasterizer.Get());
  // Pass states use the default blend factor (null, so all 1s), a full sample mask and stencil
  // reference 0.
  if (p.setsBlend) device.SetBlendState(p.blend.Get(), nullptr, 0xFFFFFFFFu);
  if (p.setsDepth) device.SetDepthStencilState(p.depth.Get(), 0);
  return true;
}

EffectPassDesc Effect::PassDesc(int32_t technique, int32_t pass) const {
  EffectPassDesc desc;
  // An invalid pass yields an empty description.
  if (!IsPass(technique, pass)) return desc;
  const EffectPassRecord& p = data_->techniques[technique].passes[pass];
  desc.name = p.name;
  desc.inputSignature = p.program.Get();
  return desc;
}

EffectTechniqueDesc Effect::TechniqueDesc(int32_t technique) const {
  EffectTechniqueDesc desc;
  if (!IsTechnique(technique)) return desc;
  desc.name = data_->techniques[technique].name;
  desc.passes = static_cast<uint32_t>(data_->techniques[technique].passes.size());
  return desc;
}

// Returns -1 when the technique or the pass name is unknown.
int32_t Effect::PassIndex(int32_t technique, const std::string& name) const {
  if (!IsTechnique(technique)) return -1;
  const auto& passes = data_->techniques[technique].passes;
  for (size_t i = 0; i < passes.size(); ++i)
    if (passes[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

// The CPU-side copy, including writes not yet uploaded.
const uint8_t* Effect::VariableBytes() const { return data_->bytes.data(); }

uint32_t Effect::VariableBlockSize() const { return static_cast<uint32_t>(data_->bytes.size()); }

// Returns the offset of the first non-resource variable with that name, or -1 when there is none.
int32_t Effect::VariableOffset(const std::string& name) const {
  for (const EffectVariableRecord& v : data_->variables)
    if (v.name == name && v.kind != EffectVariableKind::ShaderResource) return static_cast<int32_t>(v.offset);
  return -1;
}

}  // namespace gpu
