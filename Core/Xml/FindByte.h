// Finding one byte in a text, sixteen bytes at a time: the reader's scans for tag and quote marks.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The position of the first `c` at or after `from` in `text`, or npos when there is none. The
// marks a reader looks for are usually a few bytes on, so this compares one block of sixteen
// bytes with one branch rather than looping byte by byte (whose exit branch is mispredicted at
// every different length), and never reads past the text's end.
inline std::size_t FindByte(std::string_view text, char c, std::size_t from) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i needle = _mm_set1_epi8(c);
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, needle)));
    if (hits != 0) return i + static_cast<std::size_t>(__builtin_ctz(hits));
  }
#endif
  for (; i < size; ++i) {
    if (data[i] == c) return i;
  }
  return std::string_view::npos;
}
