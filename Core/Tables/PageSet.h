// The set of a pool's page addresses: an integer table, so asking whether an address is one of
// the pool's pages costs the same however many pages the pool has.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/Tables/IntegerTable.h"

class PageSet {
 public:
  // True when `page` was inserted. Never reads the page itself.
  bool Contains(const void* page) const {
    return page != nullptr && cTable_.Find(reinterpret_cast<std::uintptr_t>(page)) != nullptr;
  }

  // Adds a (non-null) page; false when no memory can be had for a larger table.
  bool Insert(const void* page) {
    Slot replaced = Slot::Free();
    return cTable_.Store(Slot{reinterpret_cast<std::uintptr_t>(page)}, replaced);
  }

  // Number of pages held.
  std::size_t Size() const { return cTable_.Size(); }

 private:
  struct Slot {
    std::uintptr_t uPage_;  // 0 marks a free slot
    static Slot Free() { return Slot{0}; }
    bool IsFree() const { return uPage_ == 0; }
    std::uintptr_t Key() const { return uPage_; }
  };
  // Half full at most, 16 slots to start with.
  IntegerTable<Slot, 50, 16> cTable_;
};
