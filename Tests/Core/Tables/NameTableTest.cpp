// The name table behind interned key names and the bus's message names: positions in order of
// first sight, kept as the index grows from its smallest size.
#include "Core/Tables/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameTableTest, NamesKeepTheirPositionsAsTheIndexGrows) {
  NameTable table(2);
  std::vector<std::string> names = {
      "", "a", "PositionX", "PositionY", std::string(40, 'x'), std::string(40, 'x') + "y"};
  for (int i = 0; i < 500; ++i) names.push_back("Object" + std::to_string(i));
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(table.Intern(names[i], HashShortString(names[i])), i) << '"' << names[i] << '"';
  }
  ASSERT_EQ(table.Size(), names.size());
  for (std::size_t i = names.size(); i-- > 0;) {
    const NameTable::Place place = table.Find(names[i], HashShortString(names[i]));
    ASSERT_EQ(place.position, i) << '"' << names[i] << '"';
    EXPECT_EQ(table.NameAt(place.position), names[i]);
    EXPECT_TRUE(table.Holds(place.position, names[i], HashShortString(names[i])));
  }
  EXPECT_EQ(table.Find("Object500", HashShortString("Object500")).position, NameTable::kNone);
  EXPECT_FALSE(table.Holds(2, "PositionY", HashShortString("PositionY")));
  EXPECT_EQ(table.Intern("Object500", HashShortString("Object500")), names.size());
}

}  // namespace
