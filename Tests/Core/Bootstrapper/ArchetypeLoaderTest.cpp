// The archetype loader: archetypes read into the root, and the refusal to replace a root entry.
#include "Core/Bootstrapper/ArchetypeLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Support/Pools.h"
#include "Support/WorkingFolder.h"

namespace {

class ArchetypeLoaderTest : public PoolTest {
 protected:
  ArchetypeLoaderTest() {
    InternKnownKeys();
    root_.Add<Database>("Systems");
    root_.Add<std::string>("SplashScreens", "NextLevel");
    root_.Add<double>(0.0, "DT");
  }
  static void WriteArchetypes(const std::string& text) {
    WorkingFolder::Write("Assets/GameObjects/Archetypes.xml", text);
  }

  WorkingFolder folder_;
  Database root_;
  ArchetypeLoader loader_;
};

TEST_F(ArchetypeLoaderTest, ArchetypesAreReadIntoTheRootBesideTheEngineEntries) {
  WriteArchetypes(
      "<Database name=\"GameObjectArchetypes\"><Database name=\"Crate\"><double name=\"Mass\">2</double>"
      "</Database></Database><Database name=\"Templates\"></Database>");
  loader_.LoadArchetypes(&root_);
  DataHandle<Database> archetypes = root_.GetHandle<Database>("GameObjectArchetypes");
  ASSERT_TRUE(archetypes.IsValid());
  EXPECT_EQ(*archetypes->GetHandle<Database>("Crate")->GetHandle<double>("Mass"), 2.0);
  EXPECT_EQ(root_.GetType("Templates"), static_cast<unsigned>(META_DATABASE));
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "SplashScreens");
}

using ArchetypeLoaderDeathTest = ArchetypeLoaderTest;

// A top-level name the root already holds fails the check, naming the entry, whatever its kind
// and wherever it stands in the file; nothing of the file is read into the root first.
TEST_F(ArchetypeLoaderDeathTest, ATopLevelNameTheRootHoldsFailsTheCheckAndNamesIt) {
  const struct {
    const char* file;
    const char* clash;
  } cases[] = {
      {"<Database name=\"Systems\"></Database>", "Systems"},
      {"<Database name=\"GameObjectArchetypes\"></Database><string name=\"NextLevel\">Arena</string>", "NextLevel"},
      {"<double name=\"DT\">1</double>", "DT"},
  };
  for (const auto& c : cases) {
    WriteArchetypes(c.file);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          loader_.LoadArchetypes(&root_);
        },
        testing::ExitedWithCode(1),
        std::string("The expression root->GetType\\(name\\) != META_MISSING failed\\.\n(.*\n)*"
                    "DETAILS: Archetypes\\.xml would replace the root entry \"") +
            c.clash + "\"\n")
        << c.clash;
  }
}

// Under a handler that returns (tests, tools), the clash leaves the root as it was.
TEST_F(ArchetypeLoaderTest, AClashLeavesTheRootUntouched) {
  static std::string details;
  AssertHandler previous = SetAssertHandler(+[](const char*, const char* text, const char*, int) { details = text; });
  WriteArchetypes("<Database name=\"GameObjectArchetypes\"></Database><string name=\"NextLevel\">Arena</string>");
  loader_.LoadArchetypes(&root_);
  SetAssertHandler(previous);
  EXPECT_EQ(details, "Archetypes.xml would replace the root entry \"NextLevel\"");
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "SplashScreens");
  EXPECT_EQ(root_.GetType("GameObjectArchetypes"), static_cast<unsigned>(META_MISSING));
}

}  // namespace
