// Test support: the input system synchronised with a root database and a bus, and a recorder of
// the device messages it posts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Input/DeviceMessages.h"
#include "Input/InputLibraryInterface.h"

namespace input_test {

// One delivered device message with a copy of its record.
struct Received {
  std::string name;
  Keyboard keyboard;
  Mouse mouse;
  XboxControllerHub pads;
};

inline std::vector<Received>& ReceivedLog() {
  static std::vector<Received> log;
  return log;
}

inline void RecordKeyboard(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  const Keyboard* keyboard = KeyboardFromMessage(args, count);
  if (keyboard == nullptr) return;  // the reader printed why
  ReceivedLog().push_back({"Keyboard", *keyboard, {}, {}});
}
inline void RecordMouse(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  const Mouse* mouse = MouseFromMessage(args, count);
  if (mouse == nullptr) return;  // the reader printed why
  ReceivedLog().push_back({"Mouse", {}, *mouse, {}});
}
inline void RecordPads(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  const XboxControllerHub* pads = PadsFromMessage(args, count);
  if (pads == nullptr) return;  // the reader printed why
  ReceivedLog().push_back({"XboxController", {}, {}, *pads});
}

// Synchronises the input system the way start-up does and records the device messages. Derive
// from a fixture that installs the pools first (the members below use them).
template <class Base>
class InputSystemFixture : public Base {
 protected:
  InputSystemFixture() {
    InternKnownKeys();
    ReceivedLog().clear();
    DataHandle<Database> systems = root_.Add<Database>("Systems");
    systems->Add(&bus_, "MessageHandler");
    void* args[4] = {&root_, &this->table_, nullptr, nullptr};
    input_.Synchronize(args, 4);
    bus_.AddListener("Keyboard", &RecordKeyboard);
    bus_.AddListener("Mouse", &RecordMouse);
    bus_.AddListener("XboxController", &RecordPads);
  }
  ~InputSystemFixture() override {
    bus_.ProcessMessages(-1);
    GetCoreServices() = CoreServices{};
  }

  // The names of the device messages delivered by the next delivery, in order.
  std::vector<std::string> Deliver() {
    ReceivedLog().clear();
    bus_.ProcessMessages(-1);
    std::vector<std::string> names;
    for (const Received& received : ReceivedLog()) names.push_back(received.name);
    return names;
  }

  void SetCurrentLevel(const std::string& level) { root_.Add(level, "CurrentLevel"); }

  Database root_;
  MessageHandler bus_;
  InputInterface input_;
};

using Names = std::vector<std::string>;

}  // namespace input_test
