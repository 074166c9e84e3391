// Interned key names: fixed ids for the well-known keys, ids modulo the engine's table size,
// look-ups in any order and look-ups that intern nothing. ctest runs every case in its own
// process, so the interning tables start fresh in each. The check on a full table is tested on
// small tables of the same kind (Tables/InternedNamesTest.cpp).
#include "Core/HashValue.h"

#include <gtest/gtest.h>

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

// 142,857 x 7 = 999,999: the next name wraps past MAX_STRING_NUM = 1,000,001 to 5.
TEST(HashValueTest, IdsWrapModuloTheTableSize) {
  for (int i = 0; i < 142857; ++i) HashValue("name" + std::to_string(i));
  EXPECT_EQ(ReverseHashValue(999999), "name142856");
  EXPECT_EQ(HashValue("the 142858th"), 5u);
  EXPECT_EQ(HashValue("the 142859th"), 12u);
  EXPECT_EQ(HashValue("name0"), 7u) << "an interned name keeps its id";
  EXPECT_EQ(ReverseHashValue(5), "the 142858th");
  EXPECT_EQ(ReverseHashValue(19), "") << "not handed out yet";
}

// A look-up finds the id a name was given and keeps nothing of a name never interned: the
// sequence goes on as if it had not been asked.
TEST(HashValueTest, LookUpsInternNothing) {
  InternKnownKeys();
  EXPECT_EQ(FindHashValue("CurrentLevel"), 399u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(FindHashValue("Bullet" + std::to_string(i)), kNoHashValue);
  EXPECT_EQ(FindHashValue(""), kNoHashValue);
  EXPECT_EQ(ReverseHashValue(1204), "");
  EXPECT_EQ(HashValue("Bullet7"), 1204u);
  EXPECT_EQ(FindHashValue("Bullet7"), 1204u);
  EXPECT_EQ(FindHashValue("bullet7"), kNoHashValue) << "case matters";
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

}  // namespace
