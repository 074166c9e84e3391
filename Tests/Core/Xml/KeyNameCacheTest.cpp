// The reader's key-name cache: every lookup gives the name's interned id, however names collide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/HashValue.h"
#include "Core/Xml/KeyNameCache.h"

namespace {

// Long names that agree in their first and last eight bytes and in length pick the same slot, so
// only a comparison of the whole name tells them apart; short names that follow them in that
// slot must not be compared against a long name left behind.
TEST(KeyNameCacheTest, NamesSharingASlotEachGetTheirOwnId) {
  // clang-format off
  const std::vector<std::string> names = {
      "CacheHead_middle_one_CacheTail", "CacheHead_middle_two_CacheTail", "CacheHead_middle_six_CacheTail",
      "ShortKey", "CacheHead", "CacheHead_middle_one_CacheTail"};
  // clang-format on
  KeyNameCache cache;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& name : names) EXPECT_EQ(cache.Lookup(name), HashValue(name)) << name << " round " << round;
    for (auto it = names.rbegin(); it != names.rend(); ++it) EXPECT_EQ(cache.Lookup(*it), HashValue(*it)) << *it;
  }
}

// Names asked for in a repeating order are found through the slot that followed the last one;
// when the order changes, or a name in the sequence is replaced by another of the same length,
// every look-up must still give the asked name's own id.
TEST(KeyNameCacheTest, NamesInAChangingOrderEachGetTheirOwnId) {
  const std::vector<std::string> keys = {"Transform", "PositionX", "PositionY", "PositionZ", "Scale", "Mesh"};
  KeyNameCache cache;
  for (int object = 0; object < 50; ++object) {
    std::vector<std::string> order = keys;
    // Names of one length in another order, and a new name of the same length in a known place.
    if (object % 7 == 3) std::swap(order[2], order[3]);
    if (object % 11 == 5) order[1] = "Position" + std::string(1, static_cast<char>('a' + object % 26));
    order.insert(order.begin(), "Object" + std::to_string(object));
    for (const std::string& name : order)
      EXPECT_EQ(cache.Lookup(name), HashValue(name)) << name << " in object " << object;
  }
}

}  // namespace
