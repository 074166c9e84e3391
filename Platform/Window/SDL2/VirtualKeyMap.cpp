// SDL keys to Windows virtual-key codes.
#include "Platform/Window/SDL2/VirtualKeyMap.h"

#include "Platform/Window/VirtualKeys.h"

namespace {

// One row of kNamedKeys: an SDL keycode and the virtual key it stands for.
struct KeyPair {
  SDL_Keycode sdl;
  std::uint8_t vk;
};

// clang-format off
// Named keys whose SDL keycode does not depend on the layout.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},       {SDLK_TAB, VK_TAB},           {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},        {SDLK_RETURN2, VK_RETURN},    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_PAUSE, VK_PAUSE},          {SDLK_CAPSLOCK, VK_CAPITAL},  {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},          {SDLK_PAGEUP, VK_PRIOR},      {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},              {SDLK_HOME, VK_HOME},         {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},                {SDLK_RIGHT, VK_RIGHT},       {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_INSERT, VK_INSERT},     {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},            {SDLK_RGUI, VK_RWIN},         {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},       {SDLK_KP_COMMA, VK_SEPARATOR},
    {SDLK_KP_MINUS, VK_SUBTRACT},    {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_DECIMAL, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},     {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_LSHIFT, VK_LSHIFT},        {SDLK_RSHIFT, VK_RSHIFT},     {SDLK_LCTRL, VK_LCONTROL},
    {SDLK_RCTRL, VK_RCONTROL},       {SDLK_LALT, VK_LMENU},        {SDLK_RALT, VK_RMENU},
    {SDLK_SEMICOLON, VK_OEM_1},      {SDLK_EQUALS, VK_OEM_PLUS},   {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},      {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},      {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},   {SDLK_QUOTE, VK_OEM_7},       {SDLK_LESS, VK_OEM_102},
};
// clang-format on

std::uint8_t FromKeycode(SDL_Keycode sym) {
  // Letters: SDL gives lowercase character codes and VK_A is uppercase, so only the offset carries
  // over. 'q' gives VK_A + 16 = 0x51.
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<std::uint8_t>(VK_A + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<std::uint8_t>(VK_0 + (sym - SDLK_0));
  // Keypad 1..9 form one range starting at VK_NUMPAD0 + 1, and KP_0 is tested on its own.
  // SDLK_KP_5 gives 0x60 + 1 + 4 = 0x65.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<std::uint8_t>(VK_NUMPAD0 + 1 + (sym - SDLK_KP_1));
  if (sym == SDLK_KP_0) return VK_NUMPAD0;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<std::uint8_t>(VK_F1 + (sym - SDLK_F1));
  // F13..F24 continue after F12: SDLK_F13 gives VK_F1 + 12 = 0x7C.
  if (sym >= SDLK_F13 && sym <= SDLK_F24) return static_cast<std::uint8_t>(VK_F1 + 12 + (sym - SDLK_F13));
  // Linear search where the first match wins. Several SDL keys share a virtual key (all three
  // Enter keys, both keypad decimals), so the table cannot be read backwards.
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.sdl == sym) return pair.vk;
  }
  // 0 means no virtual key; VirtualKeyFromSdl then tries the scancode.
  return 0;
}

// Physical places: letters and digits on layouts whose keys type no Latin character, and the
// ISO key beside left Shift, whose character differs between layouts.
std::uint8_t FromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<std::uint8_t>(VK_A + (code - SDL_SCANCODE_A));
  // The scancodes run 1..9 and then 0, so 1..9 map from VK_0 + 1 and 0 is tested alone.
  // SDL_SCANCODE_3 gives 0x30 + 1 + 2 = 0x33.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<std::uint8_t>(VK_0 + 1 + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return VK_0;
  if (code == SDL_SCANCODE_NONUSBACKSLASH) return VK_OEM_102;
  return 0;
}

}  // namespace

std::uint8_t VirtualKeyFromSdl(const SDL_Keysym& key) {
  // The keycode wins whenever it maps. Only a key whose keycode gives 0, such as a Cyrillic
  // letter, falls back to its physical place.
  if (std::uint8_t vk = FromKeycode(key.sym)) return vk;
  return FromScancode(key.scancode);
}

// Only the six sided modifiers are switched; any other value, 0 included, passes through
// unchanged.
std::uint8_t MessageVirtualKey(std::uint8_t virtualKey) {
  switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return virtualKey;
  }
}

// Decided by keycode alone, not scancode, so the result follows the layout's meaning of the key.
bool IsExtendedKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RCTRL:
    case SDLK_RALT:
    case SDLK_KP_ENTER:
    case SDLK_KP_DIVIDE:
    case SDLK_INSERT:
    case SDLK_DELETE:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_PRINTSCREEN:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_APPLICATION: return true;
    default: return false;
  }
}
