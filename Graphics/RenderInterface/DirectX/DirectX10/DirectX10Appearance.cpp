// The renderer's sprite-colour listeners: scripts recolour and fade the HUD and world sprites of objects.
#include <array>
#include <string>

#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/MessageArguments.h"
#include "Core/Vector4.h"
#include "Graphics/GraphicsMessages.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"

using namespace DirectX;

namespace D3D10 {

namespace {

// The red, green, blue and alpha of a colour record.
using ColorRefs = std::array<float*, 4>;

template <class T>
ColorRefs RefsOf(T& color) {
  return {&color.x, &color.y, &color.z, &color.w};
}

// The four floats of the sprite's "Color": an "xmfloat4" entry as level files write it, or a
// "vec4" one. All null when the sprite or its colour is missing, or the colour is of another type.
ColorRefs ColorComponents(const DataHandle<Database>& sprite) {
  if (!sprite.IsValid()) return {};
  Database::EntryList entries;
  sprite->GetEntries(entries);
  for (const auto& [name, entry] : entries) {
    if (name != "Color") continue;
    if (DataHandle<XMFLOAT4> color = GetEntryHandle<XMFLOAT4>(entry); color.IsValid()) return RefsOf(*color);
    if (DataHandle<Vector4> color = GetEntryHandle<Vector4>(entry); color.IsValid()) return RefsOf(*color);
    break;
  }
  return {};
}

// One listener body: `count` values, read after the name, into the colour of `component` from
// component `first` on. The listener table has checked the arguments; an object without that
// sprite colour is the script's mistake, refused with one line.
void SetSpriteColor(const char* message, AbstractPointerBase** args, KnownKey component, unsigned first,
                    unsigned count) {
  if (DirectX10Interface::Instance() == nullptr) return;
  float values[3] = {0.0f, 0.0f, 0.0f};
  for (unsigned i = 0; i < count; ++i) values[i] = static_cast<float>(NumberArgument(args, 1 + i));
  const std::string& object = StringArgument(args, 0);
  if (!DirectX10Interface::WriteSpriteColor(object, component, values, first, count))
    ReportRefusedMessage("Renderer", message,
                         "object \"" + object + "\" has no " + KnownKeyTable[component] + " with a four-float Color");
}

}  // namespace

bool DirectX10Interface::WriteSpriteColor(const std::string& object, KnownKey component, const float* values,
                                          unsigned first, unsigned count) {
  const DataHandle<Database> dhCurLevel = levels::FindLevel(*levels::CurrentLevelEntry());
  HP_FAIL_IF_TEXT(!dhCurLevel.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  if (!dhCurLevel.IsValid()) return true;
  const DataHandle<Database> target = levels::FindObject(dhCurLevel, object);
  if (!target.IsValid()) return true;  // no such object in the current level: nothing to recolour
  const ColorRefs color = ColorComponents(levels::FindChild(target, KeyId(component)));
  if (color[0] == nullptr) return false;
  for (unsigned i = 0; i < count; ++i) *color[first + i] = values[i];
  return true;
}

void DirectX10Interface::OnSetHUDObjectColor(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  SetSpriteColor(msg::SetHUDObjectColor, args, KEY_SpriteHUD, 0, 3);
}

void DirectX10Interface::OnSetObjectAlpha(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  SetSpriteColor(msg::SetObjectAlpha, args, KEY_SpriteHUD, 3, 1);
}

void DirectX10Interface::OnSetWorldObjectColor(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  SetSpriteColor(msg::SetWorldObjectColor, args, KEY_SpriteWorld, 0, 3);
}

void DirectX10Interface::OnSetSpriteWorldObjectAlpha(AbstractPointerBase** args, unsigned, AbstractPointerBase**,
                                                     unsigned) {
  SetSpriteColor(msg::SetSpriteWorldObjectAlpha, args, KEY_SpriteWorld, 3, 1);
}

void DirectX10Interface::OnSetWorldObjectAlpha(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  SetSpriteColor(msg::msgSetWorldObjectAlpha, args, KEY_SpriteWorld, 3, 1);
}

}  // namespace D3D10
