// A reader's memory of the key names it met last, so a name repeated in every object of a file
// is not looked up in the process-wide name table (a cache miss) each time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Core/HashValue.h"
#include "Core/ShortStringHash.h"

class KeyNameCache {
 public:
  // The key id of `name`: HashValue(name), which interns a name met for the first time.
  unsigned Lookup(const std::string& name) {
    const std::uint64_t hash = HashShortString(name);
    Slot& slot = aSlots_[hash & (SLOTS - 1)];
    if (slot.uId_ != 0 && slot.uHash_ == hash && EqualShortStrings(slot.sName_, name)) return slot.uId_;
    const unsigned id = HashValue(name);
    // Id 0 is handed out anew every time its name is asked for, so it is never remembered.
    if (id != 0) {
      slot.uHash_ = hash;
      slot.uId_ = id;
      slot.sName_ = name;
    }
    return id;
  }

 private:
  static constexpr std::size_t SLOTS = 64;  // a power of two: slots are picked by the hash's low bits
  struct Slot {
    std::uint64_t uHash_ = 0;
    unsigned uId_ = 0;  // 0: empty
    std::string sName_;
  };
  std::array<Slot, SLOTS> aSlots_;
};
