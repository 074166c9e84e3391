// What both sprite passes read of the database: the current level, a component's colour and alignment letters.
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteComponents.h"

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/SceneDatabase.h"

namespace sprites {

namespace {

// A component counts as world only when its name equals the SpriteWorld entry of KnownKeyTable.
// Callers below treat every other name as HUD.
bool IsWorld(const Database& component) { return component.GetName() == KnownKeyTable[KEY_SpriteWorld]; }

}  // namespace

const content::Reader& ReaderOf(const Database& object, KnownKey component) {
  const content::Reader* reader = content::ReaderFor(object, component, content::kSpriteReaders);
  if (reader != nullptr) return *reader;
  // The fallback depends on `component` alone: only KEY_SpriteWorld gets the world text reader,
  // and every other key gets the HUD one.
  return component == KEY_SpriteWorld ? content::kWorldTextReader : content::kHudTextReader;
}

const content::Reader& ReaderOf(const Database& component) {
  return ReaderOf(content::OwnerOf(component), IsWorld(component) ? KEY_SpriteWorld : KEY_SpriteHUD);
}

const content::Part& KindPartOf(const Database& component) {
  return IsWorld(component) ? content::kWorldKindPart : content::kHudKindPart;
}

bool IsTextReader(const content::Reader& reader) {
  // The comparison is by address, so only these two reader objects count, never an equal copy.
  return &reader == &content::kHudTextReader || &reader == &content::kWorldTextReader;
}

DataHandle<Database> CurrentLevel() {
  DataHandle<Database> dhCurLevel = levels::FindCurrentLevel();
  // The invalid handle is still returned after the check, so callers such as DrawHUD test IsValid
  // themselves.
  HP_FAIL_IF_TEXT(!dhCurLevel.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  return dhCurLevel;
}

void GetObjectEntries(Database& level, Database::EntryList& objects) {
  // The list is cleared first, so a level with no GameObjects list hands back an empty list rather
  // than a previous caller's entries.
  objects.clear();
  const DataHandle<Database> list = levels::FindObjects(DataHandle<Database>(&level, nullptr));
  if (list.IsValid()) list->GetEntries(objects);
}

DirectX::XMFLOAT4 ReadColor(Database& component) { return scene::ReadFloat4(component, KeyId(KEY_Color)); }

bool ReadAlignment(Database& component, const content::Reader& reader, char* horizontal, char* vertical) {
  // Both keys are checked before either is read, so the outputs are written only when true is
  // returned.
  if (!HP_HOLDS_KEPT(content::KeptOn(reader, KEY_HorizontalAlignment), component) ||
      !HP_HOLDS_KEPT(content::KeptOn(reader, KEY_VerticalAlignment), component))
    return false;
  *horizontal = *component.GetHandle<char>(KeyId(KEY_HorizontalAlignment));
  *vertical = *component.GetHandle<char>(KeyId(KEY_VerticalAlignment));
  return true;
}

}  // namespace sprites
