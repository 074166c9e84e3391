// A fast hash for the short names the engine interns (message names, database key names).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace short_string_hash_detail {
// Up to 7 bytes from `p` as one word, the first in the low byte (a name's last bytes, or a whole
// short name). Read byte by byte: a name built just before (a literal made into a std::string)
// is still in the store buffer, and a wider load straddling two of its stores would wait for
// them to reach the cache.
inline std::uint64_t Tail(const char* p, std::size_t n) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < n; ++k) word |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
  return word;
}
// The unaligned word at `p`.
template <class T>
inline T LoadWord(const char* p) {
  T word;
  std::memcpy(&word, p, sizeof(word));
  return word;
}
}  // namespace short_string_hash_detail

// Eight bytes at a time, then a final mix: names are short, so this is a handful of multiplies,
// and every bit of the result depends on every byte (tables may use the low bits directly).
inline std::uint64_t HashShortString(std::string_view name) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = name.size() * kMul;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, name.data() + i, 8);
    hash = (hash ^ chunk) * kMul;
    hash ^= hash >> 29;
  }
  if (i < name.size()) hash = (hash ^ short_string_hash_detail::Tail(name.data() + i, name.size() - i)) * kMul;
  hash ^= hash >> 32;
  return hash * kMul ^ (hash >> 29);
}

// Equality of two names, compared in place a word at a time: for the few bytes of a name this
// is quicker than a call into the library's memcmp, and than a byte loop.
inline bool EqualShortStrings(std::string_view a, std::string_view b) {
  using short_string_hash_detail::LoadWord;
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    // Whole words, then the last eight bytes (which may overlap the words before).
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (LoadWord<std::uint64_t>(p + i) != LoadWord<std::uint64_t>(q + i)) return false;
    }
    return LoadWord<std::uint64_t>(p + n - 8) == LoadWord<std::uint64_t>(q + n - 8);
  }
  if (n >= 4) {
    return LoadWord<std::uint32_t>(p) == LoadWord<std::uint32_t>(q) &&
           LoadWord<std::uint32_t>(p + n - 4) == LoadWord<std::uint32_t>(q + n - 4);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}
