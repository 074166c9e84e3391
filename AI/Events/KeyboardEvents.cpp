// The keyboard's script events: cheats, held and pressed keys, and the keys that drive the menus.
#include <cstdint>
#include <iterator>

#include "AI/Events/InputEvents.h"
#include "AI/Menu/MenuControls.h"
#include "AI/ScriptEventMessages.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Input/DeviceMessages.h"

namespace {

// Virtual-key codes of the keys read here.
constexpr std::uint8_t kKeyReturn = 0x0D;
constexpr std::uint8_t kKeyControl = 0x11;  // either Ctrl
constexpr std::uint8_t kKeyEscape = 0x1B;
constexpr std::uint8_t kKeyUp = 0x26;
constexpr std::uint8_t kKeyDown = 0x28;
constexpr std::uint8_t kKey3 = 0x33;
constexpr std::uint8_t kKeyC = 0x43;
constexpr std::uint8_t kKeyLeftControl = 0xA2;

struct NamedKey {
  std::uint8_t key;
  const char* name;
};

// Ctrl with one of these letters held: the word goes out as a cheat.
constexpr NamedKey kCheats[] = {{0x45, "EndRound"}, {0x53, "StartEarly"}, {0x4E, "NextLevel"}, {0x42, "PreviousLevel"}};

// clang-format off
// The keys scripts hear about, in the order of their held events. Their pressed events go out in
// the same order but for G before Z. W, A, S, D and F come last: with Q, E and G they are the keys
// of a second player sharing the keyboard.
constexpr NamedKey kHeldOrder[] = {{0x1B, "Escape"}, {0x0D, "Return"}, {0x20, "Space"}, {0x51, "Q"}, {0x45, "E"},
                                   {0x26, "Up"},     {0x28, "Down"},   {0x25, "Left"},  {0x27, "Right"},
                                   {0x5A, "Z"},      {0x47, "G"},      {0x58, "X"},     {0x57, "W"}, {0x41, "A"},
                                   {0x53, "S"},      {0x44, "D"},      {0x46, "F"}};
constexpr NamedKey kPressedOrder[] = {{0x1B, "Escape"}, {0x0D, "Return"}, {0x20, "Space"}, {0x51, "Q"}, {0x45, "E"},
                                      {0x26, "Up"},     {0x28, "Down"},   {0x25, "Left"},  {0x27, "Right"},
                                      {0x47, "G"},      {0x5A, "Z"},      {0x58, "X"},     {0x57, "W"}, {0x41, "A"},
                                      {0x53, "S"},      {0x44, "D"},      {0x46, "F"}};
// clang-format on
static_assert(std::size(kHeldOrder) == std::size(kPressedOrder), "every key has both events");

template <std::size_t N>
void PostKeyEvents(const MessageOf<msg::scr::KeyboardPressed>& event, const NamedKey (&keys)[N],
                   bool (Keyboard::*test)(std::uint8_t) const, const Keyboard& keyboard) {
  for (const NamedKey& key : keys) {
    if ((keyboard.*test)(key.key)) Messages().PostMessage(event, key.name);
  }
}

// Up, Down and Return move and choose in any state; Escape and C go back only from an open menu.
void CallMenuKeys(const Keyboard& keyboard) {
  MenuControls* menus = GetMenuControls();
  if (menus == nullptr) return;
  if (keyboard.IsKeyTriggered(kKeyUp)) menus->MenuPrevious();
  if (keyboard.IsKeyTriggered(kKeyDown)) menus->MenuNext();
  if (keyboard.IsKeyTriggered(kKeyReturn)) menus->MenuSelect();
  if (keyboard.IsKeyTriggered(kKeyEscape) && IsMenuOpen()) menus->MenuBack();
  if (keyboard.IsKeyTriggered(kKeyC) && IsMenuOpen()) menus->MenuBack();
}

}  // namespace

void OnKeyboard(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned) {
  const Keyboard* keyboard = KeyboardFromMessage(args, argCount, msg::Keyboard, "Scripting");
  if (keyboard == nullptr) return;
  // Held, not pressed: a cheat repeats every frame the keys stay down.
  if (keyboard->IsKeyDown(kKeyControl)) {
    for (const NamedKey& cheat : kCheats) {
      if (keyboard->IsKeyDown(cheat.key)) Messages().PostMessage(msg::scr::Cheat, cheat.name);
    }
  }
  PostKeyEvents(msg::scr::KeyboardPressed, kHeldOrder, &Keyboard::IsKeyDown, *keyboard);
  // Only the left Ctrl: the right one with 3 does nothing.
  if (keyboard->IsKeyDown(kKeyLeftControl) && keyboard->IsKeyTriggered(kKey3)) {
    if (MenuControls* menus = GetMenuControls()) menus->GotoMenu("MainMenu");
  }
  PostKeyEvents(msg::scr::KeyboardTriggered, kPressedOrder, &Keyboard::IsKeyTriggered, *keyboard);
  CallMenuKeys(*keyboard);
}
