// What both sprite passes read of the database: the current level, a component's colour and alignment letters.
#pragma once

#include <string>

#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Platform/Math/Math.h"

namespace sprites {

// The reader of a sprite component, by its name: the world text's for a "SpriteWorld", else the
// HUD text's (a HUD image's kept checks and refusals read the same).
const content::Reader& ReaderOf(const Database& component);

// Levels.<CurrentLevel>; a level that is not loaded fails "Current level not found" (the null
// handle is returned when the check returns).
DataHandle<Database> CurrentLevel();

// Fills `objects` with the level's "GameObjects" entries; a level without that database (a menu
// or a file that gives none) has no objects, which is no error.
void GetObjectEntries(Database& level, Database::EntryList& objects);

// The component's "Color" as four floats ("xmfloat4" or "vec4"); a missing one is the null-data check.
DirectX::XMFLOAT4 ReadColor(Database& component);

// True for `upper` and its lower-case form: alignment letters may be written in either case.
inline bool IsLetter(char letter, char upper) { return letter == upper || letter == upper - 'A' + 'a'; }

// True when the colour hides its element: alpha exactly 0 (-0 included).
inline bool IsHidden(const DirectX::XMFLOAT4& color) { return color.w == 0.0f; }

// The "HorizontalAlignment" and "VerticalAlignment" letters. Either missing, or held as another
// kind than a char, fails the engine check, whose details name the key, the component and its
// object; false is returned when the check returns.
bool ReadAlignment(Database& component, char* horizontal, char* vertical);

}  // namespace sprites
