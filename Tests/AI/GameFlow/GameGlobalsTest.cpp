// Game globals: starting values in order, the world catalogue, "Count", clock values, stick timers.
#include "AI/GameFlow/GameGlobals.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "AI/Events/StickRepeatTimers.h"
#include "AI/Menu/MenuControls.h"
#include "AI/ScriptingFixture.h"

namespace {

class GameGlobalsTest : public ScriptingTest {
 protected:
  // Alpine holds two plain levels, a name with an extra dot, a file with no extension, a hidden
  // file and a nested folder. The root adds a loose file, a hidden folder, two folders named like
  // existing globals and an empty Beach.
  void PrepareFolder() override {
    WorkingFolder::Write("Assets/Levels/Alpine/L1.xml", "");
    WorkingFolder::Write("Assets/Levels/Alpine/L2.xml", "");
    WorkingFolder::Write("Assets/Levels/Alpine/x.y.xml", "");
    WorkingFolder::Write("Assets/Levels/Alpine/noext", "");
    WorkingFolder::Write("Assets/Levels/Alpine/.hidden.xml", "");
    WorkingFolder::Write("Assets/Levels/Alpine/Nested/Inner.xml", "");
    WorkingFolder::Write("Assets/Levels/Top.xml", "");
    WorkingFolder::Write("Assets/Levels/.dotworld/L.xml", "");
    WorkingFolder::Write("Assets/Levels/ActivePlayer0/L.xml", "");
    WorkingFolder::Write("Assets/Levels/wMinute/L.xml", "");
    std::filesystem::create_directories("Assets/Levels/Beach");
  }

  // Keys come out in the order GetEntries gives, which the order tests rely on.
  std::vector<std::string> KeysOf(Database& node) {
    Database::EntryList entries;
    node.GetEntries(entries);
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.first);
    return keys;
  }

  double Number(const std::string& key) { return *Globals()->GetHandle<double>(key); }
  std::string Text(const std::string& key) { return *Globals()->GetHandle<std::string>(key); }
};

// Each WorldType<i> name is followed by that world's database. The loose file, the hidden folder
// and the folders named like globals add no world.
TEST_F(GameGlobalsTest, StartingValuesComeInTableOrderFollowedByTheCatalogue) {
  ai_.Load();
  // clang-format off
  const std::vector<std::string> expectedKeys = {
      "WinsPlayer0", "WinsPlayer1", "WinsPlayer2", "WinsPlayer3", "ActivePlayer0", "ActivePlayer1",
      "ActivePlayer2", "ActivePlayer3", "AutoPlay", "PotatoY", "PlayerPowerUp0", "PlayerPowerUp1",
      "PlayerPowerUp2", "PlayerPowerUp3", "PlayerTeam0", "PlayerTeam1", "PlayerTeam2", "PlayerTeam3",
      "SelectedWorld", "GameMode", "PlayerModel0", "PlayerModel1", "PlayerModel2", "PlayerModel3",
      "DrawSceneOverMenu", "MenuAdUPosition", "AllPlayersNotLockedIn", "ExplosionTimeRemaining",
      "MatchTimeRemaining", "MatchesStarted", "LostRoundsPlayer0", "LostRoundsPlayer1", "LostRoundsPlayer2",
      "LostRoundsPlayer3", "MatchResultPlayer0", "MatchResultPlayer1", "MatchResultPlayer2", "MatchResultPlayer3",
      "wMonth", "wDay", "wDayOfWeek", "wHour", "wMinute",
      "WorldType0", "Alpine", "WorldType1", "Beach"};
  // clang-format on
  EXPECT_EQ(KeysOf(*Globals()), expectedKeys);

  // clang-format off
  const std::pair<const char*, double> numbers[] = {
      {"WinsPlayer0", 0.0}, {"WinsPlayer3", 0.0}, {"ActivePlayer0", 1.0}, {"ActivePlayer3", 1.0},
      {"AutoPlay", 0.0}, {"PotatoY", -18.0}, {"PlayerPowerUp2", 0.0}, {"PlayerTeam0", -1.0},
      {"PlayerTeam3", -1.0}, {"DrawSceneOverMenu", 0.0}, {"MenuAdUPosition", 0.0},
      {"AllPlayersNotLockedIn", 0.0}, {"ExplosionTimeRemaining", 6000.0}, {"MatchTimeRemaining", 6000.0},
      {"MatchesStarted", 0.0}, {"LostRoundsPlayer0", 0.0}, {"LostRoundsPlayer3", 0.0}, {"MatchResultPlayer0", 0.0},
      {"MatchResultPlayer3", 0.0}};
  // clang-format on
  for (auto [key, value] : numbers) {
    EXPECT_EQ(Globals()->GetType(key), META_DOUBLE) << key;
    EXPECT_EQ(Number(key), value) << key;
  }
  EXPECT_EQ(Text("SelectedWorld"), "NoSelectedWorld");
  EXPECT_EQ(Text("GameMode"), "TRIPNULL");
  EXPECT_EQ(Text("PlayerModel2"), "Tamsel");
  // Count lives on the root, not among the globals, and starts at 0.
  EXPECT_EQ(*root_.GetHandle<double>("Count"), 0.0);
  ASSERT_EQ(root_.GetType("Scripts"), META_DATABASE);
  EXPECT_TRUE(KeysOf(*root_.GetHandle<Database>("Scripts")).empty());
}

// Level names lose only a final ".xml", so "x.y.xml" gives "x.y" and "noext" stays as is. Hidden
// files and nested folders are left out, and the rest are sorted.
TEST_F(GameGlobalsTest, CatalogueListsWorldsAndTheirLevelsSorted) {
  ai_.Load();
  EXPECT_EQ(Text("WorldType0"), "Alpine");
  EXPECT_EQ(Text("WorldType1"), "Beach");
  // The WorldType numbering stops right after the last world.
  EXPECT_EQ(Globals()->GetType("WorldType2"), META_MISSING);
  DataHandle<Database> alpine = Globals()->GetHandle<Database>("Alpine");
  EXPECT_EQ(KeysOf(*alpine), (std::vector<std::string>{"Level0", "Level1", "Level2", "Level3"}));
  const char* const levels[] = {"L1", "L2", "noext", "x.y"};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(*alpine->GetHandle<std::string>("Level" + std::to_string(j)), levels[j]);
  EXPECT_TRUE(KeysOf(*Globals()->GetHandle<Database>("Beach")).empty());
  // Folders named like values the engine keeps as numbers do not replace them.
  EXPECT_EQ(Globals()->GetType("ActivePlayer0"), META_DOUBLE);
  EXPECT_EQ(Globals()->GetType("wMinute"), META_DOUBLE);
}

// With no Levels folder the starting values are still set, and no world is listed.
TEST_F(GameGlobalsTest, MissingLevelsFolderGivesNoWorlds) {
  std::filesystem::remove_all("Assets/Levels");
  ai_.Load();
  EXPECT_EQ(Globals()->GetType("WorldType0"), META_MISSING);
  EXPECT_EQ(Text("SelectedWorld"), "NoSelectedWorld");
}

// Each update adds one to Count whatever dt is, even 16 s.
TEST_F(GameGlobalsTest, UpdateCountsFramesAndRefreshesTheClockOnlyWhileAMenuIsOpen) {
  StartScripting();
  ai_.Update(0.016f);
  ai_.Update(16.0f);
  EXPECT_EQ(*root_.GetHandle<double>("Count"), 2.0);

  *Globals()->GetHandle<double>("wMinute") = -1.0;
  *Globals()->GetHandle<double>("wMonth") = -1.0;
  // With no menu open, the clock values are left as they were, here -1.
  ai_.Update(0.016f);
  EXPECT_EQ(Number("wMinute"), -1.0);

  SetMenuOpen(true);
  // Reading the time before and after covers a minute or month that turns during the update.
  const std::time_t before = std::time(nullptr);
  ai_.Update(0.016f);
  const std::time_t after = std::time(nullptr);
  SetMenuOpen(false);
  std::tm early{};
  std::tm late{};
  localtime_r(&before, &early);
  localtime_r(&after, &late);
  EXPECT_TRUE(Number("wMinute") == early.tm_min || Number("wMinute") == late.tm_min) << Number("wMinute");
  // The month is 1-based: tm_mon plus one.
  EXPECT_TRUE(Number("wMonth") == early.tm_mon + 1 || Number("wMonth") == late.tm_mon + 1) << Number("wMonth");
  EXPECT_GE(Number("wDayOfWeek"), 0.0);
  EXPECT_LE(Number("wDayOfWeek"), 6.0);
  EXPECT_EQ(*root_.GetHandle<double>("Count"), 4.0);
}

// Traced: 0.2 - 0.5 = -0.3. A timer at or below zero then stays where it is, so neither -0.3, the
// negative start nor zero changes.
TEST_F(GameGlobalsTest, StickRepeatTimersCountDownOnlyWhileAboveZero) {
  StartScripting();
  StickRepeatTimer(1) = 0.2;
  StickRepeatTimer(2) = -0.5;
  ai_.Update(0.5f);
  EXPECT_DOUBLE_EQ(StickRepeatTimer(1), -0.3);
  ai_.Update(0.5f);
  EXPECT_DOUBLE_EQ(StickRepeatTimer(1), -0.3);
  EXPECT_EQ(StickRepeatTimer(0), 0.0);
  EXPECT_EQ(StickRepeatTimer(2), -0.5);
}

}  // namespace
