// Building "GlobalVariables": starting values, clock values and the world catalogue.
#include "AI/GameFlow/GameGlobals.h"

#include <ctime>
#include <string>
#include <vector>

#include "Core/ListDirectory.h"
#include "Core/Print.h"

namespace {

struct StartingNumber {
  const char* name;
  double value;
};

void AddNumbers(Database& globals, std::initializer_list<StartingNumber> numbers) {
  for (const StartingNumber& number : numbers) globals.Add<double>(number.value, number.name);
}

void AddStartingValues(Database& globals) {
  // clang-format off
  AddNumbers(globals, {{"WinsPlayer0", 0.0}, {"WinsPlayer1", 0.0}, {"WinsPlayer2", 0.0}, {"WinsPlayer3", 0.0},
                       {"ActivePlayer0", 1.0}, {"ActivePlayer1", 1.0}, {"ActivePlayer2", 1.0}, {"ActivePlayer3", 1.0},
                       {"AutoPlay", 0.0}, {"PotatoY", -18.0},
                       {"PlayerPowerUp0", 0.0}, {"PlayerPowerUp1", 0.0}, {"PlayerPowerUp2", 0.0}, {"PlayerPowerUp3", 0.0},
                       {"PlayerTeam0", -1.0}, {"PlayerTeam1", -1.0}, {"PlayerTeam2", -1.0}, {"PlayerTeam3", -1.0}});
  // clang-format on
  globals.Add<std::string>(std::string("TRIPNULL"), "SelectedWorld");
  globals.Add<std::string>(std::string("TRIPNULL"), "GameMode");
  for (int i = 0; i < 4; ++i) globals.Add<std::string>(std::string("Tamsel"), "PlayerModel" + std::to_string(i));
  // clang-format off
  AddNumbers(globals, {{"DrawSceneOverMenu", 0.0}, {"MenuAdUPosition", 0.0}, {"AllPlayersNotLockedIn", 0.0},
                       {"ExplosionTimeRemaining", 6000.0}, {"MatchTimeRemaining", 6000.0}});
  // clang-format on
  // The game's count of the matches started this run, by which its arenas take turns: the wins
  // cannot tell (a team win counts twice, an abandoned match not at all), and a script's own
  // values end with its level.
  globals.Add<double>(0.0, "MatchesStarted");
  // What the arena's match decides by, published for the HUD to show: the rounds each player's
  // side has lost and, once the match is over, whether that side won (1) or lost (-1).
  // clang-format off
  AddNumbers(globals, {{"LostRoundsPlayer0", 0.0}, {"LostRoundsPlayer1", 0.0}, {"LostRoundsPlayer2", 0.0},
                       {"LostRoundsPlayer3", 0.0}, {"MatchResultPlayer0", 0.0}, {"MatchResultPlayer1", 0.0},
                       {"MatchResultPlayer2", 0.0}, {"MatchResultPlayer3", 0.0}});
  // clang-format on
}

// Names the engine itself reads or writes as numbers, or writes after the catalogue: a world
// folder of such a name would replace the value with a database and break its readers.
bool IsEngineValueName(const std::string& name) {
  // clang-format off
  static const char* const kNames[] = {"ActivePlayer0", "ActivePlayer1", "ActivePlayer2", "ActivePlayer3",
                                       "wMonth", "wDay", "wDayOfWeek", "wHour", "wMinute",
                                       "AllPlayersNotLockedIn", "DrawSceneOverMenu", "SelectedWorld"};
  // clang-format on
  for (const char* known : kNames) {
    if (name == known) return true;
  }
  return false;
}

void SetClockValue(Database& globals, const char* name, double value) {
  if (globals.GetType(name) == META_DOUBLE) {
    *globals.GetHandle<double>(name) = value;
  } else {
    globals.Add<double>(value, name);
  }
}

}  // namespace

void WriteClockValues(Database& globals) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SetClockValue(globals, "wMonth", local.tm_mon + 1);
  SetClockValue(globals, "wDay", local.tm_mday);
  SetClockValue(globals, "wDayOfWeek", local.tm_wday);
  SetClockValue(globals, "wHour", local.tm_hour);
  SetClockValue(globals, "wMinute", local.tm_min);
}

void AddWorldCatalogue(Database& globals, const std::string& levelsFolder) {
  std::vector<std::string> worlds;
  ListDirectory(levelsFolder + "/*", &worlds, false, true);
  int worldNumber = 0;
  for (const std::string& world : worlds) {
    if (IsEngineValueName(world)) {
      Print(PrintArea::Scripting, "World folder \"%s\" skipped: the engine keeps a value of that name\n",
            world.c_str());
      continue;
    }
    globals.Add<std::string>(world, "WorldType" + std::to_string(worldNumber++));
    DataHandle<Database> levels = globals.Add<Database>(world);
    std::vector<std::string> files;
    ListDirectory(levelsFolder + "/" + world + "/*", &files, true, false);
    for (std::size_t j = 0; j < files.size(); ++j) {
      const std::size_t dot = files[j].rfind('.');
      levels->Add<std::string>(dot == std::string::npos ? files[j] : files[j].substr(0, dot),
                               "Level" + std::to_string(j));
    }
  }
}

void AddGameGlobals(Database& root) {
  root.Add<Database>("Scripts");
  DataHandle<Database> globals = root.Add<Database>("GlobalVariables");
  AddStartingValues(*globals);
  WriteClockValues(*globals);
  AddWorldCatalogue(*globals, "Assets/Levels");
  *globals->GetHandle<std::string>("SelectedWorld") = "NoSelectedWorld";
}
