// The device record of a device message, checked against what the input system posts.
#include "Input/DeviceMessages.h"

#include "Core/MessageArguments.h"

namespace {

// `kinds` are those of the device message's declaration.
template <class T>
const T* RecordFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message, const char* system,
                           const ArgumentList& kinds, const char* recordName) {
  if (!ArgumentsFit(system, message, kinds, args, argCount)) return nullptr;
  // Only the input system's own box of exactly this record type fits; the type code alone
  // would also let through any other engine value.
  auto* box = dynamic_cast<AbstractPointer<T>*>(args[0]);
  if (box == nullptr) {
    ReportIgnoredMessage(system, message, recordName, args, argCount);
    return nullptr;
  }
  return static_cast<const T*>(box->GetValue());
}

}  // namespace

const Keyboard* KeyboardFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message,
                                    const char* system) {
  return RecordFromMessage<Keyboard>(args, argCount, message, system, msg::Keyboard.kKinds, "(Keyboard record)");
}

const Mouse* MouseFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message, const char* system) {
  return RecordFromMessage<Mouse>(args, argCount, message, system, msg::Mouse.kKinds, "(Mouse record)");
}

const XboxControllerHub* PadsFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message,
                                         const char* system) {
  return RecordFromMessage<XboxControllerHub>(args, argCount, message, system, msg::XboxController.kKinds,
                                              "(XboxControllerHub record)");
}
