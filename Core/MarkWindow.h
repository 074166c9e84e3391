// Where the reader's four marks ('<', '>', '"', ' ') lie in the next 64 bytes of a text, as masks.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Bit i of each mask is set when byte i of the window is that mark. Finding the marks of one
// element this way is one block of independent compares, where searching for each mark from the
// one before would chain every search's latency behind the last.
struct MarkWindow {
  static constexpr std::size_t BYTES = 64;
  std::uint64_t uLess_ = 0;
  std::uint64_t uGreater_ = 0;
  std::uint64_t uQuote_ = 0;
  std::uint64_t uSpace_ = 0;

  // The marks of the BYTES bytes from `p`, all of which must be readable.
  static MarkWindow At(const char* p) {
    MarkWindow window;
#if defined(__SSE2__)
    const __m128i less = _mm_set1_epi8('<'), greater = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8('"'), space = _mm_set1_epi8(' ');
    for (unsigned k = 0; k < BYTES / 16; ++k) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const unsigned shift = 16 * k;
      window.uLess_ |= Bits(_mm_cmpeq_epi8(block, less)) << shift;
      window.uGreater_ |= Bits(_mm_cmpeq_epi8(block, greater)) << shift;
      window.uQuote_ |= Bits(_mm_cmpeq_epi8(block, quote)) << shift;
      window.uSpace_ |= Bits(_mm_cmpeq_epi8(block, space)) << shift;
    }
#else
    for (std::size_t i = 0; i < BYTES; ++i) {
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (p[i] == '<') window.uLess_ |= bit;
      if (p[i] == '>') window.uGreater_ |= bit;
      if (p[i] == '"') window.uQuote_ |= bit;
      if (p[i] == ' ') window.uSpace_ |= bit;
    }
#endif
    return window;
  }

  // The offset of the first set bit of `mask` at or after `from` (below BYTES), or BYTES when
  // there is none.
  static std::size_t First(std::uint64_t mask, std::size_t from) {
    if (from >= BYTES) return BYTES;
    const std::uint64_t rest = mask & (~std::uint64_t{0} << from);
    return rest == 0 ? BYTES : static_cast<std::size_t>(__builtin_ctzll(rest));
  }

 private:
#if defined(__SSE2__)
  static std::uint64_t Bits(__m128i equal) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal))); }
#endif
};
