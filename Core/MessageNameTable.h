// The bus's own numbering of message names: each distinct name gets the next small id, found again
// with one hash of the name and, normally, one comparison.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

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

  // Eight bytes at a time, then a final mix: message names are short, so this is a handful of
  // multiplies, and the table's power-of-two size needs no division.
  static std::uint64_t Hash(std::string_view name) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = name.size() * kMul;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, name.data() + i, 8);
      hash = (hash ^ chunk) * kMul;
      hash ^= hash >> 29;
    }
    if (i < name.size()) hash = (hash ^ Tail(name.data() + i, name.size() - i)) * kMul;
    hash ^= hash >> 32;
    return hash * kMul ^ (hash >> 29);
  }

  // The last 1 to 7 bytes as one word. Read byte by byte: a name built just before (a literal
  // made into a std::string) is still in the store buffer, and a wider load straddling two of
  // its stores would wait for them to reach the cache.
  static std::uint64_t Tail(const char* p, std::size_t n) {
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < n; ++k) word |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
    return word;
  }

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
