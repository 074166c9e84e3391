// The bus's own numbering of message names: each distinct name gets the next small id, found again
// with one hash of the name and, normally, one comparison.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Core/ShortStringHash.h"

class MessageNameTable {
 public:
  // The id of `name` (0, 1, 2, ... in order of first sight), numbering it when it is new.
  unsigned Intern(std::string_view name) {
    const std::uint64_t hash = Hash(name);
    if (vecSlots_.empty()) Rehash(16);
    for (std::size_t i = hash & uMask_;; i = (i + 1) & uMask_) {
      const Slot& slot = vecSlots_[i];
      if (slot.uId_ == EMPTY) return Add(name, hash);
      if (slot.uHash_ == hash && dqNames_[slot.uId_] == name) return slot.uId_;
    }
  }

  // The name numbered `id`; `id` must come from Intern.
  const std::string& NameOf(unsigned id) const { return dqNames_[id]; }

  // Number of names numbered so far.
  std::size_t Size() const { return dqNames_.size(); }

 private:
  static constexpr unsigned EMPTY = ~0u;
  struct Slot {
    std::uint64_t uHash_ = 0;
    unsigned uId_ = EMPTY;
  };

  static std::uint64_t Hash(std::string_view name) { return HashShortString(name); }

  unsigned Add(std::string_view name, std::uint64_t hash) {
    const auto id = static_cast<unsigned>(dqNames_.size());
    dqNames_.emplace_back(name);
    if ((dqNames_.size()) * 2 > vecSlots_.size()) {
      Rehash(vecSlots_.size() * 2);  // places every name, the new one included
    } else {
      Place(hash, id);
    }
    return id;
  }

  void Place(std::uint64_t hash, unsigned id) {
    std::size_t i = hash & uMask_;
    while (vecSlots_[i].uId_ != EMPTY) i = (i + 1) & uMask_;
    vecSlots_[i] = Slot{hash, id};
  }

  void Rehash(std::size_t capacity) {
    vecSlots_.assign(capacity, Slot{});
    uMask_ = capacity - 1;
    for (unsigned id = 0; id < dqNames_.size(); ++id) Place(Hash(dqNames_[id]), id);
  }

  std::vector<Slot> vecSlots_;      // open addressing, linear probing, at most half full
  std::size_t uMask_ = 0;
  std::deque<std::string> dqNames_;  // by id
};
