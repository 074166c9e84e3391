// Where the reader's marks ('<', '>', '"') lie in a text, as a bit map built a few kilobytes at a time.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The marks of a text, found by one pass of vector compares over each block of it, so that the
// marks of any 64 bytes are two words and one shift away: an element's window costs the same
// wherever it starts, and no byte is compared twice (windows compared afresh for each element
// would cover most bytes two or three times, elements being shorter than a window).
class MarkMap {
 public:
  // The bytes one window covers.
  static constexpr std::size_t kWindow = 64;
  // The bytes mapped at a time: the map and its block stay in the nearest cache.
  static constexpr std::size_t kBlock = 4096;

  // A map of `text`, which must stay unchanged while the map is used.
  explicit MarkMap(std::string_view text) : sText_(text) {}

  // Bit i set when text[at + i] is a mark, for i < kWindow; [at, at + kWindow) must lie in the text,
  // and `at` may not go back before the window asked for last. Maps the block from `at` first
  // when the block mapped does not hold the whole window.
  std::uint64_t WindowAt(std::size_t at) {
    assert(at + kWindow <= sText_.size() && at >= uBase_);
    if (at + kWindow > uEnd_) Map(at);
    const std::size_t offset = at - uBase_;
    const std::size_t word = offset / 64;
    // The two words as one, shifted: a single double-width shift.
    const unsigned __int128 both = static_cast<unsigned __int128>(aWords_[word + 1]) << 64 | aWords_[word];
    return static_cast<std::uint64_t>(both >> (offset % 64));
  }

 private:
  // Maps [at, at + kBlock) of the text, or up to its end.
  void Map(std::size_t at);

  std::string_view sText_;
  std::size_t uBase_ = 0;  // the first byte mapped
  std::size_t uEnd_ = 0;   // one past the last byte mapped (nothing mapped yet)
  // Bit i of word k: text[uBase_ + 64k + i] is a mark. One word more than a whole block needs:
  // a window starting on a word's first byte reads the word after it too (and shifts it out).
  std::uint64_t aWords_[kBlock / 64 + 1] = {};
};

namespace mark_map_detail {
// One word of marks for each 64 bytes, `count` words from `p`: with 16-byte compares (a byte loop
// off x86-64), and with 32-byte compares on the x86-64 machines that have them. The map uses the
// widest the machine has; both are here so that each can be checked wherever it runs.
void MapWords16(const char* p, std::size_t count, std::uint64_t* words);
#if defined(__x86_64__)
void MapWords32(const char* p, std::size_t count, std::uint64_t* words);
// True when this machine has the 32-byte compares.
bool HasCompares32();
#endif
}  // namespace mark_map_detail
