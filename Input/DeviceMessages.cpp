// The device record of a device message, checked against what the input system posts.
#include "Input/DeviceMessages.h"

#include "Core/MessageArguments.h"

namespace {

// `declared` is the device message, whose one argument is declared as a T.
template <class T, ArgumentList Kinds>
const T* RecordFromMessage(const Message<Kinds>& declared, AbstractPointerBase** args, unsigned argCount,
                           const char* message, const char* system, const char* recordName) {
  static_assert(DeclaresValue<T>(Kinds, 0), "the record type is the one the message's declaration names");
  if (!ArgumentsFit(system, message, declared.kKinds, args, argCount)) return nullptr;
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
  return RecordFromMessage<Keyboard>(msg::Keyboard, args, argCount, message, system, "(Keyboard record)");
}

const Mouse* MouseFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message, const char* system) {
  return RecordFromMessage<Mouse>(msg::Mouse, args, argCount, message, system, "(Mouse record)");
}

const XboxControllerHub* PadsFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message,
                                         const char* system) {
  return RecordFromMessage<XboxControllerHub>(msg::XboxController, args, argCount, message, system,
                                              "(XboxControllerHub record)");
}
