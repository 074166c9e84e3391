// The listeners that load, start, end and close script components as objects and levels come and go.
#pragma once

#include "Core/AbstractPointer.h"

// Every listener has the bus form (args, argCount, data, dataCount); the scripting system's
// listener table registers each behind the one argument check, so it reads only what fits.

// "msgObjectCreated" / "msgLevelObjectCreated"(DataHandle<Database> object, object name, level
// name): loads each script slot of the object in turn and calls its "Start".
void OnObjectCreated(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
// "msgObjectDestroyed"(object name, level name): "End", unlist and close each slot.
void OnObjectDestroyed(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
// "LevelInitializeComplete"(level): drops inactive players, loads the level's own scripts.
void OnLevelInitializeComplete(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
// "LevelSwitched"(old, new): "End" on every script of old, then "Start" on every script of new.
void OnLevelSwitched(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
// "UnloadLevel"(level): closes every listed script of the level without "End".
void OnUnloadLevel(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
// "UnloadAllLevels"(): "End" and close on every listed script of every level.
void OnUnloadAllLevels(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
// "ResourceReloaded"(name): a changed ".lua" file reruns in every component using it.
void OnResourceReloaded(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
// "ConsolePrint"(text): prints the text and a line feed.
void OnConsolePrint(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
