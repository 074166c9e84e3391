// The reader's key-name cache: every lookup gives the name's interned id, however names collide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/HashValue.h"
#include "Core/KeyNameCache.h"

namespace {

// Long names that agree in their first and last eight bytes and in length pick the same slot, so
// only a comparison of the whole name tells them apart; short names that follow them in that
// slot must not be compared against a long name left behind.
TEST(KeyNameCacheTest, NamesSharingASlotEachGetTheirOwnId) {
  const std::vector<std::string> names = {
      "CacheHead_middle_one_CacheTail", "CacheHead_middle_two_CacheTail", "CacheHead_middle_six_CacheTail",
      "ShortKey", "CacheHead", "CacheHead_middle_one_CacheTail"};
  KeyNameCache cache;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& name : names) EXPECT_EQ(cache.Lookup(name), HashValue(name)) << name << " round " << round;
    for (auto it = names.rbegin(); it != names.rend(); ++it) EXPECT_EQ(cache.Lookup(*it), HashValue(*it)) << *it;
  }
}

}  // namespace
