// A reader's memory of the key names it met last, so a name repeated in every object of a file
// is not looked up in the process-wide name table (a cache miss) each time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/HashValue.h"
#include "Core/Tables/HashMix.h"
#include "Core/Tables/NameWords.h"
#include "Core/Tables/ShortStringHash.h"

class KeyNameCache {
 public:
  // The key id of `name`: HashValue(name), which interns a name met for the first time.
  unsigned Lookup(std::string_view name) {
    const Words words = WordsOf(name);
    // The objects of a file name their keys in the same order, so the slot that followed the
    // last one found, the time before, is tried first: it is known before the name is, which
    // takes the name's hash off the way to the slot.
    const std::size_t guess = aSlots_[uLast_].uNext_;
    if (Holds(aSlots_[guess], words, name)) return Found(guess);
    const std::size_t index = SlotOf(words, name.size());
    if (Holds(aSlots_[index], words, name)) {
      aSlots_[uLast_].uNext_ = static_cast<std::uint8_t>(index);
      return Found(index);
    }
    return Remember(aSlots_[index], words, name);
  }

 private:
  static constexpr unsigned kSlotBits = 6;  // 64 slots
  // A name's first and last (up to) eight bytes, read as two overlapping words without going
  // past either end: together they hold the whole of any name of up to sixteen bytes.
  struct Words {
    std::uint64_t uHead_ = 0;
    std::uint64_t uTail_ = 0;
  };
  static Words WordsOf(std::string_view name) {
    const char* p = name.data();
    const std::size_t n = name.size();
    if (n >= 8) return Words{LoadNameWord<std::uint64_t>(p), LoadNameWord<std::uint64_t>(p + n - 8)};
    if (n >= 4) return Words{LoadNameWord<std::uint32_t>(p), LoadNameWord<std::uint32_t>(p + n - 4)};
    return Words{LoadNameTail(p, n), 0};
  }

  // Only the slot is picked by this mix; the name itself is compared in full. Both words go
  // through one wide multiply, whose folded halves depend on every bit of each, so names that
  // differ in one letter anywhere ("PositionX", "PositionY") land in different slots.
  static std::size_t SlotOf(const Words& words, std::size_t size) {
    const unsigned __int128 product = static_cast<unsigned __int128>(words.uHead_ ^ kFibonacciMultiplier) *
                                      (words.uTail_ ^ size ^ 0xC2B2AE3D27D4EB4Full);
    const std::uint64_t folded = static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    return static_cast<std::size_t>(FibonacciMix(folded) >> (64 - kSlotBits));
  }

  struct Slot;
  // True when `slot` keeps `name` (whose words are `words`).
  static bool Holds(const Slot& slot, const Words& words, std::string_view name);
  // The id kept at `index`, which becomes the slot found last.
  unsigned Found(std::size_t index) {
    Slot& slot = aSlots_[index];
    slot.bHit_ = true;
    uLast_ = index;
    return slot.uId_;
  }
  // The miss: interns `name` and keeps it in `slot`, unless the name there was met again since
  // it was kept. Most names of a file recur (the keys of every object), some are met once (each
  // object's own name): a name met once may take a slot from a recurring one only after a second
  // miss there, by when the recurring name has come round again if it is still in use. Out of
  // line, so the hit above stays small enough to sit inside the reader's loop.
  [[gnu::noinline]] static unsigned Remember(Slot& slot, const Words& words, std::string_view name) {
    const unsigned id = InternName(name, HashShortString(name));
    if (slot.bHit_) {
      slot.bHit_ = false;
      return id;
    }
    // Id 0 answers a name the full table refused: never remembered.
    if (id != 0) {
      slot.uId_ = id;
      slot.uSize_ = name.size();
      slot.cWords_ = words;
      // The two words are the whole of a name of up to sixteen bytes: only a longer one is kept.
      if (name.size() > 16) slot.sName_.assign(name);
    }
    return id;
  }

  struct Slot {
    Words cWords_;
    std::size_t uSize_ = 0;
    unsigned uId_ = 0;        // 0: empty
    bool bHit_ = false;       // the name was met again since it was kept
    std::uint8_t uNext_ = 0;  // the slot found after this one, the last time it was found
    static_assert(kSlotBits <= 8, "a slot's successor is kept in one byte");
    std::string sName_;  // compared only for names longer than the two words cover
  };
  std::array<Slot, std::size_t{1} << kSlotBits> aSlots_;
  std::size_t uLast_ = 0;  // the slot found last
};

inline bool KeyNameCache::Holds(const Slot& slot, const Words& words, std::string_view name) {
  return slot.uId_ != 0 && slot.uSize_ == name.size() && slot.cWords_.uHead_ == words.uHead_ &&
         slot.cWords_.uTail_ == words.uTail_ && (name.size() <= 16 || EqualShortStrings(slot.sName_, name));
}
