// Checking the arguments of listeners that scripts can reach by sending the same message name.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "Core/AbstractPointer.h"

// True when there are at least as many boxes as `types` and each has its type code; otherwise
// prints one line naming `message` and returns false.
inline bool ArgumentsFit(const char* message, AbstractPointerBase** args, unsigned argCount,
                         std::initializer_list<unsigned> types) {
  bool fit = argCount >= types.size();
  unsigned i = 0;
  for (unsigned type : types) {
    if (!fit) break;
    fit = args[i] != nullptr && args[i]->GetType() == type && args[i]->GetValue() != nullptr;
    ++i;
  }
  if (!fit) std::printf("\"%s\" ignored: its arguments do not fit\n", message);
  return fit;
}

// The string in box `i` (checked by ArgumentsFit first).
inline const std::string& StringArgument(AbstractPointerBase** args, unsigned i) {
  return *static_cast<std::string*>(args[i]->GetValue());
}
