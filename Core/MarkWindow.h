// Where the reader's marks ('<', '>', '"') lie in the 64 bytes from an element's start, as one bit mask.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The marks of one stretch of text, taken off in order. Most elements of a file fit in the 64
// bytes from their '<', so finding all their marks is one pass of compares and then a bit scan
// per mark, the same work wherever the element lies: a window that moved in fixed blocks would
// branch on the block each mark falls in, which follows the lengths of the elements and is
// mispredicted about once per block.
class MarkWindow {
 public:
  // The bytes a window covers; [p, p + SIZE) must be readable.
  static constexpr std::size_t SIZE = 64;

  explicit MarkWindow(const char* p) : pText_(p), uMarks_(MarksAt(p)) {}

  // Takes marks off the front up to and including the first that is `c`; its offset from the
  // window's start, or -1 when no mark left in the window is `c` (the window is then empty).
  int Take(char c) {
    while (uMarks_ != 0) {
      const int offset = std::countr_zero(uMarks_);
      uMarks_ &= uMarks_ - 1;
      if (pText_[offset] == c) return offset;
    }
    return -1;
  }

  // Drops the marks before offset `from` (at most SIZE).
  void Skip(std::size_t from) { uMarks_ = from < SIZE ? uMarks_ & (~std::uint64_t{0} << from) : 0; }

 private:
  // Bit i is set when p[i] is a mark.
  static std::uint64_t MarksAt(const char* p) {
    std::uint64_t marks = 0;
#if defined(__SSE2__)
    // '<' and '>' differ only in bit 1: with it set, one comparison finds both.
    const __m128i angle = _mm_set1_epi8('>'), bit1 = _mm_set1_epi8(2), quote = _mm_set1_epi8('"');
#pragma GCC unroll 4
    for (unsigned k = 0; k < SIZE / 16; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const __m128i hits =
          _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(bytes, bit1), angle), _mm_cmpeq_epi8(bytes, quote));
      marks |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(hits))} << (16 * k);
    }
#else
    for (std::size_t i = 0; i < SIZE; ++i) {
      if (p[i] == '<' || p[i] == '>' || p[i] == '"') marks |= std::uint64_t{1} << i;
    }
#endif
    return marks;
  }

  const char* pText_;
  std::uint64_t uMarks_;
};
