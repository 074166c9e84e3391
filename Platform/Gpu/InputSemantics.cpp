// The fixed attribute locations of the vertex input names.
#include "Platform/Gpu/InputSemantics.h"

#include <string_view>

namespace gpu {

namespace {

struct SemanticSlot {
  std::string_view name;
  int32_t location;
};

// clang-format off
// At most 16 locations exist. Skinned vertices (weights and bone indices), instance
// matrices and particle records never meet in one program, so they share 5 and up.
constexpr SemanticSlot kTable[] = {
    {"POSITION", 0},     {"NORMAL", 1},        {"TEXCOORD", 2},      {"TANGENT", 3},      {"COLOR", 4},
    {"WEIGHTSA", 5},     {"WEIGHTSB", 6},      {"WEIGHTSC", 7},      {"WEIGHTSD", 8},     {"WEIGHTSE", 9},
    {"BONEINDICESA", 10}, {"BONEINDICESB", 11}, {"BONEINDICESC", 12}, {"BONEINDICESD", 13}, {"BONEINDICESE", 14},
    {"WORLD", 5},        {"WORLD1", 6},        {"WORLD2", 7},        {"WORLD3", 8},
    {"CURPOSITION", 5},  {"VELOCITY", 6},      {"SIZE", 7},          {"AGE", 8},          {"ROTANGLE", 9},
    {"TYPE", 10},        {"TEXCOORD1", 15},
};
// clang-format on

}  // namespace

std::string AttributeName(const char* semanticName, uint32_t semanticIndex) {
  std::string name = semanticName ? semanticName : "";
  if (semanticIndex != 0) name += std::to_string(semanticIndex);
  return name;
}

int32_t AttributeLocation(const std::string& attribute) {
  for (const SemanticSlot& slot : kTable) {
    if (slot.name == attribute) return slot.location;
  }
  return -1;
}

uint32_t SemanticCount() { return sizeof(kTable) / sizeof(kTable[0]); }

const char* SemanticName(uint32_t i) { return i < SemanticCount() ? kTable[i].name.data() : ""; }

}  // namespace gpu
