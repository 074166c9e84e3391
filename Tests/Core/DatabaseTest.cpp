// Database nodes, entries and handles: key order, replacement, copies, paths, printing.
// ctest runs every case in its own process, so the interning tables start fresh in each.
#include "Core/Database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <functional>

#include "Support/Pools.h"

namespace {

class DatabaseTest : public PoolTest {
 protected:
  std::vector<std::string> KeyOrder(const Database& db) {
    Database::EntryList entries;
    db.GetEntries(entries);
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.first);
    return names;
  }
};

TEST_F(DatabaseTest, ReplacingMovesTheKeyToTheEndWhateverTheType) {
  Database db;
  db.Add<double>(1.0, "A");
  db.Add<double>(2.0, "B");
  db.Add<double>(3.0, "C");
  DataHandle<std::string> a = db.Add<std::string>("text", "A");
  EXPECT_EQ(KeyOrder(db), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(db.GetType("A"), static_cast<unsigned>(META_STRING));
  EXPECT_EQ(*db.GetHandle<std::string>("A"), "text");
  EXPECT_EQ(a.pData_, db.GetHandle<std::string>("A").pData_);
  db.Remove("C");
  EXPECT_EQ(KeyOrder(db), (std::vector<std::string>{"B", "A"}));
}

// Adds, replacements and removals in a fixed pseudo-random mix, on nodes that stay small and
// on nodes that grow large (whose keys are indexed, and whose key list is compacted once half of
// it has gone): after every step the key order, the values and the missing keys match a plain
// model that erases a removed or replaced name from the middle of a list.
TEST_F(DatabaseTest, KeyOrderAndLookupsFollowEveryAddReplaceAndRemove) {
  for (const int names : {3, 8, 9, 40}) {
    Database db;
    std::vector<std::string> model;      // key order
    std::vector<int> values(names, -1);  // -1: not present
    unsigned state = 12345;
    auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (int step = 0; step < 600; ++step) {
      const int n = static_cast<int>(next() % names);
      const std::string name = "K" + std::to_string(n);
      const auto at = std::find(model.begin(), model.end(), name);
      if (at != model.end()) model.erase(at);
      // A third of the steps remove; the rest add or replace (moving the key to the end).
      if (next() % 3 == 0) {
        db.Remove(name);
        values[n] = -1;
      } else {
        db.Add<int>(step, name);
        model.push_back(name);
        values[n] = step;
      }
      ASSERT_EQ(KeyOrder(db), model) << names << " names, step " << step;
      for (int k = 0; k < names; ++k) {
        const std::string key = "K" + std::to_string(k);
        if (values[k] < 0) {
          ASSERT_EQ(db.GetType(key), static_cast<unsigned>(META_MISSING)) << key << " at step " << step;
        } else {
          ASSERT_EQ(*db.GetHandle<int>(key), values[k]) << key << " at step " << step;
        }
      }
    }
    // A copy keeps the order and the values.
    Database copy(db);
    EXPECT_EQ(KeyOrder(copy), model);
    for (const std::string& key : model) EXPECT_EQ(*copy.GetHandle<int>(key), *db.GetHandle<int>(key));
  }
}

TEST_F(DatabaseTest, ReplacingAMiddleKeyThenAddingKeepsTheOrderOfABigNode) {
  Database db;
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    db.Add<double>(i, "N" + std::to_string(i));
    expected.push_back("N" + std::to_string(i));
  }
  db.Add<std::string>("moved", "N10");
  db.Add<int>(1, "New");
  expected.erase(expected.begin() + 10);
  expected.push_back("N10");
  expected.push_back("New");
  EXPECT_EQ(KeyOrder(db), expected);
  EXPECT_EQ(*db.GetHandle<std::string>("N10"), "moved");
}

// A look-up by a name never written anywhere misses, quietly, and interns nothing: a script that
// asks for made-up names all session long costs no memory. Small nodes scan their keys and large
// ones index them; neither may take the id of no name for a key.
TEST_F(DatabaseTest, MissingKeysAreNotErrorsAndInternNothing) {
  for (int keys : {1, 20}) {
    const std::string n = std::to_string(keys);
    Database db;
    for (int i = 0; i < keys; ++i) db.Add<int>(i, "Present" + std::to_string(i));
    const unsigned before = HashValue("probe one " + n);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(db.GetHandle<int>("Absent " + n).IsValid());
    EXPECT_EQ(db.GetType("Absent too " + n), static_cast<unsigned>(META_MISSING));
    db.Remove("Absent three " + n);
    EXPECT_EQ(db.Find(kNoHashValue), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(HashValue("probe two " + n), before + 7) << "no look-up interned its name";
    EXPECT_EQ(FindHashValue("Absent " + n), kNoHashValue);
    EXPECT_EQ(KeyOrder(db).size(), static_cast<std::size_t>(keys));
    // Written once, the name is found like any other.
    db.Add<int>(7, "Absent " + n);
    EXPECT_EQ(*db.GetHandle<int>("Absent " + n), 7);
  }
}

TEST_F(DatabaseTest, KindCodesOfTheStoredTypes) {
  Database db;
  db.Add<double>("d");
  db.Add<int>("i");
  db.Add<std::string>("s");
  db.Add<bool>("b");
  db.Add<Database>("db");
  db.Add<float>("f");
  db.Add<unsigned>("u");
  db.Add<DataHandle<Database>>("h");
  // clang-format off
  const std::pair<const char*, unsigned> expected[] = {{"d", 0}, {"i", 1}, {"s", 2}, {"b", 3},
                                                       {"db", 4}, {"f", 6}, {"u", 6}, {"h", 6}};
  // clang-format on
  for (auto [name, code] : expected) EXPECT_EQ(db.GetType(name), code) << name;
}

TEST_F(DatabaseTest, AHandleOfTheWrongTypeIsNullAndNamesTheKey) {
  Database db;
  db.Add<float>(1.5f, "Speed");
  testing::internal::CaptureStdout();
  DataHandle<double> wrong = db.GetHandle<double>("Speed");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(wrong.IsValid());
  EXPECT_NE(printed.find("\"Speed\""), std::string::npos) << printed;
  EXPECT_FLOAT_EQ(*db.GetHandle<float>("Speed"), 1.5f);
}

TEST_F(DatabaseTest, WritesThroughOneHandleAreSeenThroughEveryOther) {
  Database db;
  DataHandle<int> first = db.Add<int>(1, "Score");
  DataHandle<int> second = db.GetHandle<int>(HashValue("Score"));
  *first = 42;
  EXPECT_EQ(*second, 42);
  EXPECT_EQ(*db.GetHandle<int>("Score"), 42);
}

TEST_F(DatabaseTest, DeepCopiesAreIndependentAndRelinkedUnderTheirNewParent) {
  Database root;
  DataHandle<Database> levels = root.Add<Database>("Levels");
  DataHandle<Database> archetype = root.Add<Database>("Archetype");
  DataHandle<Database> transform = archetype->Add<Database>("Transform");
  transform->Add<double>(1.0, "PositionX");
  archetype->Add<std::string>("potato", "Name");

  DataHandle<Database> copy = levels->Add<Database>(*archetype, "Potato");
  EXPECT_EQ(copy->GetName(), "Potato");
  EXPECT_EQ(copy->GetParentName(), "Levels");
  EXPECT_EQ(copy->GetFullPath(), "Levels.Potato");
  DataHandle<Database> copiedTransform = copy->GetHandle<Database>("Transform");
  EXPECT_EQ(copiedTransform->GetParent(), copy.pData_);
  EXPECT_EQ(copiedTransform->GetFullPath(), "Levels.Potato.Transform");
  EXPECT_EQ(KeyOrder(*copy), KeyOrder(*archetype));

  *copiedTransform->GetHandle<double>("PositionX") = 9.0;
  *copy->GetHandle<std::string>("Name") = "changed";
  EXPECT_EQ(*transform->GetHandle<double>("PositionX"), 1.0);
  EXPECT_EQ(*archetype->GetHandle<std::string>("Name"), "potato");
  EXPECT_EQ(copy->GetHandle<Database>("Transform")->GetType("PositionX"), static_cast<unsigned>(META_DOUBLE));
}

TEST_F(DatabaseTest, PathsStartBelowTheRoot) {
  Database root;
  EXPECT_EQ(root.GetFullPath(), "");
  DataHandle<Database> levels = root.Add<Database>("Levels");
  EXPECT_EQ(levels->GetFullPath(), "Levels");
  EXPECT_EQ(levels->GetParent(), &root);
  EXPECT_EQ(levels->Add<Database>("Arena")->Add<Database>("GameObjects")->GetFullPath(), "Levels.Arena.GameObjects");
}

TEST_F(DatabaseTest, RemovingOrDestroyingATreeGivesEveryBlockBack) {
  const unsigned before = BlocksInUse();
  {
    Database root;
    DataHandle<Database> level = root.Add<Database>("Level");
    for (int i = 0; i < 100; ++i) {
      DataHandle<Database> object = level->Add<Database>("Object" + std::to_string(i));
      object->Add<std::string>(std::string(64, 'x'), "Long");
      object->Add<double>(i, "Value");
    }
    root.Add<Database>(*level, "Copy");
    root.Remove("Level");
    EXPECT_GT(BlocksInUse(), before);
  }
  EXPECT_EQ(BlocksInUse(), before);
}

// A value that owns a tree of its own frees it from inside the walk over the tree that holds the
// value; both walks must finish, every block coming back.
TEST_F(DatabaseTest, AValueOwningATreeIsFreedInsideTheWalkOverItsHolder) {
  const unsigned before = BlocksInUse();
  {
    Database root;
    DataHandle<Database> holder = root.Add<Database>("Holder");
    std::vector<Database> owned(2);
    for (Database& tree : owned) {
      DataHandle<Database> inner = tree.Add<Database>("Inner");
      for (int i = 0; i < 20; ++i) inner->Add<double>(i, "Value" + std::to_string(i));
    }
    holder->Add<std::vector<Database>>(owned, "Trees");
    holder->Add<int>(7, "After");
    DataHandle<Database> sibling = root.Add<Database>("Sibling");
    sibling->Add<int>(1, "One");
    EXPECT_GT(BlocksInUse(), before);
  }
  EXPECT_EQ(BlocksInUse(), before);
}

TEST_F(DatabaseTest, CloneOfAStringEntryIsIndependent) {
  DatabaseEntry<std::string> entry("original", "Name");
  MetaDatabaseEntry* clone = entry.Clone();
  DataHandle<std::string> cloned = GetEntryHandle<std::string>(clone);
  *cloned = "changed";
  EXPECT_EQ(*entry.GetHandle(), "original");
  EXPECT_EQ(clone->GetName(), "Name");
  const unsigned size = clone->GetSize();
  EXPECT_EQ(size, entry.GetSize());
  clone->~MetaDatabaseEntry();
  FreeMemory(clone, size);
}

TEST_F(DatabaseTest, EntriesOfEveryTypeShareOneSize) {
  DatabaseEntry<bool> small(true, "b");
  DatabaseEntry<std::string> text("t", "s");
  EXPECT_EQ(small.GetSize(), text.GetSize());
}

TEST_F(DatabaseTest, PrintLinesOfEachKind) {
  Database db;
  struct Case {
    std::function<void()> add;
    const char* name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[&] { db.Add<double>(2.5, "D"); }, "D", "double (D) = 2.500000\n"},
      {[&] { db.Add<int>(-3, "I"); }, "I", "int (I) = -3\n"},
      {[&] { db.Add<std::string>("hello", "S"); }, "S", "string (S) = hello\n"},
      {[&] { db.Add<bool>(true, "B"); }, "B", "unknown (B)\n"},
      {[&] { db.Add<float>(0.25f, "F"); }, "F", "float (F) = 0.250000\n"},
      {[&] { db.Add<char>('q', "C"); }, "C", "char (C) = q\n"},
      {[&] { db.Add<unsigned>(7u, "U"); }, "U", "int (U) = 7\n"},
      {[&] { db.Add<DataHandle<Database>>("H"); }, "H", "unknown (H)\n"},
  };
  Database::EntryList entries;
  for (const Case& c : cases) {
    c.add();
    db.GetEntries(entries);
    testing::internal::CaptureStdout();
    entries.back().second->Print(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.name;
    testing::internal::CaptureStdout();
    entries.back().second->Print(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "    " + c.expected) << c.name;
  }
}

TEST_F(DatabaseTest, ADatabaseEntryPrintsItsChildrenOneLevelDeeper) {
  Database root;
  root.Add<Database>("Player")->Add<double>(2.5, "Speed");
  Database::EntryList entries;
  root.GetEntries(entries);
  testing::internal::CaptureStdout();
  entries[0].second->Print(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Database (Player) =\n  double (Speed) = 2.500000\n");
}

// Runs `work` on a thread with a small stack, so a walk that recursed once per nesting level
// would overflow it at a depth the test can still print.
void RunOnSmallStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 64 * 1024);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST_F(DatabaseTest, PrintingADeepTreeKeepsItsOrderWithoutRecursing) {
  constexpr int kDepth = 4000;
  Database root;
  Database* node = &root;
  for (int i = 0; i < kDepth; ++i) {
    node->Add<double>(i, "Before");
    node = node->Add<Database>("N").pData_;
  }
  Database::EntryList entries;
  root.GetEntries(entries);
  testing::internal::CaptureStdout();
  RunOnSmallStack([&] { entries.back().second->Print(0); });
  const std::string out = testing::internal::GetCapturedStdout();
  // Every node holds the same two keys, so the id-map order is the same in each: either every
  // value comes before its sibling node, or every node's whole sub-tree comes before the value.
  auto nodeLine = [](int depth) { return std::string(2 * depth, ' ') + "Database (N) =\n"; };
  auto valueLine = [](int depth) {
    return std::string(2 * depth, ' ') + "double (Before) = " + std::to_string(depth) + ".000000\n";
  };
  std::string valuesFirst, nodesFirst;
  for (int depth = 0; depth < kDepth; ++depth) {
    valuesFirst += nodeLine(depth);
    nodesFirst += nodeLine(depth);
    if (depth + 1 < kDepth) valuesFirst += valueLine(depth + 1);
  }
  for (int depth = kDepth - 1; depth >= 1; --depth) nodesFirst += valueLine(depth);
  EXPECT_TRUE(out == valuesFirst || out == nodesFirst) << out.substr(0, 400);
}

using DatabaseDeathTest = DatabaseTest;

TEST_F(DatabaseDeathTest, DereferencingANullHandleIsReported) {
  DataHandle<double> missing;
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EXIT(
      {
        dup2(2, 1);
        double value = *missing;
        (void)value;
      },
      testing::ExitedWithCode(1), "pData_ == NULL(.*\n)*DETAILS: Attempt to dereference null data pointer");
}

}  // namespace
