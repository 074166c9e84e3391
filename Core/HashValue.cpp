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

// name -> id: every key lookup by name passes through here, so it is an open-addressed table
// (linear probing, at most half full) that finds a name with one short hash and, normally, one
// comparison, instead of a bucket division and a walk down a node list.
class NameTable {
 public:
  static constexpr unsigned NONE = ~0u;

  NameTable() { vecSlots_.resize(INITIAL_SLOTS); }

  // The id stored for `name` (NONE when it has none), and where it is or would go.
  struct Found {
    std::size_t slot;
    unsigned id;
  };
  Found Find(std::string_view name, std::uint64_t hash) const {
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = vecSlots_[i];
      if (slot.uId_ == NONE || (slot.uHash_ == hash && EqualShortStrings(slot.sName_, name))) return Found{i, slot.uId_};
    }
  }

  // Stores `id` for `name` at `found` (what Find returned for it).
  void Store(const Found& found, std::string_view name, std::uint64_t hash, unsigned id) {
    Slot& slot = vecSlots_[found.slot];
    if (slot.uId_ != NONE) {
      slot.uId_ = id;
      return;
    }
    slot = Slot{std::string(name), hash, id};
    if (++uCount_ * 2 > vecSlots_.size()) Grow();
  }

 private:
  static constexpr std::size_t INITIAL_SLOTS = 1024;
  struct Slot {
    std::string sName_;
    std::uint64_t uHash_ = 0;
    unsigned uId_ = NONE;
  };

  std::size_t Mask() const { return vecSlots_.size() - 1; }

  void Grow() {
    std::vector<Slot> old(vecSlots_.size() * 2);
    old.swap(vecSlots_);
    for (Slot& slot : old) {
      if (slot.uId_ == NONE) continue;
      std::size_t i = slot.uHash_ & Mask();
      while (vecSlots_[i].uId_ != NONE) i = (i + 1) & Mask();
      vecSlots_[i] = std::move(slot);
    }
  }

  std::vector<Slot> vecSlots_;
  std::size_t uCount_ = 0;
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
