// Fuzz target: the effect-file parser, then the variable layout and its GLSL block for what
// parsed. No device: this is the text side of effect loading.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Gpu/Fx/EffectLayout.h"
#include "Platform/Gpu/Fx/EffectParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartProcess(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::RunInput([&] {
    const std::string text(reinterpret_cast<const char*>(data), size);
    gpu::fx::ParsedEffect parsed;
    std::string error;
    gpu::fx::VariableLayout layout;
    if (gpu::fx::ParseEffect(text, "input.fx", &parsed, &error) && gpu::fx::LayoutVariables(parsed, &layout, &error)) {
      const std::string glsl = gpu::fx::VariablesGlsl(parsed);
      for (const gpu::fx::TextureDecl& texture : parsed.textures) gpu::fx::SamplerTypeName(texture);
    }
  });
  fuzz::TakeFiredChecks();
  return 0;
}
