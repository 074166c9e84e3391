// The scripts' requests that change the level itself: create, destroy and colour objects.
#include "AI/AIMessages.h"
#include "AI/Requests/RequestTargets.h"
#include "AI/Requests/ScriptRequests.h"
#include "Core/CoreMessages.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"
#include "Core/ObjectAnnouncement.h"
#include "Core/Vector4.h"
#include "Platform/Math/Types.h"

using namespace DirectX;

namespace {

// A name a dotted path can reach as one segment: not empty, no ".", and not starting with a
// character the path reader drops (below '0').
bool AddressableName(const std::string& name) {
  return !name.empty() && name.find('.') == std::string::npos && static_cast<signed char>(name[0]) >= '0';
}

// The current level's "GameObjects"; null when the level or its list is missing.
DataHandle<Database> CurrentLevelObjects() { return levels::FindObjects(levels::FindCurrentLevel()); }

// Sets the first three floats of a four-float colour; the fourth is kept.
template <class Colour>
void SetColour(Colour& colour, AbstractPointerBase** args) {
  colour.x = static_cast<float>(NumberArgument(args, 1));
  colour.y = static_cast<float>(NumberArgument(args, 2));
  colour.z = static_cast<float>(NumberArgument(args, 3));
}

}  // namespace

void OnSetObjectColor(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (!FiniteNumbers(msg::scr::SetObjectColor, args, 1, 3)) return;
  const std::string& object = StringArgument(args, 0);
  DataHandle<Database> material = ResolveRequestObject(object, "Material");
  const unsigned diffuse = KeyId(KEY_Diffuse);
  // Level files give colours as either of the engine's two four-float types.
  if (material.IsValid() && material.pData_->Holds<Vector4>(diffuse)) {
    SetColour(*material.pData_->GetHandle<Vector4>(diffuse), args);
  } else if (material.IsValid() && material.pData_->Holds<DirectX::XMFLOAT4>(diffuse)) {
    SetColour(*material.pData_->GetHandle<DirectX::XMFLOAT4>(diffuse), args);
  } else {
    RefuseRequest(msg::scr::SetObjectColor, "\"" + object + "\" has no Material.Diffuse colour");
  }
}

void OnCreateObject(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string& archetype = StringArgument(args, 0);
  const std::string& name = StringArgument(args, 1);
  DataHandle<Database> source =
      levels::FindChild(levels::FindRootChild(KEY_GameObjectArchetypes), FindHashValue(archetype));
  DataHandle<Database> objects = CurrentLevelObjects();
  if (!source.IsValid()) return RefuseRequest(msg::scr::CreateObject, "no archetype \"" + archetype + "\"");
  if (!objects.IsValid()) return RefuseRequest(msg::scr::CreateObject, "the current level has no GameObjects");
  if (!AddressableName(name)) return RefuseRequest(msg::scr::CreateObject, "\"" + name + "\" is not an object name");
  // Replacing a live object would leave its scripts, body and drawing behind, never told.
  if (objects.pData_->GetType(name) != META_MISSING)
    return RefuseRequest(msg::scr::CreateObject, "\"" + name + "\" is already in the level");
  DataHandle<Database> created = objects.pData_->Add<Database>(*source.pData_, name);
  // What its content gets wrong is the archetype's: the lines about the object name it.
  created.pData_->Add<std::string>(archetype, levels::kArchetypeKey);
  AnnounceObject(msg::msgObjectCreated, created, name, levels::CurrentLevelName());
}

void OnDestroyObject(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  // A copy: the listeners below may take the message's own boxes through a nested delivery.
  const std::string object = StringArgument(args, 0);
  // The destruction is announced whether or not the object is there; only the object that was
  // there goes, wherever the listeners leave it.
  RetireObject(levels::FindChild(CurrentLevelObjects(), FindHashValue(object)), object, levels::CurrentLevelName());
}
