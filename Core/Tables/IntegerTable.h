// An open-addressed table of integer keys: the one probing scheme behind the database's key index
// and the pools' page set.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Core/Tables/HashMix.h"

// Linear probing over a power-of-two array of slots, each key's first slot picked by Fibonacci
// hashing (bits 32 and up of the mixed key), never more than kMaxFullPercent full. No slot array
// is made before the first Store or Reserve (most database nodes never need one), and none of
// its slots is left unwritten.
//
// A Slot is a small record of a key and whatever the user keeps with it:
//   static Slot Free();   the content of an empty slot
//   bool IsFree() const;  true for that content
//   auto Key() const;     the slot's integer key (unsigned, or an address as std::uintptr_t)
template <class Slot, unsigned kMaxFullPercent, std::size_t kFirstSlots>
class IntegerTable {
 public:
  static_assert(std::has_single_bit(kFirstSlots) && kFirstSlots >= 2, "slot counts are powers of two");

  IntegerTable() = default;
  ~IntegerTable() {
    if (pSlots_ != nullptr) std::free(pSlots_);
  }
  IntegerTable(const IntegerTable&) = delete;
  IntegerTable& operator=(const IntegerTable&) = delete;

  // True once the slot array exists.
  bool Active() const { return pSlots_ != nullptr; }

  // The slot holding `key`, or null (also before the array exists).
  template <class K>
  const Slot* Find(K key) const {
    if (pSlots_ == nullptr) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & uMask_) {
      const Slot& slot = pSlots_[i];
      if (slot.IsFree()) return nullptr;
      if (slot.Key() == key) return &slot;
    }
  }

  // Puts `slot` in the table under its key, replacing the slot that held the key; `replaced`
  // gets what was there (Slot::Free() for a new key). False, with nothing changed, when no
  // memory can be had for a larger array.
  bool Store(const Slot& slot, Slot& replaced) {
    if ((std::size_t{uCount_} + 1) * 100 > (std::size_t{uMask_} + 1) * kMaxFullPercent && !Grow()) return false;
    for (std::size_t i = Home(slot.Key());; i = (i + 1) & uMask_) {
      Slot& held = pSlots_[i];
      if (held.IsFree()) {
        ++uCount_;
        replaced = held;
        held = slot;
        return true;
      }
      if (held.Key() == slot.Key()) {
        replaced = held;
        held = slot;
        return true;
      }
    }
  }

  // Takes `key` out; `removed` gets its slot. False when the key is not held.
  template <class K>
  bool Erase(K key, Slot& removed) {
    const Slot* found = Find(key);
    if (found == nullptr) return false;
    removed = *found;
    // Linear probing without markers: later slots of the same run move back into the gap when
    // their first slot lies at or before it, so every remaining key is still found from there.
    std::size_t gap = static_cast<std::size_t>(found - pSlots_);
    for (std::size_t next = (gap + 1) & uMask_;; next = (next + 1) & uMask_) {
      if (pSlots_[next].IsFree()) break;
      const std::size_t home = Home(pSlots_[next].Key());
      if (((next - home) & uMask_) >= ((next - gap) & uMask_)) {
        pSlots_[gap] = pSlots_[next];
        gap = next;
      }
    }
    pSlots_[gap] = Slot::Free();
    --uCount_;
    return true;
  }

  // Forgets every key and the slot array. Most database nodes never make one: no call to free
  // for them.
  void Clear() {
    if (pSlots_ == nullptr) return;
    std::free(pSlots_);
    pSlots_ = nullptr;
    uMask_ = 0;
    uCount_ = 0;
  }

  // Forgets every key but keeps the slot array: for a table filled again for every frame, which
  // would otherwise make and free its array each time.
  void ForgetKeys() {
    for (std::size_t i = 0; pSlots_ != nullptr && i <= uMask_; ++i) pSlots_[i] = Slot::Free();
    uCount_ = 0;
  }

  // Makes room for `count` keys without growing again; false when no memory can be had.
  bool Reserve(std::size_t count) {
    while (count * 100 > (std::size_t{uMask_} + 1) * kMaxFullPercent) {
      if (!Grow()) return false;
    }
    return true;
  }

  // Number of keys held.
  std::size_t Size() const { return uCount_; }

 private:
  template <class K>
  std::size_t Home(K key) const {
    return static_cast<std::size_t>(FibonacciMix(static_cast<std::uint64_t>(key)) >> 32) & uMask_;
  }

  // Doubles the array (or makes the first), placing every key again.
  bool Grow() {
    const std::size_t oldCapacity = pSlots_ == nullptr ? 0 : std::size_t{uMask_} + 1;
    const std::size_t capacity = oldCapacity == 0 ? kFirstSlots : oldCapacity * 2;
    auto* slots = static_cast<Slot*>(std::malloc(sizeof(Slot) * capacity));
    if (slots == nullptr) return false;
    for (std::size_t i = 0; i < capacity; ++i) slots[i] = Slot::Free();
    Slot* old = pSlots_;
    pSlots_ = slots;
    uMask_ = static_cast<std::uint32_t>(capacity - 1);
    for (std::size_t i = 0; i < oldCapacity; ++i) {
      if (old[i].IsFree()) continue;
      std::size_t j = Home(old[i].Key());
      while (!pSlots_[j].IsFree()) j = (j + 1) & uMask_;
      pSlots_[j] = old[i];
    }
    std::free(old);
    return true;
  }

  // Sixteen bytes in all: the key index sits in every database node.
  Slot* pSlots_ = nullptr;
  std::uint32_t uMask_ = 0;  // slot count minus one; 0 before the array exists
  std::uint32_t uCount_ = 0;
};
