// The game's global values ("GlobalVariables") and the world and level catalogue.
#pragma once

#include "Core/Database.h"

// Adds root "Scripts" (empty) and "GlobalVariables" with every starting value, the clock
// values and the catalogue of Assets/Levels, then sets "SelectedWorld" to "NoSelectedWorld".
void AddGameGlobals(Database& root);

// Adds "WorldType0", "WorldType1", ... naming each sub-folder of `levelsFolder` (sorted) and one
// database per world holding "Level0", "Level1", ...: its file names without their last
// extension. A world named like a value the engine reads or writes itself ("ActivePlayer0" to
// "ActivePlayer3", the clock values, "AllPlayersNotLockedIn", "DrawSceneOverMenu",
// "SelectedWorld") is skipped with a printed line.
void AddWorldCatalogue(Database& globals, const std::string& levelsFolder);

// Writes the local month, day, day of the week (0 Sunday), hour and minute into "wMonth",
// "wDay", "wDayOfWeek", "wHour", "wMinute" of `globals` (added when missing).
void WriteClockValues(Database& globals);
