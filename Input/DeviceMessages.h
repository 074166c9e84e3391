// Reading the device record out of a "Keyboard", "Mouse" or "XboxController" message.
#pragma once

#include "Core/AbstractPointer.h"
#include "Input/InputMessages.h"
#include "Input/Keyboard.h"
#include "Input/Mouse.h"
#include "Input/XboxControllerHub.h"

// For the listeners of the device messages: the record carried as the message's first argument.
// Null, with the argument check's one line naming `message` after the listening `system`, when the
// message carries anything else (a script can send these names with numbers or strings). The
// record belongs to the message: copy what must outlive the call.
const Keyboard* KeyboardFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message = msg::Keyboard,
                                    const char* system = "Input");
const Mouse* MouseFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message = msg::Mouse,
                              const char* system = "Input");
const XboxControllerHub* PadsFromMessage(AbstractPointerBase** args, unsigned argCount,
                                         const char* message = msg::XboxController, const char* system = "Input");
