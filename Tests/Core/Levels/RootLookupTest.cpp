// The root look-ups: each value found by its known key, a missing or mistyped one null and quiet.
#include "Core/Levels/RootLookup.h"

#include <gtest/gtest.h>

#include <string>

#include "Core/CoreServices.h"
#include "Support/Pools.h"

namespace {

// A root holding one value of each kind the look-ups find.
class RootLookupTest : public PoolTest {
 protected:
  RootLookupTest() {
    InternKnownKeys();
    GetCoreServices().pRootDatabase = &root_;
    root_.Add<Database>("GlobalVariables")->Add<double>(1.0, "ActivePlayer0");
    root_.Add<std::string>("Arena", "NextLevel");
    root_.Add<bool>(true, "isGamePaused");
    root_.Add<double>(3.0, "Count");
  }
  ~RootLookupTest() override { GetCoreServices().pRootDatabase = nullptr; }

  Database root_;
};

// The handles are the root's own entries: a write through one is seen by the next reader.
TEST_F(RootLookupTest, FindsEachKindOfRootValueByItsKey) {
  const DataHandle<Database> globals = levels::FindRootChild(KEY_GlobalVariables);
  ASSERT_TRUE(globals.IsValid());
  EXPECT_EQ(globals.pData_, root_.GetHandle<Database>("GlobalVariables").pData_);
  EXPECT_EQ(*globals->GetHandle<double>("ActivePlayer0"), 1.0);

  const DataHandle<std::string> next = levels::FindRootText(KEY_NextLevel);
  ASSERT_TRUE(next.IsValid());
  *next = "LevelTitleScreen";
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "LevelTitleScreen");

  const DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
  ASSERT_TRUE(paused.IsValid());
  *paused = false;
  EXPECT_FALSE(*root_.GetHandle<bool>("isGamePaused"));

  const DataHandle<double> count = levels::FindRootNumber(KEY_Count);
  ASSERT_TRUE(count.IsValid());
  EXPECT_EQ(*count, 3.0);
}

// Each row replaces or removes the four values; every look-up must then be null, and none may
// print (a caller that refuses prints its own line).
TEST_F(RootLookupTest, AMissingOrMistypedValueGivesANullHandleQuietly) {
  struct Case {
    const char* what;
    void (*breakIt)(Database& root);
  };
  const Case cases[] = {
      {"every value removed",
       [](Database& r) {
         for (const char* key : {"GlobalVariables", "NextLevel", "isGamePaused", "Count"}) r.Remove(key);
       }},
      {"every value a number of another type",
       [](Database& r) {
         r.Add<int>(1, "GlobalVariables");
         r.Add<int>(2, "NextLevel");
         r.Add<int>(3, "isGamePaused");
         r.Add<int>(4, "Count");
       }},
      // Each kind holds what another look-up finds, so no look-up accepts a neighbour's kind.
      {"the kinds swapped round",
       [](Database& r) {
         r.Add<std::string>("x", "GlobalVariables");
         r.Add<bool>(true, "NextLevel");
         r.Add<double>(1.0, "isGamePaused");
         r.Add<Database>("Count");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database root;
    GetCoreServices().pRootDatabase = &root;
    for (const char* key : {"GlobalVariables", "NextLevel", "isGamePaused", "Count"}) root.Add<double>(0.0, key);
    c.breakIt(root);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(levels::FindRootChild(KEY_GlobalVariables).IsValid());
    EXPECT_FALSE(levels::FindRootText(KEY_NextLevel).IsValid());
    EXPECT_FALSE(levels::FindRootFlag(KEY_isGamePaused).IsValid());
    EXPECT_FALSE(levels::FindRootNumber(KEY_Count).IsValid());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  GetCoreServices().pRootDatabase = &root_;
}

// Before start-up has set the root (or after it has gone) nothing is found, and nothing fails.
TEST_F(RootLookupTest, WithoutARootEveryLookupIsNull) {
  GetCoreServices().pRootDatabase = nullptr;
  EXPECT_FALSE(levels::FindRootChild(KEY_GlobalVariables).IsValid());
  EXPECT_FALSE(levels::FindRootText(KEY_NextLevel).IsValid());
  EXPECT_FALSE(levels::FindRootFlag(KEY_isGamePaused).IsValid());
  EXPECT_FALSE(levels::FindRootNumber(KEY_Count).IsValid());
}

}  // namespace
