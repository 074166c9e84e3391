// The level look-ups: each part found, and each missing or mistyped part a null handle without a printed line.
#include "Core/Levels/LevelLookup.h"

#include <gtest/gtest.h>

#include <string>

#include "Core/CoreServices.h"
#include "Support/Pools.h"

namespace {

// A root with the current level "Arena" loaded: a crate object and a "Meshes" component list.
class LevelLookupTest : public PoolTest {
 protected:
  LevelLookupTest() {
    InternKnownKeys();
    GetCoreServices().pRootDatabase = &root_;
    root_.Add<std::string>("Arena", "CurrentLevel");
    DataHandle<Database> arena = root_.Add<Database>("Levels")->Add<Database>("Arena");
    arena->Add<Database>("GameObjects")->Add<Database>("Crate")->Add<double>(1.0, "Mass");
    arena->Add<Database>("ComponentLists")->Add<Database>("Meshes");
    root_.GetHandle<Database>("Levels")->Add<Database>("Menu");
  }
  ~LevelLookupTest() override { GetCoreServices().pRootDatabase = nullptr; }

  DataHandle<Database> Arena() { return root_.GetHandle<Database>("Levels")->GetHandle<Database>("Arena"); }

  Database root_;
};

TEST_F(LevelLookupTest, FindsEachPartOfTheCurrentLevel) {
  EXPECT_EQ(levels::CurrentLevelName(), "Arena");
  EXPECT_EQ(levels::FindLevels().pData_, root_.GetHandle<Database>("Levels").pData_);
  EXPECT_EQ(levels::FindCurrentLevel().pData_, Arena().pData_);
  EXPECT_EQ(levels::FindLevel("Menu")->GetName(), "Menu");
  const DataHandle<Database> crate = levels::FindObject(levels::FindCurrentLevel(), "Crate");
  ASSERT_TRUE(crate.IsValid());
  EXPECT_EQ(*crate->GetHandle<double>("Mass"), 1.0);
  EXPECT_EQ(levels::FindObjects(Arena())->GetName(), "GameObjects");
  EXPECT_EQ(levels::FindComponentList(Arena(), KEY_Meshes)->GetName(), "Meshes");
}

// Each row takes one part away (or gives it another kind of value) and names the look-ups that
// must then come back null; none of them may print.
TEST_F(LevelLookupTest, AMissingOrMistypedPartGivesANullHandleQuietly) {
  struct Case {
    const char* what;
    void (*breakIt)(Database& root);
    bool levelGone;   // the current level cannot be found
    bool objectGone;  // Crate cannot be found
    bool listGone;    // Meshes cannot be found
  };
  const Case cases[] = {
      {"no current level entry", [](Database& r) { r.Remove("CurrentLevel"); }, true, true, true},
      {"current level is a number", [](Database& r) { r.Add<double>(3.0, "CurrentLevel"); }, true, true, true},
      {"current level not loaded", [](Database& r) { *r.GetHandle<std::string>("CurrentLevel") = "Hall"; }, true, true,
       true},
      {"no Levels", [](Database& r) { r.Remove("Levels"); }, true, true, true},
      {"Levels is a text", [](Database& r) { r.Add<std::string>("x", "Levels"); }, true, true, true},
      {"no GameObjects",
       [](Database& r) { r.GetHandle<Database>("Levels")->GetHandle<Database>("Arena")->Remove("GameObjects"); }, false,
       true, false},
      {"GameObjects is a number",
       [](Database& r) {
         r.GetHandle<Database>("Levels")->GetHandle<Database>("Arena")->Add<double>(1.0, "GameObjects");
       },
       false, true, false},
      {"no Crate",
       [](Database& r) {
         r.GetHandle<Database>("Levels")
             ->GetHandle<Database>("Arena")
             ->GetHandle<Database>("GameObjects")
             ->Remove("Crate");
       },
       false, true, false},
      {"no ComponentLists",
       [](Database& r) { r.GetHandle<Database>("Levels")->GetHandle<Database>("Arena")->Remove("ComponentLists"); },
       false, false, true},
      {"Meshes is a number",
       [](Database& r) {
         r.GetHandle<Database>("Levels")
             ->GetHandle<Database>("Arena")
             ->GetHandle<Database>("ComponentLists")
             ->Add<double>(2.0, "Meshes");
       },
       false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database root;
    GetCoreServices().pRootDatabase = &root;
    root.Add<std::string>("Arena", "CurrentLevel");
    DataHandle<Database> arena = root.Add<Database>("Levels")->Add<Database>("Arena");
    arena->Add<Database>("GameObjects")->Add<Database>("Crate");
    arena->Add<Database>("ComponentLists")->Add<Database>("Meshes");
    c.breakIt(root);
    testing::internal::CaptureStdout();
    const DataHandle<Database> level = levels::FindCurrentLevel();
    EXPECT_EQ(!level.IsValid(), c.levelGone);
    EXPECT_EQ(!levels::FindObject(level, "Crate").IsValid(), c.objectGone);
    EXPECT_EQ(!levels::FindComponentList(level, KEY_Meshes).IsValid(), c.listGone);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  GetCoreServices().pRootDatabase = &root_;
}

TEST_F(LevelLookupTest, CurrentLevelNameIsEmptyWithoutATextEntry) {
  root_.Add<double>(1.0, "CurrentLevel");
  EXPECT_FALSE(levels::CurrentLevelEntry().IsValid());
  EXPECT_EQ(levels::CurrentLevelName(), "");
  root_.Remove("CurrentLevel");
  EXPECT_EQ(levels::CurrentLevelName(), "");
}

// Before start-up has set the root (or after it has gone) nothing is found, and nothing fails.
TEST_F(LevelLookupTest, WithoutARootEveryLookupIsNull) {
  GetCoreServices().pRootDatabase = nullptr;
  EXPECT_EQ(levels::CurrentLevelName(), "");
  EXPECT_FALSE(levels::FindLevels().IsValid());
  EXPECT_FALSE(levels::FindLevel("Arena").IsValid());
  EXPECT_FALSE(levels::FindCurrentLevel().IsValid());
}

// A printed line names a level object with its level, a menu's object with its menu, an archetype
// as one, and a loaded level's own database (where the level's own scripts sit) as the level; a
// database that only sits where an object, a menu object, an archetype or a level might (a
// component, a level's list or own script, a tree outside "Levels", root "Menus" or root
// "GameObjectArchetypes") is named alone.
TEST_F(LevelLookupTest, DescribesALevelObjectWithItsLevelALevelAsItselfAndAnyOtherDatabaseAlone) {
  const DataHandle<Database> crate = levels::FindObject(Arena(), "Crate");
  ASSERT_TRUE(crate.IsValid());
  const DataHandle<Database> mesh = crate->Add<Database>("Mesh");
  const DataHandle<Database> levelScript = Arena()->Add<Database>("Script");
  const DataHandle<Database> spare = root_.Add<Database>("Spare")->Add<Database>("GameObjects")->Add<Database>("Crate");
  const DataHandle<Database> spareLevel = root_.GetHandle<Database>("Spare");
  const DataHandle<Database> panel = root_.Add<Database>("Menus")->Add<Database>("PauseMenu")->Add<Database>("Panel");
  const DataHandle<Database> panelHud = panel->Add<Database>("SpriteHUD");
  const DataHandle<Database> notMenus =
      root_.GetHandle<Database>("Spare")->Add<Database>("Menus")->Add<Database>("PauseMenu")->Add<Database>("Panel");
  const DataHandle<Database> badge = root_.Add<Database>("GameObjectArchetypes")->Add<Database>("Badge");
  const DataHandle<Database> badgeHud = badge->Add<Database>("SpriteHUD");
  const DataHandle<Database> notArchetypes =
      root_.GetHandle<Database>("Spare")->Add<Database>("GameObjectArchetypes")->Add<Database>("Badge");
  const struct {
    Database* node;
    const char* expected;
  } cases[] = {
      {crate.pData_, "object \"Crate\" in level \"Arena\""},
      {mesh.pData_, "object \"Mesh\""},
      {levels::FindComponentList(Arena(), KEY_Meshes).pData_, "object \"Meshes\""},
      {spare.pData_, "object \"Crate\""},
      {Arena().pData_, "level \"Arena\""},
      {levels::FindLevel("Menu").pData_, "level \"Menu\""},
      {levelScript.pData_, "object \"Script\""},
      {spareLevel.pData_, "object \"Spare\""},
      {panel.pData_, "object \"Panel\" in menu \"PauseMenu\""},
      {panelHud.pData_, "object \"SpriteHUD\""},
      {notMenus.pData_, "object \"Panel\""},
      {badge.pData_, "archetype \"Badge\""},
      {badgeHud.pData_, "object \"SpriteHUD\""},
      {notArchetypes.pData_, "object \"Badge\""},
  };
  for (const auto& c : cases) EXPECT_EQ(levels::DescribeObject(*c.node), c.expected);
  // Without a root no level can be found.
  GetCoreServices().pRootDatabase = nullptr;
  EXPECT_EQ(levels::DescribeObject(*crate), "object \"Crate\"");
  EXPECT_EQ(levels::DescribeObject(*Arena()), "object \"Arena\"");
}

// The root's own handle has no entry: a walk that starts there still finds its children.
TEST_F(LevelLookupTest, AWalkFromTheRootsEntrylessHandleFindsItsChildren) {
  const DataHandle<Database> rootHandle(&root_, nullptr);
  EXPECT_EQ(levels::FindChild(rootHandle, KeyId(KEY_Levels)).pData_, levels::FindLevels().pData_);
  EXPECT_FALSE(levels::FindChild(DataHandle<Database>(), KeyId(KEY_Levels)).IsValid());
}

}  // namespace
