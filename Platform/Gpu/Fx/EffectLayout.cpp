// std140 offsets (row-major matrices) for the effect variables, and the GLSL that declares them.
#include "Platform/Gpu/Fx/EffectLayout.h"

#include <cstring>

namespace gpu::fx {

namespace {

uint32_t RoundUp(uint32_t value, uint32_t to) { return (value + to - 1) / to * to; }

// Writes one default number into the block as the base type wants it.
void WriteNumber(BaseType base, double value, uint8_t* at) {
  if (base == BaseType::Float) {
    float f = static_cast<float>(value);
    std::memcpy(at, &f, 4);
  } else if (base == BaseType::Bool) {
    uint32_t b = value != 0.0 ? 1u : 0u;
    std::memcpy(at, &b, 4);
  } else if (base == BaseType::Int) {
    int32_t i = static_cast<int32_t>(value);
    std::memcpy(at, &i, 4);
  } else {
    uint32_t u = value < 0 ? 0u : static_cast<uint32_t>(value);
    std::memcpy(at, &u, 4);
  }
}

// Default values: numbers in row order, element after element; the single number of a
// matrix without braces fills its diagonal, of a vector every component.
void WriteInitial(const VarDecl& decl, const VariableSlot& slot, std::vector<uint8_t>* block) {
  if (decl.initial.empty()) return;
  uint32_t elements = decl.arraySize ? decl.arraySize : 1;
  uint32_t perElement = decl.rows * decl.columns;
  bool single = decl.initial.size() == 1 && perElement * elements > 1;
  for (uint32_t e = 0; e < elements; ++e) {
    for (uint32_t r = 0; r < decl.rows; ++r) {
      for (uint32_t c = 0; c < decl.columns; ++c) {
        double value = 0;
        if (single)
          value = decl.rows > 1 ? (r == c ? decl.initial[0] : 0.0) : decl.initial[0];
        else
          value = decl.initial[e * perElement + r * decl.columns + c];
        uint32_t offset = slot.offset + e * slot.elementStride + r * 16 + c * 4;
        WriteNumber(decl.base, value, block->data() + offset);
      }
    }
  }
}

}  // namespace

void ElementSizeAlign(const VarDecl& decl, const std::vector<uint32_t>& structSizes, uint32_t* size, uint32_t* align) {
  if (decl.base == BaseType::Struct) {
    *size = structSizes[decl.structIndex];
    *align = 16;
  } else if (decl.rows > 1) {
    *size = 16 * decl.rows;  // each row a vector of its own, 16 bytes apart
    *align = 16;
  } else {
    *size = 4 * decl.columns;
    *align = decl.columns == 1 ? 4 : decl.columns == 2 ? 8 : 16;
  }
}

// Offset of the next member and the size the member spans (arrays: stride x count).
static void Place(const VarDecl& decl, const std::vector<uint32_t>& structSizes, uint32_t* cursor, VariableSlot* slot) {
  uint32_t size = 0, align = 0;
  ElementSizeAlign(decl, structSizes, &size, &align);
  slot->elementSize = size;
  if (decl.arraySize > 0) {
    slot->elementStride = RoundUp(size, 16);
    slot->offset = RoundUp(*cursor, 16);
    slot->size = slot->elementStride * decl.arraySize;
  } else {
    slot->elementStride = size;
    slot->offset = RoundUp(*cursor, align);
    slot->size = size;
  }
  *cursor = slot->offset + slot->size;
  // A struct or an array ends on a 16-byte boundary for whatever follows.
  if (decl.arraySize > 0 || decl.base == BaseType::Struct) *cursor = RoundUp(*cursor, 16);
}

bool LayoutVariables(const ParsedEffect& parsed, VariableLayout* out, std::string* error) {
  *out = VariableLayout();
  // Structs only name structs declared before them, so one pass in order sizes them all.
  std::vector<uint32_t> structSizes;
  // Each step adds at most 64 KiB x 4096 elements, so checking after every member keeps
  // the sums far from overflowing.
  for (const StructDecl& s : parsed.structs) {
    uint32_t cursor = 0;
    for (const VarDecl& member : s.members) {
      VariableSlot slot;
      Place(member, structSizes, &cursor, &slot);
      if (cursor > kMaxVariableBytes) {
        *error = parsed.file + ":" + std::to_string(member.line) + ": struct '" + s.name + "' takes more than " +
                 std::to_string(kMaxVariableBytes) + " bytes";
        return false;
      }
    }
    structSizes.push_back(RoundUp(cursor, 16));
  }
  uint32_t cursor = 0;
  for (const VarDecl& decl : parsed.variables) {
    VariableSlot slot;
    slot.name = decl.name;
    slot.base = decl.base;
    slot.rows = decl.rows;
    slot.columns = decl.columns;
    slot.arraySize = decl.arraySize;
    Place(decl, structSizes, &cursor, &slot);
    if (cursor > kMaxVariableBytes) {
      *error = parsed.file + ":" + std::to_string(decl.line) + ": variables take more than " +
               std::to_string(kMaxVariableBytes) + " bytes";
      return false;
    }
    out->slots.push_back(slot);
  }
  out->blockSize = RoundUp(cursor, 16);
  out->initial.assign(out->blockSize, 0);
  for (size_t i = 0; i < parsed.variables.size(); ++i) WriteInitial(parsed.variables[i], out->slots[i], &out->initial);
  return true;
}

const char* SamplerTypeName(const TextureDecl& texture) {
  static const char* const kPlain[] = {"sampler1D", "sampler1DArray", "sampler2D", "sampler2DArray", "samplerCube"};
  static const char* const kShadow[] = {"sampler1DShadow", "sampler1DArrayShadow", "sampler2DShadow",
                                        "sampler2DArrayShadow", "samplerCubeShadow"};
  return (texture.comparison ? kShadow : kPlain)[static_cast<int>(texture.kind)];
}

static std::string Declaration(const VarDecl& decl) {
  std::string text = "  " + decl.typeName + " " + decl.name;
  if (decl.arraySize > 0) text += "[" + std::to_string(decl.arraySize) + "]";
  return text + ";\n";
}

std::string VariablesGlsl(const ParsedEffect& parsed) {
  std::string text;
  for (const StructDecl& s : parsed.structs) {
    text += "#line " + std::to_string(s.line) + " 1\nstruct " + s.name + " {\n";
    for (const VarDecl& member : s.members) text += Declaration(member);
    text += "};\n";
  }
  if (!parsed.variables.empty()) {
    text += "#line " + std::to_string(parsed.variablesLine) + " 1\n";
    text += "layout(std140, row_major, binding = 0) uniform hp_EffectVariables {\n";
    for (const VarDecl& decl : parsed.variables) text += Declaration(decl);
    text += "};\n";
  }
  uint32_t unit = 0;
  for (const TextureDecl& texture : parsed.textures) {
    text += "#line " + std::to_string(texture.line) + " 1\n";
    text += "layout(binding = " + std::to_string(unit) + ") uniform " + SamplerTypeName(texture) + " " + texture.name;
    if (texture.arraySize > 0) text += "[" + std::to_string(texture.arraySize) + "]";
    text += ";\n";
    unit += texture.arraySize ? texture.arraySize : 1;
  }
  return text;
}

}  // namespace gpu::fx
