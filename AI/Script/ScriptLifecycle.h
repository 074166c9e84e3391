// The listeners that load, start, end and close script components as objects and levels come and go.
#pragma once

#include "Core/MessageListener.h"

// Every listener has the bus form (args, argCount, data, dataCount); the scripting system's
// listener table registers each behind the one argument check, so it reads only what fits.

// "msgObjectCreated" / "msgLevelObjectCreated"(DataHandle<Database> object, object name, level
// name): loads each script slot of the object in turn, up to the first missing one, and calls its
// "Start"; a slot holding another kind of value than a database runs nothing and gets its line.
Listener OnObjectCreated;
// "msgObjectDestroyed"(object name, level name): "End", unlist and close each slot.
Listener OnObjectDestroyed;
// "LevelInitializeComplete"(level): drops inactive players, loads the level's own scripts (its
// slots as an object's, a slot of another kind with its line).
Listener OnLevelInitializeComplete;
// "LevelSwitched"(old, new): "End" on every script of old, then "Start" on every script of new.
Listener OnLevelSwitched;
// "UnloadLevel"(level): closes every listed script of the level without "End".
Listener OnUnloadLevel;
// "UnloadAllLevels"(): "End" and close on every listed script of every level.
Listener OnUnloadAllLevels;
// "ResourceReloaded"(name): a changed ".lua" file reruns in every component using it.
Listener OnResourceReloaded;
// "ConsolePrint"(text): prints the text and a line feed.
Listener OnConsolePrint;
