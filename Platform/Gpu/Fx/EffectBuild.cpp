// Turns a parsed effect into device objects: one program per pass, state objects, samplers, the block.
#include <cctype>
#include <cstdio>

#include "Platform/Gpu/Fx/EffectData.h"
#include "Platform/Gpu/Fx/EffectLayout.h"
#include "Platform/Gpu/Fx/EffectLevels.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace gpu {

namespace {

// This is a linear search by name that returns the first matching block, or null when none has
// that name.
const fx::GlslBlock* FindBlock(const fx::ParsedEffect& parsed, const std::string& name) {
  for (const fx::GlslBlock& block : parsed.blocks)
    if (block.name == name) return &block;
  return nullptr;
}

// The text of one stage: version, defines, declarations, common blocks, the stage block.
// "#line N 1" keeps the compiler's line numbers those of the file (source string 1).
std::string StageSource(const fx::ParsedEffect& parsed, const fx::PassDecl& pass, const std::string& declarations,
                        const fx::GlslBlock& stage) {
  // For each stage, the text is built in this order: version, the pass's defines, the variable
  // declarations, every Common block, then the stage block itself.
  std::string text = "#version 450 core\n";
  // Each define pair becomes one line. For example, ("SHADOWS", "1") gives "#define SHADOWS 1".
  for (const auto& define : pass.defines) text += "#define " + define.first + " " + define.second + "\n";
  text += declarations;
  for (const fx::GlslBlock& block : parsed.blocks) {
    if (block.kind == fx::StageKind::Common)
      text += "#line " + std::to_string(block.firstLine) + " 1\n" + block.text + "\n";
  }
  return text + "#line " + std::to_string(stage.firstLine) + " 1\n" + stage.text + "\n";
}

// Picks the state of each family from the last block of the pass that sets it.
bool BuildStates(Device& device, const fx::ParsedEffect& parsed, const fx::PassDecl& pass, EffectPassRecord* out) {
  // State names are visited in the pass's order, and within each, every state block of that name.
  // A later block that sets a family replaces the object made earlier, while families a block does
  // not set keep what came before.
  for (const std::string& name : pass.states) {
    for (const fx::StateBlock& block : parsed.states) {
      if (block.name != name) continue;
      if (block.setsRasterizer) {
        out->setsRasterizer = true;
        out->rasterizer = GpuRef<RasterizerState>::Adopt(device.CreateRasterizerState(block.rasterizer));
      }
      if (block.setsBlend) {
        out->setsBlend = true;
        out->blend = GpuRef<BlendState>::Adopt(device.CreateBlendState(block.blend));
      }
      if (block.setsDepth) {
        out->setsDepth = true;
        out->depth = GpuRef<DepthStencilState>::Adopt(device.CreateDepthStencilState(block.depth));
      }
    }
  }
  // This fails only when a family was set but the device returned null for its last creation.
  // Families that are never set need no object.
  return (!out->setsRasterizer || out->rasterizer) && (!out->setsBlend || out->blend) &&
         (!out->setsDepth || out->depth);
}

// By texture unit, the levels the stages of `pass` sample (ProgramDesc::deepestLevels and
// onlyLevels): what the device needs made of a mip chain, and how it may read it.
void SampledLevels(const fx::ParsedEffect& parsed, const fx::PassDecl& pass, ProgramDesc* desc) {
  // The text collects the Common blocks plus the blocks named as this pass's vertex, geometry or
  // fragment stage. Other stage blocks of the file are left out.
  std::string glsl;
  for (const fx::GlslBlock& block : parsed.blocks) {
    const bool stage = block.name == pass.vertex || block.name == pass.geometry || block.name == pass.fragment;
    if (block.kind == fx::StageKind::Common || (stage && block.kind != fx::StageKind::Common))
      glsl += block.text + "\n";
  }
  for (const fx::TextureDecl& texture : parsed.textures) {
    const fx::SamplerReads reads = fx::ReadsOf(glsl, texture.name);
    // An array texture takes one unit per element, so both vectors get one entry per unit. They
    // follow the texture declaration order, matching the unit numbering in `BuildVariables`.
    const uint32_t units = texture.arraySize ? texture.arraySize : 1;
    desc->deepestLevels.insert(desc->deepestLevels.end(), units, reads.deepest);
    desc->onlyLevels.insert(desc->onlyLevels.end(), units, reads.onlyLevel);
  }
}

bool BuildPrograms(Device& device, const fx::ParsedEffect& parsed, EffectData* out, std::string* errors) {
  // The declarations are generated once and shared by every pass of every technique.
  std::string declarations = fx::VariablesGlsl(parsed);
  for (const fx::TechniqueDecl& technique : parsed.techniques) {
    EffectTechniqueRecord record;
    record.name = technique.name;
    for (const fx::PassDecl& pass : technique.passes) {
      EffectPassRecord passRecord;
      passRecord.name = pass.name;
      ProgramDesc desc;
      // The program name combines file, technique and pass, e.g. "water.fx Main/P0".
      desc.name = parsed.file + " " + technique.name + "/" + pass.name;
      // A vertex stage is always looked up. Geometry and fragment stages are built only when the
      // pass names one.
      desc.vertexSource = StageSource(parsed, pass, declarations, *FindBlock(parsed, pass.vertex));
      if (!pass.geometry.empty())
        desc.geometrySource = StageSource(parsed, pass, declarations, *FindBlock(parsed, pass.geometry));
      if (!pass.fragment.empty())
        desc.fragmentSource = StageSource(parsed, pass, declarations, *FindBlock(parsed, pass.fragment));
      desc.streamOutVaryings = pass.streamOut;
      SampledLevels(parsed, pass, &desc);
      std::string log;
      passRecord.program = GpuRef<Program>::Adopt(device.CreateProgram(desc, &log));
      // The first failing pass ends the build. Compiler lines are rewritten to file positions, and
      // techniques already pushed stay in `out`.
      if (!passRecord.program) {
        *errors = MapCompilerLines(log, parsed.file);
        return false;
      }
      // States are built only after the pass's program compiled, and a refused state fails the
      // whole build with the pass's line.
      if (!BuildStates(device, parsed, pass, &passRecord)) {
        *errors = parsed.file + ":" + std::to_string(pass.line) + ": a state of pass '" + pass.name +
                  "' was refused by the device";
        return false;
      }
      record.passes.push_back(std::move(passRecord));
    }
    out->techniques.push_back(std::move(record));
  }
  return true;
}

bool BuildVariables(Device& device, const fx::ParsedEffect& parsed, EffectData* out, std::string* errors) {
  fx::VariableLayout layout;
  // The layout computes each slot's offset, size and stride and the initial bytes. Its error text
  // is passed on unchanged.
  if (!fx::LayoutVariables(parsed, &layout, errors)) return false;
  for (const fx::VariableSlot& slot : layout.slots) {
    EffectVariableRecord record;
    record.name = slot.name;
    record.base = slot.base;
    record.rows = slot.rows;
    record.columns = slot.columns;
    // An arraySize of 0 means not an array, so `elements` is at least 1.
    record.elements = slot.arraySize ? slot.arraySize : 1;
    record.offset = slot.offset;
    record.size = slot.size;
    record.stride = slot.elementStride;
    // The kind is chosen in this order: Struct first, then rows > 1 as Matrix, then columns > 1 as
    // Vector, else Scalar. For example, mat4 is Matrix, vec4 is Vector, and float[8] is Scalar
    // with 8 elements.
    record.kind = slot.base == fx::BaseType::Struct ? EffectVariableKind::Struct
                  : slot.rows > 1                   ? EffectVariableKind::Matrix
                  : slot.columns > 1                ? EffectVariableKind::Vector
                                                    : EffectVariableKind::Scalar;
    out->variables.push_back(record);
  }
  out->bytes = layout.initial;
  // The constant buffer is made only for a non-empty block, so an effect without numeric variables
  // has no `constants`. It is dynamic and CPU-writable for per-Apply uploads.
  if (layout.blockSize > 0) {
    BufferDesc desc;
    desc.byteWidth = layout.blockSize;
    desc.usage = Usage::Dynamic;
    desc.bindFlags = BindConstantBuffer;
    desc.cpuAccessFlags = CpuAccessWrite;
    out->constants = GpuRef<Buffer>::Adopt(device.CreateBuffer(desc, nullptr));
    if (!out->constants) {
      *errors = parsed.file + ": the buffer of the variables could not be made";
      return false;
    }
  }
  // Textures take consecutive units from 0 in declaration order. For example, A is unit 0, B[3]
  // takes units 1–3, and C is unit 4.
  uint32_t unit = 0;
  for (const fx::TextureDecl& texture : parsed.textures) {
    uint32_t count = texture.arraySize ? texture.arraySize : 1;
    // The limit is checked before any unit is assigned to this texture, and one overflowing
    // texture fails the whole build.
    if (unit + count > kMaxShaderResources) {
      *errors = parsed.file + ":" + std::to_string(texture.line) + ": textures need more than " +
                std::to_string(kMaxShaderResources) + " units";
      return false;
    }
    // Texture records are appended after all numeric slots, so their variable indices follow those
    // of the block.
    EffectVariableRecord record;
    record.name = texture.name;
    record.kind = EffectVariableKind::ShaderResource;
    record.elements = count;
    record.firstUnit = unit;
    out->variables.push_back(record);
    SamplerDesc sampler = texture.sampler;
    // Point filtering maps to comparison point, and min-mag-linear-mip-point maps to its
    // comparison variant. Every other filter becomes comparison MinMagMipLinear.
    if (texture.comparison) {
      // Comparison samplers filter with the comparison variant of their filter.
      sampler.filter = sampler.filter == Filter::MinMagMipPoint         ? Filter::ComparisonMinMagMipPoint
                       : sampler.filter == Filter::MinMagLinearMipPoint ? Filter::ComparisonMinMagLinearMipPoint
                                                                        : Filter::ComparisonMinMagMipLinear;
    }
    // One sampler object is made per texture declaration and shared by all units of an array.
    GpuRef<SamplerState> state = GpuRef<SamplerState>::Adopt(device.CreateSamplerState(sampler));
    if (!state) {
      *errors = parsed.file + ":" + std::to_string(texture.line) + ": the sampler of '" + texture.name +
                "' was refused by the device";
      return false;
    }
    // Each unit gets a sampler reference and an empty view slot, keeping `samplers` and `views`
    // indexed by unit.
    for (uint32_t i = 0; i < count; ++i) {
      out->samplers.push_back(state);
      out->views.emplace_back();
    }
    unit += count;
  }
  return true;
}

}  // namespace

// `recorder` stays null unless the device is a `RecordingDevice`. Programs are compiled only if
// the variables were built, because && stops at the first failure.
bool BuildEffect(Device& device, const fx::ParsedEffect& parsed, EffectData* out, std::string* errors) {
  out->name = parsed.file;
  out->recorder = dynamic_cast<RecordingDevice*>(&device);
  return BuildVariables(device, parsed, out, errors) && BuildPrograms(device, parsed, out, errors);
}

// Each log line of the form "S:L(C): msg" is rewritten as "file:L: msg", and other lines pass
// through unchanged. For example, "0:42(7): error: x" becomes "water.fx:42: error: x", dropping
// source and column.
std::string MapCompilerLines(const std::string& log, const std::string& file) {
  std::string result;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    // Mesa writes "SOURCE:LINE(COLUMN): message". Every part of a stage carries #line numbers
    // of the file, and Mesa gives some messages source 0 whatever #line said: the source is
    // not looked at.
    size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    size_t colon = i;
    size_t j = colon + 1;
    while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
    size_t close = line.find("):", j);
    // A match needs at least one digit before the colon, at least one line digit, then '(' and a
    // later "):".
    if (colon > 0 && colon < line.size() && line[colon] == ':' && j > colon + 1 && j < line.size() && line[j] == '(' &&
        close != std::string::npos) {
      line = file + ":" + line.substr(colon + 1, j - colon - 1) + ":" + line.substr(close + 2);
    }
    result += line;
    // A newline is written wherever the log had one, so a log ending in '\n' keeps its final
    // newline.
    if (end < log.size()) result += "\n";
    start = end + 1;
  }
  return result;
}

}  // namespace gpu
