// The name table's additions and growth.
#include "Core/Tables/NameTable.h"

#include <bit>
#include <cassert>

NameTable::NameTable(std::size_t firstSlots) : vecIndex_(firstSlots) { assert(std::has_single_bit(firstSlots)); }

std::uint32_t NameTable::Add(const Place& place, std::string_view name, std::uint64_t hash) {
  assert(place.position == kNone && vecIndex_[place.slot].uPosition_ == kNone);
  const std::uint32_t position = Size();
  vecIndex_[place.slot] = IndexSlot{TagOf(hash), position};
  vecEntries_.push_back(Entry{std::string(name), hash});
  // Keeps the index at most half full so Find always meets a free slot: with 16 slots, the 9th
  // name gives 18 > 16 and the index doubles to 32.
  if (vecEntries_.size() * 2 > vecIndex_.size()) Grow();
  return position;
}

void NameTable::Grow() {
  // Every slot is cleared because a name's slot depends on the mask, which doubling changes; each
  // name is then probed in again from its stored hash.
  vecIndex_.assign(vecIndex_.size() * 2, IndexSlot{});
  for (std::uint32_t position = 0; position < Size(); ++position) {
    const std::uint64_t hash = vecEntries_[position].uHash_;
    std::size_t i = hash & Mask();
    while (vecIndex_[i].uPosition_ != kNone) i = (i + 1) & Mask();
    vecIndex_[i] = IndexSlot{TagOf(hash), position};
  }
}
