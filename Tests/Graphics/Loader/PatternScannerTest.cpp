// The formatted-input matcher: blanks matching any white space, C integer forms, numbers,
// bounded names, and where a mismatch leaves the position.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/PatternScanner.h"

namespace {

// One text for the "Index: %i" pattern, whether it must read, and the value it must give.
struct IntCase {
  const char* text;
  bool reads;
  int value;
};

// Prints the text in quotes in gtest's failure messages.
std::ostream& operator<<(std::ostream& out, const IntCase& c) { return out << '"' << c.text << '"'; }

class ScanIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ScanIntTest, ReadsTheCIntegerForms) {
  const std::string text = GetParam().text;
  PatternScanner scanner(text);
  // A sentinel; the value is checked only when the case must read.
  int value = -12345;
  // The closing newline in the pattern also matches when the text simply ends, as it does in every
  // text here but one.
  EXPECT_EQ(scanner.Scan("Index: %i\n", {&value}), GetParam().reads);
  if (GetParam().reads) {
    EXPECT_EQ(value, GetParam().value);
  }
}

// 2147483648 is one past INT_MAX and is refused, as are a lowercase label and a label with no
// number after it.
INSTANTIATE_TEST_SUITE_P(Forms, ScanIntTest,
                         ::testing::Values(IntCase{"Index: 42", true, 42}, IntCase{"Index: 010", true, 8},
                                           IntCase{"Index: 0x10", true, 16}, IntCase{"Index: 0X1f", true, 31},
                                           IntCase{"Index: -7", true, -7}, IntCase{"Index: +7", true, 7},
                                           IntCase{"Index:\n\t 5\n", true, 5}, IntCase{"Index:5", true, 5},
                                           IntCase{"Index: 2147483647", true, 2147483647},
                                           IntCase{"Index: 2147483648", false, 0}, IntCase{"Index: x", false, 0},
                                           IntCase{"index: 1", false, 0}, IntCase{"Index: ", false, 0}));

TEST(PatternScannerTest, ABlankInAPatternMatchesAnyWhiteSpaceOrNone) {
  const std::string text = "TextureCoordinates:1 2\n\n   Texture \t Coordinates: 3 4";
  PatternScanner scanner(text);
  float u = 0, v = 0;
  // The first call matches "TextureCoordinates:1 2" even though the text has no blank where the
  // pattern has one; the second call skips the blank lines, the spaces and the tab.
  ASSERT_TRUE(scanner.Scan("Texture Coordinates: %f %f\n", {&u, &v}));
  EXPECT_EQ(u, 1.0f);
  EXPECT_EQ(v, 2.0f);
  ASSERT_TRUE(scanner.Scan("Texture Coordinates: %f %f\n", {&u, &v}));
  EXPECT_EQ(u, 3.0f);
  EXPECT_EQ(v, 4.0f);
  EXPECT_TRUE(scanner.AtEnd());
}

TEST(PatternScannerTest, NamesAreOneTokenOfAtMost255Characters) {
  const std::string fits = "Name: " + std::string(255, 'a') + " Name: " + std::string(256, 'b');
  PatternScanner scanner(fits);
  std::string name;
  ASSERT_TRUE(scanner.Scan("Name: %s\n", {&name}));
  EXPECT_EQ(name, std::string(255, 'a'));
  // The 256-character name is refused and the error says why.
  EXPECT_FALSE(scanner.Scan("Name: %s\n", {&name}));
  EXPECT_EQ(scanner.Error(), "expected a name of at most 255 characters");
  EXPECT_EQ(name, std::string(255, 'a'));  // not touched by the refused read
}

TEST(PatternScannerTest, AMismatchNamesTheLabelAndStaysOnItsLine) {
  const std::string text = "Position: 1 2 3\nNormal 0 0 1\n";
  PatternScanner scanner(text);
  float x = 0, y = 0, z = 0;
  ASSERT_TRUE(scanner.Scan("Position: %f %f %f\n", {&x, &y, &z}));
  EXPECT_FALSE(scanner.Scan("Normal: %f %f %f\n", {&x, &y, &z}));
  EXPECT_EQ(scanner.Error(), "expected \"Normal:\"");
  // LineAt is 1-based; the failed match leaves the position on the "Normal 0 0 1" line and does
  // not move past it.
  EXPECT_EQ(scanner.LineAt(scanner.Position()), 2);
  // A read that runs out of text is placed on the last line that holds anything.
  EXPECT_EQ(scanner.LineAt(text.size()), 2);
}

}  // namespace
