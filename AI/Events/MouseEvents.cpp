// The mouse's script events: movement, the wheel and the three buttons.
#include "AI/Events/InputEvents.h"
#include "AI/ScriptEventMessages.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Input/DeviceMessages.h"

void PostMouseButtonEvents(const Mouse& mouse, int button, const char* name) {
  MessageHandler& bus = Messages();
  if (mouse.IsButtonDown(button)) bus.PostMessage(msg::scr::MouseButtonPressed, name);
  if (mouse.IsButtonTriggered(button)) bus.PostMessage(msg::scr::MouseButtonTriggered, name);
  // The up state, not the release: every frame for every button that is up.
  if (mouse.IsButtonUp(button)) bus.PostMessage(msg::scr::MouseButtonReleased, name);
}

void OnMouse(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned) {
  const Mouse* mouse = MouseFromMessage(args, argCount, msg::Mouse, "Scripting");
  if (mouse == nullptr) return;
  MessageHandler& bus = Messages();
  // The delta is that of the latest window message, so the events repeat after the mouse stops
  // until a message without movement arrives.
  const MousePoint delta = *mouse->GetDeltaPosition();
  if (delta.x != 0 || delta.y != 0) {
    const MousePoint position = *mouse->GetPosition();
    bus.PostMessage(msg::scr::MouseDeltaPosition, static_cast<double>(delta.x), static_cast<double>(delta.y));
    bus.PostMessage(msg::scr::MousePosition, static_cast<double>(position.x), static_cast<double>(position.y));
  }
  switch (*mouse->GetWheel()) {
    case MOUSE_WHEEL_UP: bus.PostMessage(msg::scr::MouseWheel, "UP"); break;
    case MOUSE_WHEEL_DOWN: bus.PostMessage(msg::scr::MouseWheel, "DOWN"); break;
    case MOUSE_WHEEL_NONE: break;
  }
  PostMouseButtonEvents(*mouse, kMouseButtonLeft, "LEFT");
  PostMouseButtonEvents(*mouse, kMouseButtonRight, "RIGHT");
  PostMouseButtonEvents(*mouse, kMouseButtonMiddle, "MIDDLE");
}
