// A database node's index from key id to the position of its key: an integer table, made only
// once a node holds more keys than a scan of its key list finds as quickly.
#pragma once

#include <cstdint>
#include <new>

#include "Core/Tables/IntegerTable.h"

class KeyIndex {
 public:
  // What the look-ups return for an id the index does not hold.
  static constexpr std::uint32_t kNone = ~0u;

  // True once the table exists (the first Set or Reserve made it); Find needs it.
  bool Active() const { return cTable_.Active(); }

  // The position stored for `id`, or kNone.
  std::uint32_t Find(unsigned id) const {
    const Slot* slot = cTable_.Find(id);
    return slot == nullptr ? kNone : slot->uPosition_;
  }

  // Stores `position` for `id` and returns the position it replaces, or kNone when `id` is new.
  // Throws std::bad_alloc when no memory can be had for a larger table.
  std::uint32_t Set(unsigned id, std::uint32_t position) {
    Slot replaced = Slot::Free();
    if (!cTable_.Store(Slot{id, position}, replaced)) throw std::bad_alloc();
    return replaced.uPosition_;
  }

  // Removes `id` and returns its position, or kNone when it is not held.
  std::uint32_t Erase(unsigned id) {
    Slot removed = Slot::Free();
    return cTable_.Erase(id, removed) ? removed.uPosition_ : kNone;
  }

  // Forgets every id and the table.
  void Clear() { cTable_.Clear(); }

  // Makes room for `count` ids without growing again. Throws std::bad_alloc when no memory can
  // be had.
  void Reserve(std::uint32_t count) {
    if (!cTable_.Reserve(count)) throw std::bad_alloc();
  }

  // Number of ids held.
  std::uint32_t Size() const { return static_cast<std::uint32_t>(cTable_.Size()); }

 private:
  struct Slot {
    unsigned uId_;
    std::uint32_t uPosition_;  // kNone marks a free slot
    static Slot Free() { return Slot{0, kNone}; }
    bool IsFree() const { return uPosition_ == kNone; }
    unsigned Key() const { return uId_; }
  };
  // Three quarters full at most; 32 slots to start with, as a node makes its table only once it
  // holds more keys than a scan serves.
  IntegerTable<Slot, 75, 32> cTable_;
  static_assert(sizeof(cTable_) <= 16, "every database node holds an index, most never make its table");
};
