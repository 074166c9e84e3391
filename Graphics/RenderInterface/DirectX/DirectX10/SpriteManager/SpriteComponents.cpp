// What both sprite passes read of the database: the current level, a component's colour and alignment letters.
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteComponents.h"

#include "Core/Assert.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/SceneDatabase.h"

namespace sprites {

DataHandle<Database> CurrentLevel() {
  DataHandle<Database> dhCurLevel = levels::FindCurrentLevel();
  HP_FAIL_IF_TEXT(!dhCurLevel.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  return dhCurLevel;
}

void GetObjectEntries(Database& level, Database::EntryList& objects) {
  objects.clear();
  const DataHandle<Database> list = levels::FindObjects(DataHandle<Database>(&level, nullptr));
  if (list.IsValid()) list->GetEntries(objects);
}

DirectX::XMFLOAT4 ReadColor(Database& component) { return scene::ReadFloat4(component, KeyId(KEY_Color)); }

bool ReadAlignment(Database& component, char* horizontal, char* vertical) {
  const DataHandle<char> shHorizAlignment = component.GetHandle<char>(KeyId(KEY_HorizontalAlignment));
  const DataHandle<char> shVertAlignment = component.GetHandle<char>(KeyId(KEY_VerticalAlignment));
  if (!shHorizAlignment.IsValid() || !shVertAlignment.IsValid()) {
    ReportAssertion("!shHorizAlignment.IsValid() || !shVertAlignment.IsValid()",
                    "All text must have a vertical and horizontal alignment setting", __FILE__, __LINE__);
    return false;
  }
  *horizontal = *shHorizAlignment;
  *vertical = *shVertAlignment;
  return true;
}

}  // namespace sprites
