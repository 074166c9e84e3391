// What both sprite passes read of the database: the current level, a component's colour and alignment letters.
#pragma once

#include <string>

#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Platform/Math/Math.h"

namespace sprites {

// The reader of `object`'s sprite component `component` ("SpriteHUD" or "SpriteWorld"): the one of
// the sprite readers whose `when` the object meets (text or image). A component whose "IsText" is
// not an int gets its text reader, which refuses it.
const content::Reader& ReaderOf(const Database& object, KnownKey component);
// The same for a sprite component found by its name: a "SpriteWorld", or else a "SpriteHUD".
const content::Reader& ReaderOf(const Database& component);

// The part of a sprite component that says what kind of element it is ("IsText"), first of each
// of its readers' parts: what loading checks before it takes the name it loads.
const content::Part& KindPartOf(const Database& component);

// True for the reader of a text element, which names a font; the others name an image.
bool IsTextReader(const content::Reader& reader);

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

// The "HorizontalAlignment" and "VerticalAlignment" letters of a shown element, which `reader`
// reads. Either missing, or held as another kind than a char, fails the engine check, whose
// details name the key, the component and its object; false is returned when the check returns.
bool ReadAlignment(Database& component, const content::Reader& reader, char* horizontal, char* vertical);

}  // namespace sprites
