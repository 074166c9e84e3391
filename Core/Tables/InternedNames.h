// Names numbered in the interning sequence (7, 14, 21, ... modulo the table size): the table behind HashValue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Tables/NameTable.h"

// The k-th name interned gets the id 7k modulo `modulus`, so the ids stay distinct until the
// sequence comes round to the first id again: modulus - 1 names fit (the modulus must not be a
// multiple of 7, or the sequence would come round sooner). Since the id follows from the order
// alone, the name of an id is found from the sequence itself, without a table of ids. Every call
// takes the name's hash, HashShortString(name).
class InternedNames {
 public:
  // The id of no name: what Find answers for a name never interned (no key is ever stored under it).
  static constexpr unsigned kNoId = 0;

  // An empty table of ids modulo `modulus` (above 7, not a multiple of 7).
  explicit InternedNames(unsigned modulus);

  // The id of `name`, interning it on first sight. Interning one name more than the table holds
  // reports "Collision in HashValue function \n Increase MAX_STRING_NUM" with the name and the
  // count; the name is not kept, and kNoId is returned should a test's handler return.
  unsigned Intern(std::string_view name, std::uint64_t hash) {
    const NameTable::Place place = Locate(name, hash);
    return place.position != NameTable::kNone ? vecIds_[place.position] : Add(place, name, hash);
  }

  // The id of `name` when it was interned, kNoId when not; keeps nothing, so a look-up of a name
  // that no key holds costs no memory.
  unsigned Find(std::string_view name, std::uint64_t hash) {
    const NameTable::Place place = Locate(name, hash);
    return place.position != NameTable::kNone ? vecIds_[place.position] : kNoId;
  }

  // The name interned under `id`; empty when none is. The reference lasts until the next name
  // is interned.
  const std::string& NameOf(unsigned id) const;

  // Names interned so far.
  std::uint32_t Count() const { return cNames_.Size(); }

 private:
  // Where `name` is, or would go. A file read again names its objects in the order they were
  // interned, so the name after the one found last is tried first: those look-ups read the names
  // in order, which the processor fetches ahead, and skip the index.
  NameTable::Place Locate(std::string_view name, std::uint64_t hash) {
    const std::uint32_t next = uLastFound_ + 1;  // 0 before any name was found
    NameTable::Place place{next, 0};
    if (next >= cNames_.Size() || !cNames_.Holds(next, name, hash)) place = cNames_.Find(name, hash);
    if (place.position != NameTable::kNone) uLastFound_ = place.position;
    return place;
  }
  // Interns `name`, which Locate reported missing at `place`; out of line, as new names are rare.
  unsigned Add(const NameTable::Place& place, std::string_view name, std::uint64_t hash);

  NameTable cNames_{1024};
  std::vector<unsigned> vecIds_;                 // by position in cNames_: 7 (position + 1) mod modulus
  std::uint32_t uLastFound_ = NameTable::kNone;  // the position found or added last
  unsigned uModulus_;
  unsigned uNextId_ = 7;
  std::uint64_t uInverseOfSeven_;  // 7 x this = 1 modulo uModulus_: turns an id back into its place
};
