// The reader's mark map: every window and every word must agree with the bytes themselves.
#include "Core/Xml/MarkMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

bool IsMark(char c) { return c == '<' || c == '>' || c == '"'; }

// The marks of the 64 bytes from p, one byte at a time, up to `size` bytes.
std::uint64_t MarksOf(const char* p, std::size_t size) {
  std::uint64_t marks = 0;
  for (std::size_t i = 0; i < 64 && i < size; ++i) {
    if (IsMark(p[i])) marks |= std::uint64_t{1} << i;
  }
  return marks;
}

// A text of `size` bytes, a quarter of them marks and the rest any byte value, so that bytes
// one bit away from a mark ('<' | 2 is '>') are met as well.
std::string RandomText(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  const char marks[] = {'<', '>', '"'};
  std::string text(size, '\0');
  for (char& c : text) {
    const unsigned pick = random() % 256;
    c = pick < 64 ? marks[pick % 3] : static_cast<char>(random() % 256);
  }
  return text;
}

// Read front to back a byte at a time, over several blocks and a text end that is not a whole
// word: every window, the last of each block and the last of the text included.
TEST(MarkMapTest, WindowsAgreeWithTheBytesAtEveryOffset) {
  for (const std::size_t size : {std::size_t{64}, std::size_t{65}, MarkMap::kBlock + 63, 3 * MarkMap::kBlock + 77}) {
    const std::string text = RandomText(size, static_cast<unsigned>(size));
    MarkMap map(text);
    for (std::size_t at = 0; at + MarkMap::kWindow <= size; ++at) {
      ASSERT_EQ(map.WindowAt(at), MarksOf(text.data() + at, size - at)) << "size " << size << ", offset " << at;
    }
  }
}

// Read in jumps, as a reader skipping long values does: windows land at every offset from a
// block's start, and jumps past a whole block start the next map anywhere.
TEST(MarkMapTest, WindowsAgreeAfterJumps) {
  const std::string text = RandomText(5 * MarkMap::kBlock + 5, 7);
  for (const std::size_t jump : {std::size_t{37}, std::size_t{63}, std::size_t{500}, MarkMap::kBlock + 1}) {
    MarkMap map(text);
    for (std::size_t at = 3; at + MarkMap::kWindow <= text.size(); at += jump) {
      ASSERT_EQ(map.WindowAt(at), MarksOf(text.data() + at, text.size() - at)) << "jump " << jump << ", offset " << at;
    }
  }
}

// Each way of building words, whichever the map picks on this machine: every byte value at
// every position of a word.
TEST(MarkMapTest, EveryWordBuilderAgreesWithTheBytes) {
  std::string text(256 * 64, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>((i * 7 + i / 64) % 256);
  const std::size_t count = text.size() / 64;
  std::vector<std::uint64_t> expected(count);
  for (std::size_t k = 0; k < count; ++k) expected[k] = MarksOf(text.data() + 64 * k, 64);

  std::vector<std::uint64_t> words(count);
  mark_map_detail::MapWords16(text.data(), count, words.data());
  EXPECT_EQ(words, expected) << "16-byte compares";
#if defined(__x86_64__)
  if (mark_map_detail::HasCompares32()) {
    std::vector<std::uint64_t> wide(count);
    mark_map_detail::MapWords32(text.data(), count, wide.data());
    EXPECT_EQ(wide, expected) << "32-byte compares";
  }
#endif
}

}  // namespace
