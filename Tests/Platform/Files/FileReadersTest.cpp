// File readers: whole files as bytes or text, and lines with Windows line ends dropped.
#include <gtest/gtest.h>

#include "Support/TempFolder.h"
#include "Platform/Files/TextFileReader.h"
#include "Platform/Files/WholeFile.h"

namespace {

// One case: the bytes written to the file and the lines ReadTextLines must give back.
struct LineCase {
  const char* bytes;
  std::vector<std::string> lines;
};

// Each case pins where a CR is dropped: only the one CR right before an LF or at the very end of
// the file, so last followed by a lone CR gives last. A last line without an LF still counts, and
// an empty file gives no lines.
TEST(FileReadersTest, LinesLoseTheirTrailingCR) {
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
  TempFolder tree;
  for (const LineCase& c : cases) {
    tree.Write("lines.txt", c.bytes);
    // Prefilled so the check shows that the result replaces the vector's contents rather than
    // being appended to them.
    std::vector<std::string> lines = {"stale"};
    ASSERT_TRUE(ReadTextLines(tree / "lines.txt", &lines));
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(std::string(c.bytes));
  }
}

// Open on a second file switches mid-file, so the second line of one.txt is never read. A failed
// Open leaves the reader closed even though two.txt was open before it.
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

TEST(FileReadersTest, TextFileDropsCROnlyBeforeLineEnds) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"x\r\ny\r\n", "x\ny\n"},
      {"x\r\ny\r", "x\ny"},
      {"a\rb", "a\rb"},
      {"a\r\r\n", "a\r\n"},
      {std::string("nul\0\r\n", 6), std::string("nul\0\n", 5)},
      {"", ""},
  };
  TempFolder tree;
  for (const Case& c : cases) {
    tree.Write("text.txt", c.bytes);
    std::string text = "stale";
    ASSERT_TRUE(ReadTextFile(tree / "text.txt", &text));
    EXPECT_EQ(text, c.text) << testing::PrintToString(c.bytes);
  }
}

// Since 31 is odd, i * 31 % 256 runs through all 256 byte values every 256 steps (0, 31, 62, ...).
// CR, LF and zero bytes therefore all appear, and any text handling would show as a mismatch.
TEST(FileReadersTest, WholeFileKeepsEveryByte) {
  TempFolder tree;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 31 % 256));
  tree.Write("blob.bin", bytes);
  std::string read;
  ASSERT_TRUE(ReadWholeFile(tree / "blob.bin", &read));
  EXPECT_EQ(read, bytes);
}

TEST(FileReadersTest, MissingFilesFailAndLeaveTheOutputAlone) {
  TempFolder tree;
  tree.MakeFolder("folder");
  std::string text = "kept";
  std::vector<std::string> lines = {"kept"};
  // A missing file and a folder both fail in each reader. Text and lines keep their prior
  // contents, which is checked after the loop.
  for (const std::string& path : {tree / "missing.txt", tree / "folder"}) {
    EXPECT_FALSE(ReadWholeFile(path, &text)) << path;
    EXPECT_FALSE(ReadTextFile(path, &text)) << path;
    EXPECT_FALSE(ReadTextLines(path, &lines)) << path;
  }
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

}  // namespace
