// Interning tables: name -> id and id -> name, process-wide and never emptied.
#include "Core/HashValue.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Core/Assert.h"
#include "Core/Tables/NameTable.h"
#include "Core/Tables/ShortStringHash.h"

namespace {

// name -> id: every key look-up by name passes through here. A file read again names its objects
// in the order they were interned, so the name after the one found last is tried first: those
// look-ups read the names in order, which the processor fetches ahead, and skip the index.
struct InternTables {
  NameTable cNames_{1024};
  std::vector<unsigned> vecIds_;                 // by position in cNames_
  std::uint32_t uLastFound_ = NameTable::kNone;  // the position found or added last
  std::unordered_map<unsigned, std::string> cReverseLookupTable_{MAX_STRING_NUM};
  unsigned nextOpenHash = 7;
};

InternTables& Tables() {
  static InternTables tables;
  return tables;
}

}  // namespace

unsigned HashValue(const std::string& name) { return InternName(name, HashShortString(name)); }

unsigned InternName(std::string_view name, std::uint64_t hash) {
  InternTables& t = Tables();
  const std::uint32_t next = t.uLastFound_ + 1;  // 0 before any name was found
  NameTable::Place place{next, 0};
  if (next >= t.cNames_.Size() || !t.cNames_.Holds(next, name, hash)) place = t.cNames_.Find(name, hash);
  if (place.position != NameTable::kNone) {
    t.uLastFound_ = place.position;
    // An id of 0 (the name interned when the table wrapped) counts as not interned yet.
    const unsigned found = t.vecIds_[place.position];
    if (found != 0) return found;
  }

  const unsigned id = t.nextOpenHash;
  if (place.position == NameTable::kNone) {
    t.uLastFound_ = t.cNames_.Add(place, name, hash);
    t.vecIds_.push_back(id);
  } else {
    t.vecIds_[place.position] = id;
  }
  t.cReverseLookupTable_[id] = std::string(name);
  t.nextOpenHash = (t.nextOpenHash + 7) % MAX_STRING_NUM;
  HP_FAIL_IF_TEXT(t.cReverseLookupTable_.count(t.nextOpenHash) != 0, "cReverseLookupTable_[nextOpenHash] != \"\"",
                  "Collision in HashValue function \n Increase MAX_STRING_NUM");
  return id;
}

const std::string& ReverseHashValue(unsigned id) {
  static const std::string empty;
  const InternTables& t = Tables();
  auto found = t.cReverseLookupTable_.find(id);
  return found == t.cReverseLookupTable_.end() ? empty : found->second;
}
