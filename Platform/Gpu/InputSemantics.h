// The one table of vertex input names and their fixed attribute locations.
#pragma once

#include <cstdint>
#include <string>

namespace gpu {

// Vertex input slots a layout can name.
constexpr uint32_t kMaxInputSlots = 16;

// Attribute name of a semantic: the name itself for index 0, else name and index ("WORLD1").
std::string AttributeName(const char* semanticName, uint32_t semanticIndex);

// Fixed location of an attribute name; -1 when the table does not know the name.
// Names that never meet in one program may share a location.
int32_t AttributeLocation(const std::string& attribute);

// Number of names in the table, and name `i` of it (for binding them all at link time).
uint32_t SemanticCount();
const char* SemanticName(uint32_t i);

}  // namespace gpu
