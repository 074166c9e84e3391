// Folder listing: wildcard matching, bytewise order, hidden names and folders told by stat.
#include "Platform/Files/FolderListing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Support/TempFolder.h"

namespace {

TEST(FolderListingTest, WildcardsMatchLikeTheEngineExpects) {
  struct Case {
    const char* name;
    const char* wildcard;
    bool matches;
  };
  // clang-format off
  const Case cases[] = {
      {"level.xml", "*", true},          {"level", "*.*", true},
      {"level.xml", "*.xml", true},      {"level.XML", "*.xml", true},
      {"level.xml.bak", "*.xml", false}, {"a.xml", "?.xml", true},
      {"ab.xml", "?.xml", false},        {"Theme", "theme", true},
      {"Theme", "Them", false},          {"abcabd", "*abd", true},
      {"abc", "a*b*c*", true},           {"ac", "a*b*c", false},
      {"", "*", true},                   {"x", "", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.name, c.wildcard), c.matches) << c.name << " / " << c.wildcard;
  }
}

// Bytewise order puts digits before capitals, capitals before _ and _ before lowercase, and 10
// before 9 since '1' sorts below '9'. A link to a folder is listed as a folder, while the dangling
// link is still listed, as a non-folder.
TEST(FolderListingTest, EntriesAreSortedBytewiseWithFoldersToldApart) {
  TempFolder tree;
  for (const char* name : {"b", "B", "a", "_x", "10", "9"}) tree.Write(name, "");
  tree.MakeFolder("Levels");
  tree.MakeFolder("music");
  ASSERT_EQ(symlink((tree / "Levels").c_str(), (tree / "link-to-levels").c_str()), 0);
  ASSERT_EQ(symlink((tree / "missing").c_str(), (tree / "dangling").c_str()), 0);

  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(tree.path(), "*", &entries));
  std::vector<std::pair<std::string, bool>> got;
  for (const FolderEntry& e : entries) got.emplace_back(e.name, e.isFolder);
  // clang-format off
  const std::vector<std::pair<std::string, bool>> expected = {
      {"10", false},   {"9", false},    {"B", false},     {"Levels", true},         {"_x", false},
      {"a", false},    {"b", false},    {"dangling", false}, {"link-to-levels", true}, {"music", true},
  };
  // clang-format on
  EXPECT_EQ(got, expected);
}

// Files and folders alike are dropped once their name starts with a dot, including ..double.
TEST(FolderListingTest, NamesStartingWithADotAreSkipped) {
  TempFolder tree;
  tree.Write(".hidden", "");
  tree.Write("..double", "");
  tree.MakeFolder(".git");
  tree.Write("seen.txt", "");
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(tree.path(), "*", &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "seen.txt");
}

// Results are appended after the entry already there, and *.xml filters out two.lua. A missing
// path, or a file given as the folder, returns false and adds nothing.
TEST(FolderListingTest, AppendsAndAMissingFolderAppendsNothing) {
  TempFolder tree;
  tree.Write("one.xml", "");
  tree.Write("two.lua", "");
  std::vector<FolderEntry> entries = {{"kept", true}};
  ASSERT_TRUE(ListFolder(tree.path(), "*.xml", &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "kept");
  EXPECT_EQ(entries[1].name, "one.xml");

  EXPECT_FALSE(ListFolder(tree / "missing", "*", &entries));
  EXPECT_FALSE(ListFolder(tree / "one.xml", "*", &entries));  // a file is no folder
  EXPECT_EQ(entries.size(), 2u);
}

}  // namespace
