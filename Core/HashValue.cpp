// Interning tables: name -> id and id -> name, process-wide and never emptied.
#include "Core/HashValue.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Core/Assert.h"
#include "Core/ShortStringHash.h"

namespace {

// name -> id: every key lookup by name passes through here. Names are kept in the order they
// were interned, and found through a small open-addressed index (linear probing, at most half
// full) of a hash tag and a position per slot: the index stays in the cache, and a probe looks at
// an entry only when its tag matches. A file read again names its objects in the order they were
// interned, so the entry after the last one found is tried first: those look-ups read the entries
// in order, which the processor fetches ahead, and skip the index.
class NameTable {
 public:
  static constexpr unsigned NONE = ~0u;

  NameTable() { vecIndex_.resize(INITIAL_SLOTS); }

  // The id stored for `name` (NONE when it has none), and where it is or would go: its entry's
  // position, or for a new name FREE and the index slot that will hold it.
  struct Found {
    std::size_t slot;
    std::uint32_t position;
    unsigned id;
  };
  Found Find(std::string_view name, std::uint64_t hash) {
    const std::uint32_t next = uLastFound_ + 1;  // 0 before any name was found
    if (next < vecEntries_.size() && Matches(vecEntries_[next], name, hash)) return FoundAt(next);
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const IndexSlot& slot = vecIndex_[i];
      if (slot.uPosition_ == FREE) return Found{i, FREE, NONE};
      if (slot.uTag_ == tag && Matches(vecEntries_[slot.uPosition_], name, hash)) return FoundAt(slot.uPosition_);
    }
  }

  // Stores `id` for `name` at `found` (what Find returned for it).
  void Store(const Found& found, std::string_view name, std::uint64_t hash, unsigned id) {
    if (found.position != FREE) {
      vecEntries_[found.position].uId_ = id;
      return;
    }
    uLastFound_ = static_cast<std::uint32_t>(vecEntries_.size());
    vecIndex_[found.slot] = IndexSlot{TagOf(hash), uLastFound_};
    vecEntries_.push_back(Entry{std::string(name), hash, id});
    if (vecEntries_.size() * 2 > vecIndex_.size()) Grow();
  }

 private:
  static constexpr std::size_t INITIAL_SLOTS = 1024;
  static constexpr std::uint32_t FREE = ~0u;
  struct IndexSlot {
    std::uint32_t uTag_ = 0;
    std::uint32_t uPosition_ = FREE;  // in vecEntries_
  };
  struct Entry {
    std::string sName_;
    std::uint64_t uHash_;
    unsigned uId_;
  };

  // The hash's high half: the low bits pick the slot, so the tag tells apart names that share it.
  static std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  static bool Matches(const Entry& entry, std::string_view name, std::uint64_t hash) {
    return entry.uHash_ == hash && EqualShortStrings(entry.sName_, name);
  }
  Found FoundAt(std::uint32_t position) {
    uLastFound_ = position;
    return Found{0, position, vecEntries_[position].uId_};
  }
  std::size_t Mask() const { return vecIndex_.size() - 1; }

  void Grow() {
    vecIndex_.assign(vecIndex_.size() * 2, IndexSlot{});
    for (std::uint32_t position = 0; position < vecEntries_.size(); ++position) {
      const std::uint64_t hash = vecEntries_[position].uHash_;
      std::size_t i = hash & Mask();
      while (vecIndex_[i].uPosition_ != FREE) i = (i + 1) & Mask();
      vecIndex_[i] = IndexSlot{TagOf(hash), position};
    }
  }

  std::vector<IndexSlot> vecIndex_;
  std::vector<Entry> vecEntries_;  // in the order names were interned
  std::uint32_t uLastFound_ = FREE;  // the entry found or stored last
};

struct InternTables {
  NameTable cLookupTable_;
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
  const NameTable::Found found = t.cLookupTable_.Find(name, hash);
  // An id of 0 (the name interned when the table wrapped) counts as not interned yet.
  if (found.id != NameTable::NONE && found.id != 0) return found.id;

  const unsigned id = t.nextOpenHash;
  t.cLookupTable_.Store(found, name, hash, id);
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
