// Names numbered in the order they were first added and found again by name: the one table behind
// the interned key names and the message bus's names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Tables/ShortStringHash.h"

// The names in order, and an open-addressed index over them (linear probing, at most half full)
// of a hash tag and a position per slot: the index is small enough to stay in the cache, and a
// probe reads a name only when its tag matches. Every call takes the name's hash,
// HashShortString(name), so that a caller who has it already does not hash twice.
class NameTable {
 public:
  // The position of a name the table does not hold.
  static constexpr std::uint32_t kNone = ~0u;

  // Where a name is: its position, or kNone and the index slot the name would take.
  struct Place {
    std::uint32_t position;
    std::size_t slot;
  };

  // An empty table whose index starts with `firstSlots` slots (a power of two).
  explicit NameTable(std::size_t firstSlots);

  // Where `name` is, or would go.
  Place Find(std::string_view name, std::uint64_t hash) const {
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const IndexSlot& slot = vecIndex_[i];
      if (slot.uPosition_ == kNone) return Place{kNone, i};
      if (slot.uTag_ == tag && Holds(slot.uPosition_, name, hash)) return Place{slot.uPosition_, i};
    }
  }

  // True when the name at `position` (below Size()) is `name`: lets a caller that can guess where
  // a name is try there before Find.
  bool Holds(std::uint32_t position, std::string_view name, std::uint64_t hash) const {
    const Entry& entry = vecEntries_[position];
    return entry.uHash_ == hash && EqualShortStrings(entry.sName_, name);
  }

  // Adds `name`, which Find reported missing at `place` with no Add since; returns its position
  // (the Size() before the call).
  std::uint32_t Add(const Place& place, std::string_view name, std::uint64_t hash);

  // The position of `name`, added first when it is new.
  std::uint32_t Intern(std::string_view name, std::uint64_t hash) {
    const Place place = Find(name, hash);
    return place.position != kNone ? place.position : Add(place, name, hash);
  }

  // The name at `position` (below Size()); the reference lasts until the next Add.
  const std::string& NameAt(std::uint32_t position) const { return vecEntries_[position].sName_; }

  // Number of names held.
  std::uint32_t Size() const { return static_cast<std::uint32_t>(vecEntries_.size()); }

 private:
  struct IndexSlot {
    std::uint32_t uTag_ = 0;
    std::uint32_t uPosition_ = kNone;  // kNone marks a free slot
  };
  struct Entry {
    std::string sName_;
    std::uint64_t uHash_;
  };

  // The hash's high half: the low bits pick the slot, so the tag tells apart names that share it.
  static std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  std::size_t Mask() const { return vecIndex_.size() - 1; }
  // Doubles the index and places every name again.
  void Grow();

  std::vector<IndexSlot> vecIndex_;
  std::vector<Entry> vecEntries_;  // by position
};
