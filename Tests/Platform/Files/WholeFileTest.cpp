// Whole-file readers: every byte, or text with CR dropped before line ends; missing files fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Files/TextFileReader.h"
#include "Platform/Files/WholeFile.h"
#include "Support/TempFolder.h"

namespace {

// ReadTextFile keeps each LF and drops one CR only when it comes right before an LF or ends the
// file. The NUL case is built with explicit lengths because the literal would otherwise stop at
// its zero byte.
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

TEST(FileReadersTest, WholeFileKeepsEveryByte) {
  TempFolder tree;
  std::string bytes;
  // 31 is odd, so the values repeat every 256 steps and cover every byte value, CR, LF and zero
  // included.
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
  // Both a missing name and a folder must fail in each of the three readers.
  for (const std::string& path : {tree / "missing.txt", tree / "folder"}) {
    EXPECT_FALSE(ReadWholeFile(path, &text)) << path;
    EXPECT_FALSE(ReadTextFile(path, &text)) << path;
    EXPECT_FALSE(ReadTextLines(path, &lines)) << path;
  }
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

}  // namespace
