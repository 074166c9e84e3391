// The common body of every post-effect pass.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/PassMarks.h"

namespace D3D10 {

void RunQuadPass(gpu::Device* device, RenderTexture& target, const gpu::EffectTechnique& technique,
                 std::initializer_list<QuadScalar> scalars, std::initializer_list<QuadTexture> textures,
                 const char* pass) {
  if (pass != nullptr) MarkPass(pass);
  target.Begin(false);
  // An invalid technique counts as zero passes, so the loop is skipped while Begin and End still
  // clear the target and rebuild its mips.
  const uint32_t passes = technique.IsValid() ? technique.GetDesc().passes : 0;
  for (uint32_t p = 0; p < passes; ++p) {
    for (const QuadScalar& scalar : scalars) scalar.variable.SetFloat(scalar.value);
    for (const QuadTexture& input : textures) input.variable.SetResource(input.view);
    // A pass whose Apply fails draws nothing and the loop moves on. Six indices are the quad's two
    // triangles, from buffers the caller has bound.
    if (technique.GetPassByIndex(p).Apply()) device->DrawIndexed(6, 0, 0);
  }
  target.End();
}

}  // namespace D3D10
