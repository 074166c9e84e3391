// The one argument check of the renderer's message listeners.
#pragma once

#include <initializer_list>
#include <string>

#include "Core/AbstractPointer.h"

namespace D3D10 {

// True when the message carries exactly the boxes `types` names, in order, each holding a
// value. Otherwise prints one line naming the message and returns false: scripts can send any
// message name with numbers and strings, so every listener checks before it reads. Type code 7
// (ARG_OTHER) cannot come from a script, which makes requiring it a cheap guard.
bool ListenerArgumentsFit(const char* message, AbstractPointerBase** args, unsigned argCount,
                          std::initializer_list<unsigned> types);

// The value in box `i`, read as T (after ListenerArgumentsFit accepted the message).
template <class T>
T& ListenerArgument(AbstractPointerBase** args, unsigned i) {
  return *static_cast<T*>(args[i]->GetValue());
}

}  // namespace D3D10
