// Reading the device record out of a "Keyboard", "Mouse" or "XboxController" message.
#pragma once

#include "Core/AbstractPointer.h"
#include "Input/Keyboard.h"
#include "Input/Mouse.h"
#include "Input/XboxControllerHub.h"

// For the listeners of the device messages: the record carried as the message's one argument.
// Null, with one printed line naming `message`, when the message carries anything else (a
// script can send these names with numbers or strings). The record belongs to the message:
// copy what must outlive the call.
const Keyboard* KeyboardFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message = "Keyboard");
const Mouse* MouseFromMessage(AbstractPointerBase** args, unsigned argCount, const char* message = "Mouse");
const XboxControllerHub* PadsFromMessage(AbstractPointerBase** args, unsigned argCount,
                                         const char* message = "XboxController");
