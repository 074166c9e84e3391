// Interned key names: fixed ids for the well-known keys, ids modulo the table size, look-ups in
// any order, and the collision report. ctest runs every case in its own process, so the interning
// tables start fresh in each.
#include "Core/HashValue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Core/KnownKeys.h"

namespace {

TEST(HashValueTest, KnownKeysGetFixedIdsInAFreshProcess) {
  InternKnownKeys();
  EXPECT_EQ(KeyId(KEY_Transform), 7u);
  EXPECT_EQ(KeyId(KEY_CurrentLevel), 399u);
  EXPECT_EQ(KeyId(KEY_isGamePaused), 448u);
  EXPECT_EQ(KeyId(KEY_wMinute), 1190u);
  EXPECT_EQ(HashValue("CurrentLevel"), 399u);
  EXPECT_EQ(ReverseHashValue(1190), "wMinute");
  EXPECT_EQ(KeyId(KEY_Script), 1197u);
  EXPECT_EQ(HashValue("SomethingNew"), 1204u);
  EXPECT_EQ(HashValue("somethingnew"), 1211u) << "case matters";
}

TEST(HashValueTest, IdsWrapModuloTheTableSize) {
  for (int i = 0; i < 1000; ++i) HashValue("name" + std::to_string(i));
  EXPECT_EQ(HashValue("the 1001st"), 6u);
  EXPECT_EQ(HashValue("the 1002nd"), 13u);
  EXPECT_EQ(HashValue("name0"), 7u) << "an interned name keeps its id";
}

// Thousands of names make the lookup table grow several times; each rebuild must still find
// every name already interned under the id it was given.
TEST(HashValueTest, EveryNameKeepsItsIdAsTheTableGrows) {
  std::vector<unsigned> ids;
  for (int i = 0; i < 3000; ++i) ids.push_back(HashValue("Object" + std::to_string(i)));
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "Object" + std::to_string(i);
    ASSERT_EQ(HashValue(name), ids[static_cast<std::size_t>(i)]) << name;
    ASSERT_EQ(ReverseHashValue(ids[static_cast<std::size_t>(i)]), name);
  }
}

// A file read again asks for its names in the order they were interned; other orders, and
// names of the same length that differ in one letter, must find their own ids all the same.
TEST(HashValueTest, NamesAskedForInAnyOrderKeepTheirIds) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("Part" + std::to_string(100 + i));
  std::vector<unsigned> ids;
  for (const std::string& name : names) ids.push_back(HashValue(name));
  const auto check = [&](std::size_t i, const char* order) {
    EXPECT_EQ(HashValue(names[i]), ids[i]) << names[i] << " asked for " << order;
  };
  for (std::size_t i = 0; i < names.size(); ++i) check(i, "in order");
  for (std::size_t i = names.size(); i-- > 0;) check(i, "in reverse");
  for (std::size_t i = 0; i < names.size(); i += 3) check(i, "skipping");
  for (std::size_t i = 0; i < names.size(); ++i) {
    check(i, "between others");
    EXPECT_NE(HashValue("Other" + std::to_string(i)), ids[i]);
  }
  EXPECT_EQ(HashValue("Part099"), HashValue("Part099")) << "a new name between known ones";
  for (std::size_t i = 0; i < names.size(); ++i) check(i, "again in order");
}

TEST(HashValueDeathTest, The7001stDistinctNameReportsTheCollision) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        for (int i = 0; i < 7000; ++i) HashValue("n" + std::to_string(i));
        HashValue("one too many");
      },
      testing::ExitedWithCode(1), "DETAILS: Collision in HashValue function \n Increase MAX_STRING_NUM");
}

}  // namespace
