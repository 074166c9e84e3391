// What both sprite passes read of the database: the current level, a component's colour and alignment letters.
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteComponents.h"

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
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
  const unsigned horizontalKey = KeyId(KEY_HorizontalAlignment), verticalKey = KeyId(KEY_VerticalAlignment);
  const bool hasHorizontal = component.Holds<char>(horizontalKey), hasVertical = component.Holds<char>(verticalKey);
  if (!hasHorizontal || !hasVertical) {
    // The fixed text first, then where the key is missing, so the level's element is found.
    const content::Need need{content::Kind::Char, hasHorizontal ? KEY_VerticalAlignment : KEY_HorizontalAlignment};
    const std::string details = content::KeptDetails(content::kAlignmentText, need, component);
    ReportAssertion(content::kAlignmentExpression, details.c_str(), __FILE__, __LINE__);
    return false;
  }
  *horizontal = *component.GetHandle<char>(horizontalKey);
  *vertical = *component.GetHandle<char>(verticalKey);
  return true;
}

}  // namespace sprites
