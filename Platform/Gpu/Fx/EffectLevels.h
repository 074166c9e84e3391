// Platform-internal: how deep into the mip chain of a texture a pass's GLSL can sample, read from its text.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Gpu/GpuProgram.h"

namespace gpu::fx {

// How the text of a pass samples one sampler, in mip levels counted from the bound view's first
// (kLevelNotSampled and kAnyLevel as GpuProgram.h has them).
struct SamplerReads {
  uint8_t deepest = kLevelNotSampled;  // kAnyLevel when a read is not bounded
  uint8_t onlyLevel = kAnyLevel;       // the one level every read samples, when there is one
};

// How `glsl` samples the sampler `name`. Bounded reads are textureLod and texelFetch with a number
// written as the level (a fraction reaches the next level up too), and textureGather (the first
// level); textureSize and textureQueryLevels read no texels. Any other mention of the name, an
// argument passed on to a function included, is unbounded. There is an only level when every
// mention is a textureLod at one whole level, or a gather with level 0: texelFetch and the size
// queries count levels from the view, and so rule it out. Comments are skipped, but preprocessor
// branches are not told apart: a mention in any branch counts.
SamplerReads ReadsOf(const std::string& glsl, const std::string& name);

}  // namespace gpu::fx
