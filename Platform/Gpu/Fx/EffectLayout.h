// Platform-internal: the std140 row_major layout of an effect's variables block and its GLSL text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Gpu/Fx/EffectParser.h"

namespace gpu::fx {

// Where one top-level variable lives in the block.
struct VariableSlot {
  std::string name;
  BaseType base = BaseType::Float;
  uint32_t rows = 1, columns = 1;
  uint32_t arraySize = 0;      // 0: not an array
  uint32_t offset = 0;         // byte offset in the block
  uint32_t size = 0;           // bytes the variable spans (all elements)
  uint32_t elementStride = 0;  // bytes between array elements (the element size when not an array)
  uint32_t elementSize = 0;    // bytes of one element without the padding after it
};

// The whole block.
struct VariableLayout {
  std::vector<VariableSlot> slots;  // in declaration order
  uint32_t blockSize = 0;           // rounded up to 16; 0 when there are no variables
  std::vector<uint8_t> initial;     // the block with every default value written
};

// Largest block the loader makes (what OpenGL guarantees for one uniform block, times four;
// llvmpipe and desktop drivers take 64 KiB).
constexpr uint32_t kMaxVariableBytes = 65536;

// Lays out the variables of `parsed`. False with "file:line: message" when the block is too big.
bool LayoutVariables(const ParsedEffect& parsed, VariableLayout* out, std::string* error);

// Size and alignment of one element of a declaration, under std140 with row-major matrices.
// `structSizes` holds the sizes of the structs declared before (their alignment is always 16).
void ElementSizeAlign(const VarDecl& decl, const std::vector<uint32_t>& structSizes, uint32_t* size, uint32_t* align);

// The GLSL declarations of the structs, the variables block (binding 0) and the samplers
// (one unit each, arrays on consecutive units from 0), with #line directives into the file.
std::string VariablesGlsl(const ParsedEffect& parsed);

// GLSL sampler type of a texture declaration ("sampler2DArrayShadow").
const char* SamplerTypeName(const TextureDecl& texture);

}  // namespace gpu::fx
