// The set of a pool's page addresses: an open-addressed table, so asking whether an address is one
// of the pool's pages costs the same however many pages the pool has.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

class PageSet {
 public:
  PageSet() = default;
  ~PageSet() { std::free(pSlots_); }
  PageSet(const PageSet&) = delete;
  PageSet& operator=(const PageSet&) = delete;

  // True when `page` was inserted. Never reads the page itself.
  bool Contains(const void* page) const {
    if (pSlots_ == nullptr || page == nullptr) return false;
    const std::uintptr_t key = reinterpret_cast<std::uintptr_t>(page);
    for (std::size_t i = SlotOf(key);; i = (i + 1) & uMask_) {
      if (pSlots_[i] == key) return true;
      if (pSlots_[i] == 0) return false;
    }
  }

  // Adds a (non-null) page; false when no memory can be had for a larger table.
  bool Insert(const void* page) {
    if ((uCount_ + 1) * 2 > uCapacity_ && !Rehash(uCapacity_ == 0 ? 16 : uCapacity_ * 2)) return false;
    Place(reinterpret_cast<std::uintptr_t>(page));
    ++uCount_;
    return true;
  }

  std::size_t Size() const { return uCount_; }

 private:
  std::size_t SlotOf(std::uintptr_t key) const {
    // Fibonacci hashing: the top bits of the product depend on every bit of the address, so
    // page addresses (whose low bits are all zero) still spread over the table.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> uHashShift_);
  }
  void Place(std::uintptr_t key) {
    std::size_t i = SlotOf(key);
    while (pSlots_[i] != 0) i = (i + 1) & uMask_;
    pSlots_[i] = key;
  }
  bool Rehash(std::size_t capacity) {
    auto* slots = static_cast<std::uintptr_t*>(std::calloc(capacity, sizeof(std::uintptr_t)));
    if (slots == nullptr) return false;
    std::uintptr_t* old = pSlots_;
    const std::size_t oldCapacity = uCapacity_;
    pSlots_ = slots;
    uCapacity_ = capacity;
    uMask_ = capacity - 1;
    uHashShift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
    for (std::size_t i = 0; i < oldCapacity; ++i) {
      if (old[i] != 0) Place(old[i]);
    }
    std::free(old);
    return true;
  }

  std::uintptr_t* pSlots_ = nullptr;
  std::size_t uCapacity_ = 0;
  std::size_t uMask_ = 0;
  std::size_t uCount_ = 0;
  unsigned uHashShift_ = 64;
};
