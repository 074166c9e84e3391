// Announcing a new game object to the engine systems, safely against listeners that destroy it.
#pragma once

#include <string>

#include "Core/Database.h"

// Sends `message` ("msgObjectCreated" or "msgLevelObjectCreated") at once with (object, name,
// level). Any listener may destroy the object (a script's "Start", say): the listeners after it
// are then not called, so none of them meets a freed object, and whatever the earlier ones made
// for it went with "msgObjectDestroyed". Returns whether the object outlived the announcement.
bool AnnounceObject(const char* message, DataHandle<Database> object, const std::string& name,
                    const std::string& level);
