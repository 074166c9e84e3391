// The interning sequence: new names, the full table's check, and ids turned back into names.
#include "Core/Tables/InternedNames.h"

#include <cassert>

#include "Core/Assert.h"

InternedNames::InternedNames(unsigned modulus) : uModulus_(modulus) {
  assert(modulus > 7 && modulus % 7 != 0);
  // 7 x (x m + 1) / 7 = x m + 1, which is 1 modulo m; one of x = 1..6 makes x m + 1 a multiple of 7.
  std::uint64_t x = 1;
  while ((x * modulus + 1) % 7 != 0) ++x;
  uInverseOfSeven_ = (x * modulus + 1) / 7;
}

unsigned InternedNames::Add(const NameTable::Place& place, std::string_view name, std::uint64_t hash) {
  // The next name would take id 0 and leave the sequence on the first id again: the table is full.
  if (Count() + 1 >= uModulus_) {
    const std::string details = "Collision in HashValue function \n Increase MAX_STRING_NUM (\"" + std::string(name) +
                                "\" would be name " + std::to_string(Count() + 1) + "; " + std::to_string(Count()) +
                                " names are interned, as many as the table holds)";
    HP_FAIL_IF_TEXT(true, "cReverseLookupTable_[nextOpenHash] != \"\"", details.c_str());
    return kNoId;
  }
  const unsigned id = uNextId_;
  uLastFound_ = cNames_.Add(place, name, hash);
  vecIds_.push_back(id);
  uNextId_ = static_cast<unsigned>((std::uint64_t{uNextId_} + 7) % uModulus_);
  return id;
}

const std::string& InternedNames::NameOf(unsigned id) const {
  static const std::string none;
  if (id == kNoId || id >= uModulus_) return none;
  // The k-th name has id 7k mod m, so k = id / 7 mod m, and its place is k - 1.
  const std::uint64_t k = std::uint64_t{id} * uInverseOfSeven_ % uModulus_;
  return k <= Count() ? cNames_.NameAt(static_cast<std::uint32_t>(k - 1)) : none;
}
