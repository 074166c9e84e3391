// The process-wide pass listener: a profiler's hook into the frame, absent in the game.
#include "Graphics/RenderInterface/DirectX/DirectX10/PassMarks.h"

namespace D3D10 {

namespace {
PassListener gListener = nullptr;
}

PassListener SetPassListener(PassListener listener) {
  PassListener previous = gListener;
  gListener = listener;
  return previous;
}

void MarkPass(const char* pass) {
  if (gListener != nullptr) gListener(pass);
}

}  // namespace D3D10
