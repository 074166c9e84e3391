// Platform-internal: how deep into the mip chain of a texture a pass's GLSL can sample, read from its text.
#pragma once

#include <cstdint>
#include <string>

namespace gpu::fx {

// The deepest mip level (counted from the bound view's first) that `glsl` can sample through the
// sampler `name`, as GpuProgram.h counts it: kLevelNotSampled when the text never samples it,
// kAnyLevel when one of its reads is not bounded. Bounded reads are textureLod and texelFetch with
// a number written as the level (a fraction reaches the next level up too), and textureGather
// (the first level); textureSize and textureQueryLevels read no texels. Any other mention of the
// name, an argument passed on to a function included, is unbounded. Comments are skipped, but
// preprocessor branches are not told apart: a mention in any branch counts.
uint8_t DeepestLevelRead(const std::string& glsl, const std::string& name);

}  // namespace gpu::fx
