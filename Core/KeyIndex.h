// A database node's index from key id to the position of its key: an open-addressed table, made
// only once a node holds more keys than a scan of its key list finds as quickly.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

class KeyIndex {
 public:
  // What Find returns for an id the index does not hold.
  static constexpr std::uint32_t NONE = ~0u;

  KeyIndex() = default;
  // Most nodes never make their table: no call to free for them.
  ~KeyIndex() {
    if (pSlots_ != nullptr) std::free(pSlots_);
  }
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  // True once the table exists (the first Set or Reserve made it); the other operations need it.
  bool Active() const { return pSlots_ != nullptr; }

  // The position stored for `id`, or NONE.
  std::uint32_t Find(unsigned id) const {
    for (std::uint32_t i = SlotOf(id);; i = (i + 1) & uMask_) {
      const Slot& slot = pSlots_[i];
      if (slot.uPosition_ == NONE) return NONE;
      if (slot.uId_ == id) return slot.uPosition_;
    }
  }

  // Stores `position` for `id` and returns the position it replaces, or NONE when `id` is new.
  std::uint32_t Set(unsigned id, std::uint32_t position) {
    if ((uCount_ + 1) * 4 > (uMask_ + 1) * 3) Grow();
    for (std::uint32_t i = SlotOf(id);; i = (i + 1) & uMask_) {
      Slot& slot = pSlots_[i];
      if (slot.uPosition_ == NONE) {
        slot = Slot{id, position};
        ++uCount_;
        return NONE;
      }
      if (slot.uId_ == id) {
        const std::uint32_t old = slot.uPosition_;
        slot.uPosition_ = position;
        return old;
      }
    }
  }

  // Removes `id` and returns its position, or NONE when it is not held.
  std::uint32_t Erase(unsigned id) {
    // A free slot's id may never have been written: its position is read first, as Find does.
    std::uint32_t i = SlotOf(id);
    while (pSlots_[i].uPosition_ != NONE && pSlots_[i].uId_ != id) i = (i + 1) & uMask_;
    if (pSlots_[i].uPosition_ == NONE) return NONE;
    const std::uint32_t position = pSlots_[i].uPosition_;
    // Linear probing without markers: later slots of the same run move back into the gap when
    // their home lies at or before it, so every remaining id is still found from its home.
    for (std::uint32_t gap = i, next = (i + 1) & uMask_;; next = (next + 1) & uMask_) {
      if (pSlots_[next].uPosition_ == NONE) {
        pSlots_[gap].uPosition_ = NONE;
        break;
      }
      const std::uint32_t home = SlotOf(pSlots_[next].uId_);
      if (((next - home) & uMask_) >= ((next - gap) & uMask_)) {
        pSlots_[gap] = pSlots_[next];
        gap = next;
      }
    }
    --uCount_;
    return position;
  }

  // Forgets every id and the table.
  void Clear() {
    if (pSlots_ != nullptr) std::free(pSlots_);
    pSlots_ = nullptr;
    uMask_ = 0;
    uCount_ = 0;
  }

  // Makes room for `count` ids without growing again.
  void Reserve(std::uint32_t count) {
    while (count * 4 > (uMask_ + 1) * 3) Grow();
  }

  std::uint32_t Size() const { return uCount_; }

 private:
  struct Slot {
    unsigned uId_;
    std::uint32_t uPosition_;  // NONE marks a free slot
  };
  static constexpr std::uint32_t FIRST_SLOTS = 32;

  std::uint32_t SlotOf(unsigned id) const {
    // Fibonacci hashing: ids step by 7, and the product's top bits spread them over the table.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & uMask_;
  }

  void Grow() {
    Slot* old = pSlots_;
    const std::uint32_t oldSlots = old == nullptr ? 0 : uMask_ + 1;
    const std::uint32_t slots = old == nullptr ? FIRST_SLOTS : oldSlots * 2;
    auto* grown = static_cast<Slot*>(std::malloc(sizeof(Slot) * slots));
    if (grown == nullptr) throw std::bad_alloc();
    pSlots_ = grown;
    uMask_ = slots - 1;
    for (std::uint32_t i = 0; i < slots; ++i) pSlots_[i].uPosition_ = NONE;
    for (std::uint32_t i = 0; i < oldSlots; ++i) {
      if (old[i].uPosition_ == NONE) continue;
      std::uint32_t j = SlotOf(old[i].uId_);
      while (pSlots_[j].uPosition_ != NONE) j = (j + 1) & uMask_;
      pSlots_[j] = old[i];
    }
    std::free(old);
  }

  Slot* pSlots_ = nullptr;
  std::uint32_t uMask_ = 0;
  std::uint32_t uCount_ = 0;
};
