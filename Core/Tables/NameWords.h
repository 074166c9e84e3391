// Reading a short name's bytes as machine words, for hashing and comparing names a word at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Up to 7 bytes from `p` as one word, the first in the low byte (a name's last bytes, or a whole
// short name). Read byte by byte: a name built just before (a literal made into a std::string)
// is still in the store buffer, and a wider load straddling two of its stores would wait for
// them to reach the cache.
inline std::uint64_t LoadNameTail(const char* p, std::size_t n) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < n; ++k) word |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
  return word;
}

// The unaligned word of type T at `p`.
template <class T>
inline T LoadNameWord(const char* p) {
  T word;
  std::memcpy(&word, p, sizeof(word));
  return word;
}
