// Short-name equality: word-wise comparison must agree with a byte-wise one at every length.
#include "Core/Tables/ShortStringHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every length from empty past two words, with one byte changed at each position in turn: the
// word loads overlap differently at each length, and a miscounted bound skips a byte.
TEST(EqualShortStringsTest, FindsADifferenceAtAnyByteOfAnyLength) {
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string a;
    for (std::size_t i = 0; i < n; ++i) a += static_cast<char>('a' + i % 26);
    // Copies in storage of their own, so no pointer is shared.
    const std::string same = a + "";
    EXPECT_TRUE(EqualShortStrings(a, same)) << "length " << n;
    EXPECT_FALSE(EqualShortStrings(a, a + "x")) << "length " << n;
    for (std::size_t i = 0; i < n; ++i) {
      std::string b = a;
      b[i] = '#';
      EXPECT_FALSE(EqualShortStrings(a, b)) << "length " << n << ", byte " << i;
      EXPECT_FALSE(EqualShortStrings(b, a)) << "length " << n << ", byte " << i;
    }
  }
}

// Views into a larger text compare only their own bytes, whatever lies around them.
TEST(EqualShortStringsTest, ComparesViewsWithoutTheBytesAroundThem) {
  const std::string text = "xxPositionXyyPositionXzz";
  EXPECT_TRUE(EqualShortStrings(std::string_view(text).substr(2, 9), std::string_view(text).substr(13, 9)));
  EXPECT_TRUE(EqualShortStrings(std::string_view(text).substr(2, 3), std::string_view(text).substr(13, 3)));
  EXPECT_FALSE(EqualShortStrings(std::string_view(text).substr(1, 10), std::string_view(text).substr(12, 10)));
}

}  // namespace
