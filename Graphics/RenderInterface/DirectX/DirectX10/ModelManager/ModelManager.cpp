// The model manager's lifetime, its caches, the level model lists and "SetAnimation".
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelManager.h"

#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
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

void ModelManager::CreateModelComponent(gpu::Device* device, TextureCache& textures, const DataHandle<Database>& object,
                                        const std::string& objectName) {
  if (!object.IsValid()) return;
  // The level being loaded is already the current one during a level switch.
  const DataHandle<Database> level = levels::FindCurrentLevel();

  if (content::OwnComponent(*object, content::kStaticModelReader) != nullptr) {
    DataHandle<Database> component = object->GetHandle<Database>(KeyId(KEY_ModelStatic));
    DataHandle<Database> list = staticListing_.ListOf(level);
    HP_FAIL_IF_TEXT(!list.IsValid(), "!dhdCurStaticModelList.IsValid()",
                    staticListing_.MissingListDetails(level).c_str());
    if (!HP_HOLDS_KEPT(content::kStaticModelReader, *component)) return;
    LoadStaticModel(device, textures, *component->GetHandle<std::string>(KeyId(KEY_Name)),
                    content::WhoNames(*object, "ModelStatic", KEY_Name));
    // Checked once, here: nothing changes the kind of an object's keys once it is made (a script's
    // SetData writes only a value of the kind already there), and a level holds hundreds of
    // static models, so the instance gathering reads the listed ones without checking them again.
    if (list.IsValid() && content::Readable(*object, content::kStaticModelReader))
      staticListing_.Add(level, list, component, objectName);
  }

  if (content::OwnComponent(*object, content::kSkinnedModelReader) != nullptr) {
    DataHandle<Database> component = object->GetHandle<Database>(KeyId(KEY_ModelSkinned));
    DataHandle<Database> list = skinnedListing_.ListOf(level);
    HP_FAIL_IF_TEXT(!list.IsValid(), "!dhdCurSkinnedModelList.IsValid()",
                    skinnedListing_.MissingListDetails(level).c_str());
    if (list.IsValid()) skinnedListing_.Add(level, list, component, objectName);
    if (!HP_HOLDS_KEPT(content::kSkinnedModelReader, *component)) return;
    const std::string& name = *component->GetHandle<std::string>(KeyId(KEY_Name));
    LoadSkinnedModel(device, textures, name, content::WhoNames(*object, "ModelSkinned", KEY_Name));
    // One pose matrix per bone; new ones start as the identity until the clip first advances.
    // Without a pose list the drawing passes refuse the object (kSkinnedModelReader).
    const unsigned poses = KeyId(KEY_FinalTransformations);
    if (!component->Holds<std::vector<XMFLOAT4X4>>(poses)) return;
    XMFLOAT4X4 identity;
    XMStoreFloat4x4(&identity, XMMatrixIdentity());
    component->GetHandle<std::vector<XMFLOAT4X4>>(poses)->resize(FindSkinnedModel(name)->Skeleton->BoneCount(),
                                                                 identity);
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
  Database* component = object.IsValid() ? content::FindPart(*object, KEY_ModelSkinned) : nullptr;
  if (component == nullptr) return;
  // Restarting happens even for the clip already playing: that is how a script replays it. An
  // entry of another kind is replaced, quietly: the script's request is what the object plays.
  if (const unsigned time = KeyId(KEY_TimeMarker); component->Holds<float>(time))
    *component->GetHandle<float>(time) = 0.0f;
  else
    component->Add<float>(0.0f, "TimeMarker");
  if (const unsigned clip = KeyId(KEY_AnimationName); component->Holds<std::string>(clip))
    *component->GetHandle<std::string>(clip) = clipName;
  else
    component->Add<std::string>(clipName, "AnimationName");
}
