// The platform calls behind the input records, replaceable as a set.
#include "Input/DeviceSources.h"

#include "Platform/Window/KeyboardState.h"

namespace {

DeviceSources& Current() {
  // Built on first use, so the platform calls are in place before any record reads them.
  static DeviceSources sources = PlatformDeviceSources();
  return sources;
}

}  // namespace

DeviceSources PlatformDeviceSources() {
  DeviceSources sources;
  sources.getKeyboardState = &GetKeyboardState;
  sources.getPadState = &XInputGetState;
  sources.setPadVibration = &XInputSetState;
  return sources;
}

const DeviceSources& GetDeviceSources() { return Current(); }

DeviceSources SetDeviceSources(const DeviceSources& sources) {
  // The previous set is copied before the current one changes, so passing the returned value back
  // restores it exactly.
  const DeviceSources previous = Current();
  const DeviceSources platform = PlatformDeviceSources();
  DeviceSources& current = Current();
  // A null member falls back to the platform call, so the current set never holds a null pointer.
  current.getKeyboardState = sources.getKeyboardState ? sources.getKeyboardState : platform.getKeyboardState;
  current.getPadState = sources.getPadState ? sources.getPadState : platform.getPadState;
  current.setPadVibration = sources.setPadVibration ? sources.setPadVibration : platform.setPadVibration;
  return previous;
}
