// The device record of a device message, checked against what the input system posts.
#include "Input/DeviceMessages.h"

#include <cstdio>

namespace {

template <class T>
const T* RecordFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message) {
  // Only the input system's own box of exactly this record type fits; the type code alone
  // would also let through any other engine value.
  auto* box = argCount == 1 && args != nullptr ? dynamic_cast<AbstractPointer<T>*>(args[0]) : nullptr;
  const T* record = box != nullptr ? static_cast<const T*>(box->GetValue()) : nullptr;
  if (record == nullptr) std::printf("%s: the message does not carry its device record; ignored\n", message);
  return record;
}

}  // namespace

const Keyboard* KeyboardFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message) {
  return RecordFromMessage<Keyboard>(args, argCount, message);
}

const Mouse* MouseFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message) {
  return RecordFromMessage<Mouse>(args, argCount, message);
}

const XboxControllerHub* PadsFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message) {
  return RecordFromMessage<XboxControllerHub>(args, argCount, message);
}
