// Internal to the recording back end: reading a vertex source's inputs.
#include "Platform/Gpu/Recording/RecordingObjects.h"

#include <regex>

#include "Platform/Gpu/InputSemantics.h"

namespace gpu::recording {

std::vector<ProgramInput> ParseVertexInputs(const std::string& source, std::string* error) {
  std::vector<ProgramInput> inputs;
  static const std::regex declaration(R"((?:^|[;\n}])\s*(?:layout\s*\([^)]*\)\s*)?(?:flat\s+)?in\s+(\w+)\s+(\w+)\s*;)");
  for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
    std::string type = (*it)[1], name = (*it)[2];
    int32_t location = AttributeLocation(name);
    if (location < 0) {
      *error = "vertex input " + name + " is not a known semantic name";
      return {};
    }
    bool integer = type == "int" || type == "uint" || type.rfind("ivec", 0) == 0 || type.rfind("uvec", 0) == 0;
    inputs.push_back({name, static_cast<uint32_t>(location), integer});
  }
  return inputs;
}

}  // namespace gpu::recording
