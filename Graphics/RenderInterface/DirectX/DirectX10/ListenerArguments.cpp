// The renderer's listener argument check.
#include "Graphics/RenderInterface/DirectX/DirectX10/ListenerArguments.h"

#include <cstdio>

namespace D3D10 {

bool ListenerArgumentsFit(const char* message, AbstractPointerBase** args, unsigned argCount,
                          std::initializer_list<unsigned> types) {
  // The count must match exactly. A null array is accepted only when no arguments are expected,
  // since the loop below then never indexes it.
  bool fits = argCount == types.size() && (argCount == 0 || args != nullptr);
  unsigned i = 0;
  for (unsigned type : types) {
    if (!fits) break;
    // Each box must be non-null, carry the listed type code and hold a value. The first box that
    // does not stops the loop.
    fits = args[i] != nullptr && args[i]->GetType() == type && args[i]->GetValue() != nullptr;
    ++i;
  }
  if (!fits) {
    std::string expected;
    // Joins the expected codes for the message, e.g. types {1, 7} print as "1, 7".
    for (unsigned type : types) expected += (expected.empty() ? "" : ", ") + std::to_string(type);
    std::printf("Renderer: \"%s\" ignored: expected %zu arguments of types (%s)\n", message, types.size(),
                expected.c_str());
  }
  return fits;
}

}  // namespace D3D10
