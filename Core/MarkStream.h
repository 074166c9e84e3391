// Where the reader's marks ('<', '>', '"') lie in a text, found 64 bytes at a time as bit masks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The marks of two 64-byte blocks of a text, moved along as a reader moves through it: each byte
// is compared once, however many elements it holds, and finding an element's marks is a few
// independent bit scans instead of searches that each wait for the one before.
class MarkStream {
 public:
  // What the Next functions return for a mark that does not lie in the known bytes.
  static constexpr std::size_t NONE = ~std::size_t{0};

  explicit MarkStream(std::string_view text) : sText_(text) {}

  // Makes the marks of at least the 64 bytes from `at` known, moving on from the last position
  // asked for (positions must not go back); false when those bytes lie too near the text's end,
  // where a reader goes byte by byte. Every known byte, and the byte after the last, is inside
  // the text.
  bool Reach(std::size_t at) {
    if (at >= uBase_ + BLOCK || !bKnown_) {
      if (at + 2 * BLOCK >= sText_.size()) {
        bKnown_ = false;
        return false;
      }
      if (bKnown_ && at < uBase_ + 2 * BLOCK) {
        // The usual step: the second block becomes the first.
        cLow_ = cHigh_;
        uBase_ += BLOCK;
      } else {
        uBase_ = at;
        cLow_ = Block::At(sText_.data() + uBase_);
      }
      cHigh_ = Block::At(sText_.data() + uBase_ + BLOCK);
      bKnown_ = true;
    }
    return true;
  }

  // The position of the first '<', '>' or '"' at or after `from`, or NONE when none lies in the
  // known bytes (`from` at or after the first known byte).
  std::size_t NextLess(std::size_t from) const { return Next(cLow_.uLess_, cHigh_.uLess_, from); }
  std::size_t NextGreater(std::size_t from) const { return Next(cLow_.uGreater_, cHigh_.uGreater_, from); }
  std::size_t NextQuote(std::size_t from) const { return Next(cLow_.uQuote_, cHigh_.uQuote_, from); }

 private:
  static constexpr std::size_t BLOCK = 64;

  // Bit i of each mask is set when byte i of the block is that mark.
  struct Block {
    std::uint64_t uLess_ = 0;
    std::uint64_t uGreater_ = 0;
    std::uint64_t uQuote_ = 0;

    static Block At(const char* p) {
      Block block;
#if defined(__SSE2__)
      const __m128i less = _mm_set1_epi8('<'), greater = _mm_set1_epi8('>'), quote = _mm_set1_epi8('"');
#pragma GCC unroll 4
      for (unsigned k = 0; k < BLOCK / 16; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const unsigned shift = 16 * k;
        block.uLess_ |= Bits(_mm_cmpeq_epi8(bytes, less)) << shift;
        block.uGreater_ |= Bits(_mm_cmpeq_epi8(bytes, greater)) << shift;
        block.uQuote_ |= Bits(_mm_cmpeq_epi8(bytes, quote)) << shift;
      }
#else
      for (std::size_t i = 0; i < BLOCK; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == '<') block.uLess_ |= bit;
        if (p[i] == '>') block.uGreater_ |= bit;
        if (p[i] == '"') block.uQuote_ |= bit;
      }
#endif
      return block;
    }
#if defined(__SSE2__)
    static std::uint64_t Bits(__m128i equal) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal)));
    }
#endif
  };

  std::size_t Next(std::uint64_t low, std::uint64_t high, std::size_t from) const {
    const std::size_t offset = from - uBase_;
    if (offset < BLOCK) {
      const std::uint64_t rest = low >> offset;
      if (rest != 0) return from + static_cast<std::size_t>(__builtin_ctzll(rest));
      return high != 0 ? uBase_ + BLOCK + static_cast<std::size_t>(__builtin_ctzll(high)) : NONE;
    }
    if (offset >= 2 * BLOCK) return NONE;
    const std::uint64_t rest = high >> (offset - BLOCK);
    return rest != 0 ? from + static_cast<std::size_t>(__builtin_ctzll(rest)) : NONE;
  }

  std::string_view sText_;
  std::size_t uBase_ = 0;  // the text position of the first known byte
  bool bKnown_ = false;    // cLow_ and cHigh_ hold the marks of the two blocks from uBase_
  Block cLow_;
  Block cHigh_;
};
