// ListDirectory on a temporary tree: the three flag combinations, hidden names, appending.
#include "Core/ListDirectory.h"

#include <gtest/gtest.h>

#include "Support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

// No expected list holds ".hidden.xml" or ".svn", so names that start with a dot are left out for
// every flag combination.
class ListDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // Made in an order unlike the sorted one, so the order cannot come from creation.
    tree_.Write("Levels/zeta.xml", "");
    tree_.Write("Levels/Alpha.xml", "");
    tree_.Write("Levels/mid.lua", "");
    tree_.MakeFolder("Levels/Village");
    tree_.MakeFolder("Levels/Castle");
    tree_.Write("Levels/.hidden.xml", "");
    tree_.MakeFolder("Levels/.svn");
  }
  // An absolute pattern under the temporary folder that ends in "*", so it matches every entry of
  // Levels.
  std::string Pattern() const { return tree_ / "Levels/*"; }
  TempFolder tree_;
};

TEST_F(ListDirectoryTest, FlagsChooseFoldersFilesOrBoth) {
  struct Case {
    bool skipDirectories;
    bool skipFiles;
    Names expected;
  };
  // The lists are sorted with uppercase first, so "Alpha.xml", "Castle" and "Village" come before
  // "mid.lua" and "zeta.xml". Skipping both folders and files gives an empty list.
  const Case cases[] = {
      {false, true, {"Castle", "Village"}},
      {true, false, {"Alpha.xml", "mid.lua", "zeta.xml"}},
      {false, false, {"Alpha.xml", "Castle", "Village", "mid.lua", "zeta.xml"}},
      {true, true, {}},
  };
  for (const Case& c : cases) {
    Names out;
    ListDirectory(Pattern(), &out, c.skipDirectories, c.skipFiles);
    EXPECT_EQ(out, c.expected) << c.skipDirectories << c.skipFiles;
  }
}

// ListDirectory appends and never clears, so "before" stays first and each call adds its own
// sorted run.
TEST_F(ListDirectoryTest, CallingTwiceAppendsTwice) {
  Names out = {"before"};
  ListDirectory(Pattern(), &out, false, true);
  ListDirectory(Pattern(), &out, false, true);
  EXPECT_EQ(out, (Names{"before", "Castle", "Village", "Castle", "Village"}));
}

TEST_F(ListDirectoryTest, MissingFolderOrNoMatchLeavesTheListUnchanged) {
  Names out = {"before"};
  ListDirectory(tree_ / "Nowhere/*", &out, false, false);
  ListDirectory(tree_ / "Levels/*.png", &out, false, false);
  EXPECT_EQ(out, Names{"before"});
}

// Backslashes work as separators; "*.xml" filters on the extension while skipDirectories drops the
// folders.
TEST_F(ListDirectoryTest, PatternsTakeEngineSeparatorsAndWildcards) {
  Names out;
  ListDirectory(tree_.path() + "\\Levels\\*.xml", &out, true, false);
  EXPECT_EQ(out, (Names{"Alpha.xml", "zeta.xml"}));
}

TEST_F(ListDirectoryTest, RelativePatternsListFromTheWorkingFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(tree_.path());
  Names folders, here;
  ListDirectory("Levels/*", &folders, false, true);
  ListDirectory("*", &here, false, false);
  // The working folder is put back before any check runs; at the tree's top, only "Levels"
  // appears.
  std::filesystem::current_path(before);
  EXPECT_EQ(folders, (Names{"Castle", "Village"}));
  EXPECT_EQ(here, Names{"Levels"});
}

}  // namespace
