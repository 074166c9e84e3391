// The interning sequence on tables small enough to fill: every id once, each turned back into its
// name, finds that keep nothing, and the full table's check with the name and the count.
#include "Core/Tables/InternedNames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Core/Tables/ShortStringHash.h"

namespace {

unsigned Intern(InternedNames& names, const std::string& name) { return names.Intern(name, HashShortString(name)); }
unsigned Find(InternedNames& names, const std::string& name) { return names.Find(name, HashShortString(name)); }

// The sequence visits every id below the modulus before it comes round, and each id gives back
// the name it was handed to, however the modulus divides.
TEST(InternedNamesTest, EveryIdOnceAndEachBackToItsName) {
  for (unsigned modulus : {8u, 71u, 7001u, 7003u}) {
    InternedNames names(modulus);
    std::set<unsigned> ids;
    for (unsigned i = 0; i + 1 < modulus; ++i) {
      const unsigned id = Intern(names, "n" + std::to_string(i));
      ASSERT_EQ(id, 7u * (i + 1) % modulus) << "name " << i + 1 << " of modulus " << modulus;
      ids.insert(id);
    }
    EXPECT_EQ(ids.size(), modulus - 1) << modulus;
    EXPECT_EQ(ids.count(InternedNames::kNoId), 0u) << modulus;
    for (unsigned i = 0; i + 1 < modulus; ++i) {
      const std::string name = "n" + std::to_string(i);
      ASSERT_EQ(names.NameOf(7u * (i + 1) % modulus), name) << modulus;
      ASSERT_EQ(Find(names, name), 7u * (i + 1) % modulus) << modulus;
    }
    EXPECT_EQ(names.NameOf(InternedNames::kNoId), "");
    EXPECT_EQ(names.NameOf(modulus), "") << "an id past the table";
  }
}

// Before the table is full, an id not handed out yet names nothing, and a find keeps nothing:
// the next name gets the id it would have got without it.
TEST(InternedNamesTest, FindsKeepNothingAndUnusedIdsNameNothing) {
  InternedNames names(7001);
  EXPECT_EQ(Intern(names, "First"), 7u);
  EXPECT_EQ(Find(names, "Asked about only"), InternedNames::kNoId);
  EXPECT_EQ(Find(names, ""), InternedNames::kNoId);
  EXPECT_EQ(Intern(names, "Second"), 14u);
  EXPECT_EQ(names.Count(), 2u);
  EXPECT_EQ(names.NameOf(21), "") << "not handed out yet";
  EXPECT_EQ(names.NameOf(6), "") << "the id after the wrap, not handed out yet";
  EXPECT_EQ(Intern(names, ""), 21u) << "the empty name is a name like any other";
  EXPECT_EQ(Find(names, "First"), 7u);
}

AssertHandler gPrevious = nullptr;
std::vector<std::string> gReports;
void Record(const char* expression, const char* details, const char*, int) {
  gReports.push_back(std::string(expression) + " | " + details);
}

// The check on a full table names the name and the count, and, should a test's handler return,
// the name is not kept and the table goes on answering for the names it holds.
TEST(InternedNamesTest, AFullTableRefusesTheNextNameAndKeepsTheRest) {
  InternedNames names(15);
  for (int i = 0; i < 14; ++i) Intern(names, "n" + std::to_string(i));
  gReports.clear();
  gPrevious = SetAssertHandler(&Record);
  EXPECT_EQ(Intern(names, "one too many"), InternedNames::kNoId);
  EXPECT_EQ(Intern(names, "n3"), 7u * 4 % 15) << "a held name is no new name";
  SetAssertHandler(gPrevious);
  ASSERT_EQ(gReports.size(), 1u);
  EXPECT_EQ(gReports[0],
            "cReverseLookupTable_[nextOpenHash] != \"\" | Collision in HashValue function \n Increase MAX_STRING_NUM "
            "(\"one too many\" would be name 15; 14 names are interned, as many as the table holds)");
  EXPECT_EQ(Find(names, "one too many"), InternedNames::kNoId);
  EXPECT_EQ(names.Count(), 14u);
  EXPECT_EQ(names.NameOf(7), "n0");
}

TEST(InternedNamesDeathTest, TheNameAfterAFullTableEndsTheEngineNamingIt) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        InternedNames names(7001);
        for (int i = 0; i < 7000; ++i) Intern(names, "n" + std::to_string(i));
        Intern(names, "one too many");
      },
      testing::ExitedWithCode(1),
      "The expression cReverseLookupTable_\\[nextOpenHash\\] != \"\" failed(.|\n)*"
      "DETAILS: Collision in HashValue function \n Increase MAX_STRING_NUM \\(\"one too many\" would be name 7001; "
      "7000 names are interned, as many as the table holds\\)");
}

}  // namespace
