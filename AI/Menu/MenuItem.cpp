// A menu item's message and its argument.
#include "AI/Menu/MenuItem.h"

#include <utility>

#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"

MenuItem::MenuItem(std::string name, std::string eventMessage)
    : name_(std::move(name)), eventMessage_(std::move(eventMessage)) {}

void MenuItem::SetMessageParam(const char* text) { messageParam_ = text; }

// The stored message name is posted, queued, with messageParam_ boxed as its one argument, so an
// item never given a param posts "EMPTY".
void MenuItem::Fire() const { Messages().PostMessage(eventMessage_, MakeAbstractPointer(messageParam_)); }
