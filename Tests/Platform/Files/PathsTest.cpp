// Engine paths: separator conversion and the case-insensitive lookup of missing files.
#include "Platform/Files/Paths.h"

#include <gtest/gtest.h>

#include "Platform/Files/WholeFile.h"
#include "Support/TempFolder.h"

namespace {

// ToNativePath turns each backslash into a slash and ToEnginePath does the reverse. Names without
// separators and the empty string pass through unchanged.
TEST(PathsTest, SeparatorsConvertBothWays) {
  struct Case {
    const char* engine;
    const char* native;
  };
  const Case cases[] = {
      {"Scripts\\menu.lua", "Scripts/menu.lua"},
      {"Assets\\Levels\\One\\level.xml", "Assets/Levels/One/level.xml"},
      {"shaders\\explosion.fx", "shaders/explosion.fx"},
      {"plain.txt", "plain.txt"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToNativePath(c.engine), c.native) << c.engine;
    EXPECT_EQ(ToEnginePath(c.native), c.engine) << c.native;
  }
  // Mixed separators all become the wanted one.
  EXPECT_EQ(ToNativePath("a\\b/c"), "a/b/c");
  EXPECT_EQ(ToEnginePath("a\\b/c"), "a\\b\\c");
}

// The twins differ only in case, so both exist only on a case-sensitive file system, and they let
// the lookup's choice between matches be seen.
class ResolvePathTest : public testing::Test {
 protected:
  void SetUp() override {
    tree_.Write("Assets/Textures/Stone.PNG", "stone");
    tree_.Write("Assets/Audio/Music/Theme.ogg", "theme");
    tree_.Write("twins/A.txt", "upper");
    tree_.Write("twins/a.txt", "lower");
  }
  // The temp folder in engine form with a trailing backslash, so engine-style relative names can
  // be appended to make an absolute path.
  std::string Root() const { return ToEnginePath(tree_.path()) + "\\"; }
  TempFolder tree_;
};

TEST_F(ResolvePathTest, ExistingPathIsOnlyConverted) {
  EXPECT_EQ(ResolvePath(Root() + "Assets\\Textures\\Stone.PNG"), tree_ / "Assets/Textures/Stone.PNG");
  EXPECT_EQ(ResolvePath(tree_ / "twins/a.txt"), tree_ / "twins/a.txt");
  // Both twins exist, so an exact match wins over the other case variant.
  EXPECT_EQ(ResolvePath(tree_ / "twins/A.txt"), tree_ / "twins/A.txt");
}

TEST_F(ResolvePathTest, MissingComponentsAreFoundIgnoringCase) {
  EXPECT_EQ(ResolvePath(Root() + "assets\\textures\\stone.png"), tree_ / "Assets/Textures/Stone.PNG");
  EXPECT_EQ(ResolvePath(Root() + "ASSETS\\audio\\MUSIC\\theme.OGG"), tree_ / "Assets/Audio/Music/Theme.ogg");
  // Only the missing components change; a folder found as written stays as written.
  EXPECT_EQ(ResolvePath(tree_ / "Assets/textures/stone.png"), tree_ / "Assets/Textures/Stone.PNG");
}

TEST_F(ResolvePathTest, SeveralCaseMatchesPickTheBytewiseFirst) {
  EXPECT_EQ(ResolvePath(Root() + "TWINS\\A.TXT"), tree_ / "twins/A.txt");
}

// When a component finds no match, the input comes back only converted to native separators, with
// its case left as written.
TEST_F(ResolvePathTest, NoMatchGivesTheConvertedPathUnchanged) {
  EXPECT_EQ(ResolvePath(Root() + "Assets\\Textures\\Grass.png"), tree_ / "Assets/Textures/Grass.png");
  EXPECT_EQ(ResolvePath(Root() + "Nowhere\\stone.png"), tree_ / "Nowhere/stone.png");
  // A file name standing where a folder is needed does not match either.
  EXPECT_EQ(ResolvePath(Root() + "twins\\a.txt\\more"), tree_ / "twins/a.txt/more");
}

// A relative input is looked up from the working folder and stays relative, keeping its leading
// dot component. The working folder is put back afterwards so later tests start where they did.
TEST_F(ResolvePathTest, RelativePathsResolveFromTheWorkingFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(tree_.path());
  EXPECT_EQ(ResolvePath("assets\\TEXTURES\\stone.png"), "Assets/Textures/Stone.PNG");
  EXPECT_EQ(ResolvePath(".\\assets\\Textures\\Stone.PNG"), "./Assets/Textures/Stone.PNG");
  std::filesystem::current_path(before);
}

// ReadWholeFile goes through the same lookup, so a wrongly cased engine path still opens the file.
TEST_F(ResolvePathTest, ReadersOpenThroughTheLookup) {
  std::string text;
  ASSERT_TRUE(ReadWholeFile(Root() + "assets\\textures\\STONE.png", &text));
  EXPECT_EQ(text, "stone");
}

}  // namespace
