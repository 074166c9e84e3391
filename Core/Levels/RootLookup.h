// Finding the root's own values by known key: its sub-databases, texts, flags and numbers.
#pragma once

#include <string>

#include "Core/Database.h"

// The root holds the engine's shared values beside the levels: sub-databases such as
// "GlobalVariables", "Menus" and "GameObjectArchetypes", texts such as "NextLevel", flags such as
// "isGamePaused". Every look-up here is quiet: no root database, a missing key, or a value of
// another kind gives a null handle and no printed line, so the caller keeps its own refusal or
// check. A handle is good only until the next call that can run a script or send a message at
// once: look the value up again after.
namespace levels {

// Root <key> as a database; null when it is missing or holds another kind of value.
DataHandle<Database> FindRootChild(KnownKey key);

// Root <key> as a text; null when it is missing or holds another kind of value.
DataHandle<std::string> FindRootText(KnownKey key);

// Root <key> as a bool; null when it is missing or holds another kind of value.
DataHandle<bool> FindRootFlag(KnownKey key);

// Root <key> as a double; null when it is missing or holds another kind of value.
DataHandle<double> FindRootNumber(KnownKey key);

}  // namespace levels
