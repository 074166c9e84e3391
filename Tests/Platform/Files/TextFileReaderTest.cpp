// The line reader: lines with Windows line ends dropped, one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Files/TextFileReader.h"
#include "Support/TempFolder.h"

namespace {

struct LineCase {
  const char* bytes;
  std::vector<std::string> lines;
};

TEST(FileReadersTest, LinesLoseTheirTrailingCR) {
  // clang-format off
  const LineCase cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nlast", {"a", "last"}},
      {"last\r", {"last"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\n", {"a\r"}},     // only the one CR before the line end goes
      {"a\rb\n", {"a\rb"}},     // a CR inside a line stays
      {"", {}},
  };
  // clang-format on
  TempFolder tree;
  for (const LineCase& c : cases) {
    tree.Write("lines.txt", c.bytes);
    std::vector<std::string> lines = {"stale"};
    ASSERT_TRUE(ReadTextLines(tree / "lines.txt", &lines));
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(FileReadersTest, LineReaderReadsOneLineAtATimeAndCanBeReopened) {
  TempFolder tree;
  tree.Write("one.txt", "first\r\nsecond\r\n");
  tree.Write("two.txt", "other");
  TextFileReader reader;
  std::string line;
  EXPECT_FALSE(reader.ReadLine(&line));  // nothing open yet
  ASSERT_TRUE(reader.Open(tree / "one.txt"));
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ(line, "first");
  ASSERT_TRUE(reader.Open(tree / "two.txt"));
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ(line, "other");
  EXPECT_FALSE(reader.ReadLine(&line));
  EXPECT_EQ(line, "other");  // unchanged at the end
  EXPECT_FALSE(reader.Open(tree / "missing.txt"));
  EXPECT_FALSE(reader.IsOpen());
}

}  // namespace
