// The compile-and-retry loop for effect files, with the error box as a replaceable hook.

#include "Core/Print.h"
#include "Platform/Gpu/Effect.h"

namespace gpu {

namespace {

EffectErrorBox& InstalledBox() {
  static EffectErrorBox box;
  return box;
}

}  // namespace

EffectErrorBox SetEffectErrorBox(EffectErrorBox box) {
  EffectErrorBox previous = std::move(InstalledBox());
  InstalledBox() = std::move(box);
  return previous;
}

Effect* CreateEffectWithRetry(Device& device, const std::string& path, uint32_t maxAttempts) {
  for (uint32_t attempt = 1; attempt <= maxAttempts; ++attempt) {
    std::string errors;
    Effect* effect = Effect::CreateFromFile(device, path, &errors);
    if (effect != nullptr) return effect;
    Print(PrintArea::Effect, "%s not compiled (attempt %u of %u):\n%s\n", path.c_str(), attempt, maxAttempts,
          errors.c_str());
    FlushPrinted();
    // Copied: the box may install another one while it is open.
    EffectErrorBox box = InstalledBox();
    if (!box) return nullptr;
    box(errors);
  }
  return nullptr;
}

}  // namespace gpu
