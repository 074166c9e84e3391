// A fast hash for the short names the engine interns (message names, database key names).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "Core/Tables/HashMix.h"
#include "Core/Tables/NameWords.h"

// Eight bytes at a time, then a final mix: names are short, so this is a handful of multiplies,
// and every bit of the result depends on every byte (tables may use the low bits directly).
inline std::uint64_t HashShortString(std::string_view name) {
  constexpr std::uint64_t kMul = kFibonacciMultiplier;
  std::uint64_t hash = name.size() * kMul;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, name.data() + i, 8);
    hash = (hash ^ chunk) * kMul;
    hash ^= hash >> 29;
  }
  if (i < name.size()) hash = (hash ^ LoadNameTail(name.data() + i, name.size() - i)) * kMul;
  hash ^= hash >> 32;
  return hash * kMul ^ (hash >> 29);
}

// Equality of two names, compared in place a word at a time: for the few bytes of a name this
// is quicker than a call into the library's memcmp, and than a byte loop.
inline bool EqualShortStrings(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    // Whole words, then the last eight bytes (which may overlap the words before).
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (LoadNameWord<std::uint64_t>(p + i) != LoadNameWord<std::uint64_t>(q + i)) return false;
    }
    return LoadNameWord<std::uint64_t>(p + n - 8) == LoadNameWord<std::uint64_t>(q + n - 8);
  }
  if (n >= 4) {
    return LoadNameWord<std::uint32_t>(p) == LoadNameWord<std::uint32_t>(q) &&
           LoadNameWord<std::uint32_t>(p + n - 4) == LoadNameWord<std::uint32_t>(q + n - 4);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}
