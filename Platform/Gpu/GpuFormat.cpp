// Sizes and kinds of the formats.
#include "Platform/Gpu/GpuFormat.h"

#include <cstddef>

namespace gpu {

namespace {

// One row of facts per format. `depth` is also true for the typeless storage formats behind depth
// views, and `integer` is true only for the UINT and SINT formats.
struct FormatFacts {
  const char* name;
  uint32_t bytes;
  uint32_t components;
  bool depth;
  bool integer;
};

// Rows are indexed by the numeric Format value, so they must follow the enum order exactly; the
// static_assert below checks only the count.
constexpr FormatFacts kFacts[] = {
    {"UNKNOWN", 0, 0, false, false},
    {"R32G32B32A32_FLOAT", 16, 4, false, false},
    {"R32G32B32A32_UINT", 16, 4, false, true},
    {"R32G32B32_FLOAT", 12, 3, false, false},
    {"R32G32_FLOAT", 8, 2, false, false},
    {"R32_FLOAT", 4, 1, false, false},
    {"R32_UINT", 4, 1, false, true},
    {"R32_SINT", 4, 1, false, true},
    {"R16G16B16A16_FLOAT", 8, 4, false, false},
    {"R16_UINT", 2, 1, false, true},
    {"R8G8B8A8_UNORM", 4, 4, false, false},
    {"R8G8B8A8_TYPELESS", 4, 4, false, false},
    {"R8G8B8A8_UINT", 4, 4, false, true},
    {"R8_UNORM", 1, 1, false, false},
    {"R32_TYPELESS", 4, 1, true, false},
    {"D32_FLOAT", 4, 1, true, false},
    {"R24G8_TYPELESS", 4, 2, true, false},
    {"D24_UNORM_S8_UINT", 4, 2, true, false},
    {"R24_UNORM_X8_TYPELESS", 4, 1, true, false},
};
static_assert(sizeof(kFacts) / sizeof(kFacts[0]) == static_cast<size_t>(Format::Count));

const FormatFacts& Facts(Format format) {
  auto index = static_cast<uint32_t>(format);
  // A value at or past Count falls back to row 0, so such a format reports 0 bytes, 0 components
  // and the name "UNKNOWN".
  return kFacts[index < static_cast<uint32_t>(Format::Count) ? index : 0];
}

}  // namespace

uint32_t FormatBytes(Format format) { return Facts(format).bytes; }
uint32_t FormatComponents(Format format) { return Facts(format).components; }
bool FormatIsDepth(Format format) { return Facts(format).depth; }
bool FormatIsInteger(Format format) { return Facts(format).integer; }
const char* FormatName(Format format) { return Facts(format).name; }

}  // namespace gpu
