// The model manager's lifetime, its caches, the level model lists and "SetAnimation".
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelManager.h"

#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/KnownKeys.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/ListenerTable.h"
#include "Core/Print.h"
#include "Graphics/GraphicsMessages.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

namespace {

// Scripts send "SetAnimation": the check keeps a wrong argument list away from the listener.
constexpr auto kListeners = MakeListenerTable("ModelManager", {{msg::SetAnimation, &ModelManager::OnSetAnimation}});

// Who names a model file, for the check a missing file fails: the component's "Name" and its object.
std::string NamedBy(const Database& object, const char* component) {
  return std::string("the \"") + component + "\" \"Name\" of " + levels::DescribeObject(object);
}

}  // namespace

ModelManager::ModelManager() {
  if (MessageHandler* bus = GetCoreServices().pMessageHandler) {
    AddListenerTable<kListeners>(*bus);
    pBus_ = bus;
  }
}

ModelManager::~ModelManager() {
  if (pBus_ != nullptr && GetCoreServices().pMessageHandler == pBus_) RemoveListenerTable<kListeners>(*pBus_);
}

void ModelManager::LoadStaticModel(gpu::Device* device, TextureCache& textures, const std::string& name,
                                   const std::string& namedBy) {
  if (uimStaticModels_.count(name) != 0) return;
  const std::string path = "Assets/Models/Static/" + name + ".mdl";
  uimStaticModels_.emplace(name, std::make_unique<StaticModel>(device, textures, path.c_str(), namedBy));
}

void ModelManager::LoadSkinnedModel(gpu::Device* device, TextureCache& textures, const std::string& name,
                                    const std::string& namedBy) {
  if (uimSkinnedModels_.count(name) != 0) return;
  const std::string path = "Assets/Models/Skinned/" + name + ".smdl";
  uimSkinnedModels_.emplace(name, std::make_unique<SkinnedModel>(device, textures, path.c_str(), namedBy));
}

StaticModel* ModelManager::FindStaticModel(const std::string& name) const {
  const auto found = uimStaticModels_.find(name);
  return found == uimStaticModels_.end() ? nullptr : found->second.get();
}

SkinnedModel* ModelManager::FindSkinnedModel(const std::string& name) const {
  const auto found = uimSkinnedModels_.find(name);
  return found == uimSkinnedModels_.end() ? nullptr : found->second.get();
}

void ModelManager::ReportOnce(const std::string& key, const std::string& line) {
  if (!reported_.insert(key).second) return;
  Print(PrintArea::ModelManager, "%s\n", line.c_str());
}

void ModelManager::CreateModelComponent(gpu::Device* device, TextureCache& textures, const DataHandle<Database>& object,
                                        const std::string& objectName) {
  if (!object.IsValid()) return;
  // The level being loaded is already the current one during a level switch.
  const DataHandle<Database> level = levels::FindCurrentLevel();

  if (DataHandle<Database> component = object->GetHandle<Database>(KeyId(KEY_ModelStatic)); component.IsValid()) {
    DataHandle<Database> list = staticListing_.ListOf(level);
    HP_FAIL_IF_TEXT(!list.IsValid(), "!dhdCurStaticModelList.IsValid()", "Um hello? component list much?");
    if (list.IsValid()) staticListing_.Add(level, list, component, objectName);
    DataHandle<std::string> name = component->GetHandle<std::string>(KeyId(KEY_Name));
    HP_FAIL_IF_TEXT(!name.IsValid(), "!dhFileName.IsValid()", "All models must contain a database entry called 'Name'");
    if (name.IsValid()) LoadStaticModel(device, textures, *name, NamedBy(*object, "ModelStatic"));
  }

  if (DataHandle<Database> component = object->GetHandle<Database>(KeyId(KEY_ModelSkinned)); component.IsValid()) {
    DataHandle<Database> list = skinnedListing_.ListOf(level);
    HP_FAIL_IF_TEXT(!list.IsValid(), "!dhdCurSkinnedModelList.IsValid()", "Um hello? component list much?");
    if (list.IsValid()) skinnedListing_.Add(level, list, component, objectName);
    DataHandle<std::string> name = component->GetHandle<std::string>(KeyId(KEY_Name));
    DataHandle<std::string> clip = component->GetHandle<std::string>(KeyId(KEY_AnimationName));
    HP_FAIL_IF_TEXT(!name.IsValid(), "!dhFileName.IsValid()", "All models must contain a database entry called 'Name'");
    HP_FAIL_IF_TEXT(name.IsValid() && !clip.IsValid(), "!dhAnimName.IsValid()",
                    "All models must contain a database entry called 'AnimationName'");
    if (!name.IsValid()) return;
    LoadSkinnedModel(device, textures, *name, NamedBy(*object, "ModelSkinned"));
    // One pose matrix per bone; new ones start as the identity until the clip first advances.
    auto poses = component->GetHandle<std::vector<XMFLOAT4X4>>(KeyId(KEY_FinalTransformations));
    XMFLOAT4X4 identity;
    XMStoreFloat4x4(&identity, XMMatrixIdentity());
    if (poses.IsValid()) poses->resize(FindSkinnedModel(*name)->Skeleton->BoneCount(), identity);
  }
}

void ModelManager::DestroyModelComponent(gpu::Device*, const std::string& objectName, const std::string& levelName) {
  staticListing_.Remove(objectName, levelName);
  skinnedListing_.Remove(objectName, levelName);
}

void ModelManager::OnSetAnimation(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string objectName = StringArgument(args, 0);
  const std::string clipName = StringArgument(args, 1);
  DataHandle<Database> level = levels::FindCurrentLevel();
  HP_FAIL_IF_TEXT(!level.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  if (!level.IsValid()) return;
  DataHandle<Database> object = levels::FindObject(level, objectName);
  DataHandle<Database> component =
      object.IsValid() ? object->GetHandle<Database>(KeyId(KEY_ModelSkinned)) : DataHandle<Database>();
  if (!component.IsValid()) return;
  // Restarting happens even for the clip already playing: that is how a script replays it.
  if (DataHandle<float> time = component->GetHandle<float>(KeyId(KEY_TimeMarker)); time.IsValid())
    *time = 0.0f;
  else
    component->Add<float>(0.0f, "TimeMarker");
  if (DataHandle<std::string> clip = component->GetHandle<std::string>(KeyId(KEY_AnimationName)); clip.IsValid())
    *clip = clipName;
  else
    component->Add<std::string>(clipName, "AnimationName");
}
