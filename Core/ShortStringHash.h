// A fast hash for the short names the engine interns (message names, database key names).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace short_string_hash_detail {
// The last 1 to 7 bytes as one word. Read byte by byte: a name built just before (a literal
// made into a std::string) is still in the store buffer, and a wider load straddling two of
// its stores would wait for them to reach the cache.
inline std::uint64_t Tail(const char* p, std::size_t n) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < n; ++k) word |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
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

// Equality of two short names, compared in place: for the few bytes of a name this is quicker
// than a call into the library's memcmp.
inline bool EqualShortStrings(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}
