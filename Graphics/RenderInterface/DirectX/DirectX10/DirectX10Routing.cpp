// The renderer's scene listeners: object creation and destruction, level set-up and unload, scene effects.
#include <string>

#include "Core/Assert.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/MessageArguments.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SceneRouting.h"

namespace D3D10 {

void DirectX10Interface::OnObjectCreated(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* r = Instance();
  if (r == nullptr) return;
  // "msgLevelObjectCreated" is declared like "msgObjectCreated".
  const DataHandle<Database>* handle = ValueArgument<DataHandle<Database>, 0>(msg::msgObjectCreated, args);
  if (handle == nullptr) return;
  const DataHandle<Database> object = *handle;
  const std::string name = StringArgument(args, 1);
  CreateObjectComponents(r->pDevice_, r->tcTextures_, r->mchMeshes_, r->mmModels_, r->lmLights_, r->pmParticles_,
                         object, name);
}

void DirectX10Interface::OnObjectDestroyed(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* r = Instance();
  if (r == nullptr) return;
  const std::string name = StringArgument(args, 0);
  const std::string level = StringArgument(args, 1);
  DestroyObjectComponents(r->pDevice_, r->mchMeshes_, r->mmModels_, r->lmLights_, r->pmParticles_, name, level);
}

void DirectX10Interface::OnLevelInitializeComplete(AbstractPointerBase** args, unsigned, AbstractPointerBase**,
                                                   unsigned) {
  DirectX10Interface* r = Instance();
  if (r == nullptr) return;
  // The level manager announces only levels it has read; a script can name any.
  const std::string& level = StringArgument(args, 0);
  if (!levels::FindLevel(level).IsValid()) {
    ReportRefusedMessage("Renderer", msg::LevelInitializeComplete, "level \"" + level + "\" is not loaded");
    return;
  }
  r->InitLevelScene(level);
}

void DirectX10Interface::InitLevelScene(const std::string& level) {
  DataHandle<Database> dhCurLevel = levels::FindLevel(level);
  HP_FAIL_IF_TEXT(!dhCurLevel.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  if (!dhCurLevel.IsValid()) return;
  smSprites_.LoadLevelResources(dhCurLevel, pDevice_);
  mchMeshes_.CreateSkyMesh(pDevice_);
  // A second completion of the same level starts the record again from zeros.
  const DataHandle<Database> camera = dhCurLevel->Add<Database>("CurrentCamera");
  for (const char* key : {"PositionX", "PositionY", "PositionZ", "ViewX", "ViewY", "ViewZ", "UpX", "UpY", "UpZ"})
    camera->Add<double>(0.0, key);
  // The glow carried from frame to frame belongs to the arena it was drawn in: a new level
  // starts without the traces of the last one's moving objects.
  ClearGlowMaps();
}

void DirectX10Interface::OnUnloadLevel(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* r = Instance();
  if (r == nullptr) return;
  const std::string& name = StringArgument(args, 0);
  // The level manager announces a level's end once another is current; a script can name the
  // running level, whose lights and emitters the next frame still draws.
  const DataHandle<std::string> current = levels::CurrentLevelEntry();
  if (current.IsValid() && *current == name) {
    ReportRefusedMessage("Renderer", msg::msgUnloadLevel, "level \"" + name + "\" is the current level");
    return;
  }
  // Emitters go with their level: left behind they would be drawn at their last place for good.
  r->pmParticles_.RemoveLevel(name);
  const DataHandle<Database> level = levels::FindLevel(name);
  if (!level.IsValid()) return;
  // Only the lights are dropped; the next level's lights come with its objects. A level without
  // game objects leaves them, as the managers are cleared once per object.
  const DataHandle<Database> objects = levels::FindObjects(level);
  if (!objects.IsValid()) return;
  Database::EntryList entries;
  objects->GetEntries(entries);
  if (!entries.empty()) r->lmLights_.Clear();
}

void DirectX10Interface::OnLoadShaders(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* renderer = Instance();
  if (renderer == nullptr) return;
  EffectRegistry::LoadSceneEffects(renderer->pDevice_);
  InputLayouts::CreateSceneLayouts(renderer->pDevice_);
}

void DirectX10Interface::OnLoadRemainingShaders(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* renderer = Instance();
  if (renderer == nullptr) return;
  EffectRegistry::LoadSceneEffects(renderer->pDevice_);
}

}  // namespace D3D10
