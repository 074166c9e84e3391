// Test support: SDL virtual game controllers that stand in for real pads, with a rumble log.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pad_test {

// One virtual game controller: attached on construction, detached on destruction (or earlier).
// Its controls are set through SDL's virtual-joystick calls; every rumble SDL sends it is logged.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = this;
    desc.Rumble = &VirtualPad::OnRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    if (device < 0) return;
    joystick_ = SDL_JoystickOpen(device);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    // Triggers rest at the bottom of their range.
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  }
  ~VirtualPad() { Detach(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Unplugs the pad.
  void Detach() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      if (SDL_JoystickGetDeviceInstanceID(device) == instance) {
        EXPECT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
        return;
      }
    }
  }

  void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, axis, value), 0) << SDL_GetError();
  }
  void SetButton(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0), 0) << SDL_GetError();
  }
  // A trigger given in the controller's 0..32767 range (SDL maps the virtual full range onto it).
  void SetTrigger(SDL_GameControllerAxis axis, int travel) { SetAxis(axis, static_cast<Sint16>(travel * 2 - 32767)); }

  // Rumble calls received: (low-frequency, high-frequency) speeds, in order.
  const std::vector<std::pair<Uint16, Uint16>>& Rumbles() const { return rumbles_; }

 private:
  static int SDLCALL OnRumble(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualPad*>(self)->rumbles_.emplace_back(low, high);
    return 0;
  }

  SDL_Joystick* joystick_ = nullptr;
  std::vector<std::pair<Uint16, Uint16>> rumbles_;
};

}  // namespace pad_test
