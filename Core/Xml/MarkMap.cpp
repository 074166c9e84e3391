// Building the reader's mark map: 64 bytes to a word, by vector compares where the machine has them.
#include "Core/Xml/MarkMap.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool IsMark(char c) { return c == '<' || c == '>' || c == '"'; }

// The marks of p[0, 64) as one word.
std::uint64_t MarksOf64(const char* p) {
  std::uint64_t marks = 0;
#if defined(__SSE2__)
  // '<' and '>' differ only in bit 1: with it set, one comparison finds both.
  const __m128i angle = _mm_set1_epi8('>'), bit1 = _mm_set1_epi8(2), quote = _mm_set1_epi8('"');
#pragma GCC unroll 4
  for (unsigned k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(bytes, bit1), angle), _mm_cmpeq_epi8(bytes, quote));
    marks |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(hits))} << (16 * k);
  }
#else
  for (unsigned i = 0; i < 64; ++i) {
    if (IsMark(p[i])) marks |= std::uint64_t{1} << i;
  }
#endif
  return marks;
}

#if defined(__x86_64__)
// MarksOf64 with 32-byte compares. Built for those machines alone, whatever the rest of the
// engine is built for, and chosen at run time.
[[gnu::target("avx2")]] std::uint64_t MarksOf64With32(const char* p) {
  const __m256i angle = _mm256_set1_epi8('>'), bit1 = _mm256_set1_epi8(2), quote = _mm256_set1_epi8('"');
  std::uint64_t marks = 0;
  for (unsigned k = 0; k < 2; ++k) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
    const __m256i hits =
        _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(bytes, bit1), angle), _mm256_cmpeq_epi8(bytes, quote));
    marks |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(hits))} << (32 * k);
  }
  return marks;
}
#endif

}  // namespace

namespace mark_map_detail {

void MapWords16(const char* p, std::size_t count, std::uint64_t* words) {
  for (std::size_t k = 0; k < count; ++k) words[k] = MarksOf64(p + 64 * k);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void MapWords32(const char* p, std::size_t count, std::uint64_t* words) {
  for (std::size_t k = 0; k < count; ++k) words[k] = MarksOf64With32(p + 64 * k);
}

bool HasCompares32() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace mark_map_detail

void MarkMap::Map(std::size_t at) {
  using namespace mark_map_detail;
  uBase_ = at;
  uEnd_ = std::min(sText_.size(), at + kBlock);
  const char* const p = sText_.data() + at;
  const std::size_t bytes = uEnd_ - at;
  const std::size_t whole = bytes / 64;
#if defined(__x86_64__)
  if (HasCompares32()) {
    MapWords32(p, whole, aWords_);
  } else {
    MapWords16(p, whole, aWords_);
  }
#else
  MapWords16(p, whole, aWords_);
#endif
  // The rest, at the text's end, byte by byte (none after a whole block).
  std::uint64_t last = 0;
  for (std::size_t i = 64 * whole; i < bytes; ++i) {
    if (IsMark(p[i])) last |= std::uint64_t{1} << (i - 64 * whole);
  }
  aWords_[whole] = last;
}
