// Announcing a game object's creation and destruction to the engine systems, safely against
// listeners that destroy or replace it meanwhile.
#pragma once

#include <string>

#include "Core/CoreMessages.h"
#include "Core/Database.h"

// Sends `message` ("msgObjectCreated" or "msgLevelObjectCreated") at once with (object, name,
// level). Any listener may destroy the object (a script's "Start", say): the listeners after it
// are then not called, so none of them meets a freed object, and whatever the earlier ones made
// for it went with "msgObjectDestroyed". Returns whether the object outlived the announcement.
bool AnnounceObject(const MessageOf<msg::msgObjectCreated>& message, DataHandle<Database> object,
                    const std::string& name, const std::string& level);

// Sends "msgObjectDestroyed"(name, level) at once, then removes `object` (null when there is no
// such object) from the database holding it. Only the object that was there when the announcement
// began is removed: one that listeners made under the same name meanwhile has been announced by
// itself and stays, and one they already removed is not looked for. Returns whether it removed it.
bool RetireObject(DataHandle<Database> object, const std::string& name, const std::string& level);
