// Virtual-key codes, numbered as on Windows: indices into the key-state array and WM_KEYDOWN's wParam.
#pragma once

#include <cstdint>

// Mouse buttons also have key-state bytes (the pump keeps them from button events).
constexpr std::uint8_t VK_LBUTTON = 0x01;
constexpr std::uint8_t VK_RBUTTON = 0x02;
constexpr std::uint8_t VK_MBUTTON = 0x04;
constexpr std::uint8_t VK_XBUTTON1 = 0x05;
constexpr std::uint8_t VK_XBUTTON2 = 0x06;

constexpr std::uint8_t VK_BACK = 0x08;
constexpr std::uint8_t VK_TAB = 0x09;
constexpr std::uint8_t VK_CLEAR = 0x0C;
constexpr std::uint8_t VK_RETURN = 0x0D;   // both Enter keys
constexpr std::uint8_t VK_SHIFT = 0x10;    // either Shift
constexpr std::uint8_t VK_CONTROL = 0x11;  // either Ctrl
constexpr std::uint8_t VK_MENU = 0x12;     // either Alt
constexpr std::uint8_t VK_PAUSE = 0x13;
constexpr std::uint8_t VK_CAPITAL = 0x14;
constexpr std::uint8_t VK_ESCAPE = 0x1B;
constexpr std::uint8_t VK_SPACE = 0x20;
constexpr std::uint8_t VK_PRIOR = 0x21;  // Page Up
constexpr std::uint8_t VK_NEXT = 0x22;   // Page Down
constexpr std::uint8_t VK_END = 0x23;
constexpr std::uint8_t VK_HOME = 0x24;
constexpr std::uint8_t VK_LEFT = 0x25;
constexpr std::uint8_t VK_UP = 0x26;
constexpr std::uint8_t VK_RIGHT = 0x27;
constexpr std::uint8_t VK_DOWN = 0x28;
constexpr std::uint8_t VK_SNAPSHOT = 0x2C;
constexpr std::uint8_t VK_INSERT = 0x2D;
constexpr std::uint8_t VK_DELETE = 0x2E;

// Digits '0'..'9' are 0x30..0x39 and letters 'A'..'Z' are 0x41..0x5A: the character codes themselves.
constexpr std::uint8_t VK_0 = 0x30;
constexpr std::uint8_t VK_A = 0x41;

constexpr std::uint8_t VK_LWIN = 0x5B;
constexpr std::uint8_t VK_RWIN = 0x5C;
constexpr std::uint8_t VK_APPS = 0x5D;

// Keypad: digits 0x60..0x69, then the operators.
constexpr std::uint8_t VK_NUMPAD0 = 0x60;
constexpr std::uint8_t VK_MULTIPLY = 0x6A;
constexpr std::uint8_t VK_ADD = 0x6B;
constexpr std::uint8_t VK_SEPARATOR = 0x6C;
constexpr std::uint8_t VK_SUBTRACT = 0x6D;
constexpr std::uint8_t VK_DECIMAL = 0x6E;
constexpr std::uint8_t VK_DIVIDE = 0x6F;

// Function keys F1..F24 are 0x70..0x87.
constexpr std::uint8_t VK_F1 = 0x70;
constexpr std::uint8_t VK_F12 = 0x7B;
constexpr std::uint8_t VK_F24 = 0x87;

constexpr std::uint8_t VK_NUMLOCK = 0x90;
constexpr std::uint8_t VK_SCROLL = 0x91;

// Left and right modifiers; the generic codes above are down while either side is.
constexpr std::uint8_t VK_LSHIFT = 0xA0;
constexpr std::uint8_t VK_RSHIFT = 0xA1;
constexpr std::uint8_t VK_LCONTROL = 0xA2;
constexpr std::uint8_t VK_RCONTROL = 0xA3;
constexpr std::uint8_t VK_LMENU = 0xA4;
constexpr std::uint8_t VK_RMENU = 0xA5;

// Punctuation, by the key's place on a US layout.
constexpr std::uint8_t VK_OEM_1 = 0xBA;       // ;:
constexpr std::uint8_t VK_OEM_PLUS = 0xBB;    // =+
constexpr std::uint8_t VK_OEM_COMMA = 0xBC;   // ,<
constexpr std::uint8_t VK_OEM_MINUS = 0xBD;   // -_
constexpr std::uint8_t VK_OEM_PERIOD = 0xBE;  // .>
constexpr std::uint8_t VK_OEM_2 = 0xBF;       // /?
constexpr std::uint8_t VK_OEM_3 = 0xC0;       // `~
constexpr std::uint8_t VK_OEM_4 = 0xDB;       // [{
constexpr std::uint8_t VK_OEM_5 = 0xDC;       // \|
constexpr std::uint8_t VK_OEM_6 = 0xDD;       // ]}
constexpr std::uint8_t VK_OEM_7 = 0xDE;       // '"
constexpr std::uint8_t VK_OEM_102 = 0xE2;     // the extra key beside left Shift on ISO keyboards
