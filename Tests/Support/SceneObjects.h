// Test support: levels and game objects for the renderer (meshes, lights, the main camera) built in the database.
#pragma once

#include <string>

#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

namespace scene_objects {

// Levels.<name> with empty "GameObjects", the five component lists and a zero "CurrentCamera"; it
// becomes the current level.
inline DataHandle<Database> AddLevel(Database& root, const std::string& name) {
  DataHandle<Database> levels = root.GetHandle<Database>("Levels");
  if (!levels.IsValid()) levels = root.Add<Database>("Levels");
  DataHandle<Database> level = levels->Add<Database>(name);
  level->Add<Database>("GameObjects");
  DataHandle<Database> lists = level->Add<Database>("ComponentLists");
  for (const char* list : {"Meshes", "Lights", "StaticModels", "SkinnedModels", "ParticleSystems"})
    lists->Add<Database>(list);
  // What the renderer's "LevelInitializeComplete" makes: every frame's world-text pass needs it.
  DataHandle<Database> camera = level->Add<Database>("CurrentCamera");
  for (const char* key : {"PositionX", "PositionY", "PositionZ", "ViewX", "ViewY", "ViewZ", "UpX", "UpY", "UpZ"})
    camera->Add<double>(0.0, key);
  root.Add<std::string>(name, "CurrentLevel");
  return level;
}

// An object of `level` with a "Transform" at `position`, scaled by `scale`, unrotated.
inline DataHandle<Database> AddObject(const DataHandle<Database>& level, const std::string& name,
                                      DirectX::XMFLOAT3 position, DirectX::XMFLOAT3 scale = {1, 1, 1}) {
  DataHandle<Database> object = level.GetHandle<Database>("GameObjects")->Add<Database>(name);
  DataHandle<Database> transform = object->Add<Database>("Transform");
  transform->Add<double>(position.x, "PositionX");
  transform->Add<double>(position.y, "PositionY");
  transform->Add<double>(position.z, "PositionZ");
  transform->Add<DirectX::XMMATRIX>(DirectX::XMMatrixIdentity(), "Rotation");
  transform->Add<Vector4>(Vector4(scale.x, scale.y, scale.z, 0.0f), "Scale");
  return object;
}

// Gives `object` an untextured built-in shape ("Box.mesh", "Sphere.mesh", "Grid.mesh", ...) of one colour.
inline void AddMesh(const DataHandle<Database>& object, const char* shape, DirectX::XMFLOAT4 color) {
  DataHandle<Database> mesh = object->Add<Database>("Mesh");
  mesh->Add<std::string>(shape, "Filename");
  mesh->Add<int>(0, "HasTexture");
  DataHandle<Database> material = object->Add<Database>("Material");
  material->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(color.x * 0.3f, color.y * 0.3f, color.z * 0.3f, 1.0f), "Ambient");
  material->Add<DirectX::XMFLOAT4>(color, "Diffuse");
  material->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0.1f, 0.1f, 0.1f, 8.0f), "Specular");
}

// An object of one built-in shape and colour.
inline DataHandle<Database> AddMeshObject(const DataHandle<Database>& level, const std::string& name, const char* shape,
                                          DirectX::XMFLOAT3 position, DirectX::XMFLOAT3 scale,
                                          DirectX::XMFLOAT4 color) {
  DataHandle<Database> object = AddObject(level, name, position, scale);
  AddMesh(object, shape, color);
  return object;
}

// Makes `object` glow in `color` (its "Glow" component).
inline void AddGlow(const DataHandle<Database>& object, DirectX::XMFLOAT3 color) {
  DataHandle<Database> glow = object->Add<Database>("Glow");
  glow->Add<double>(color.x, "r");
  glow->Add<double>(color.y, "g");
  glow->Add<double>(color.z, "b");
}

// A white directional light shining along `direction`.
inline DataHandle<Database> AddDirectionalLight(const DataHandle<Database>& level, const std::string& name,
                                                DirectX::XMFLOAT3 direction) {
  DataHandle<Database> object = AddObject(level, name, {0, 20, 0});
  DataHandle<Database> light = object->Add<Database>("Light");
  light->Add<int>(0, "type");
  light->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0.3f, 0.3f, 0.3f, 1.0f), "Ambient");
  light->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0.8f, 0.8f, 0.8f, 1.0f), "Diffuse");
  light->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0.2f, 0.2f, 0.2f, 1.0f), "Specular");
  light->Add<double>(direction.x, "DirectionX");
  light->Add<double>(direction.y, "DirectionY");
  light->Add<double>(direction.z, "DirectionZ");
  return object;
}

// A white spot light at `position` shining along `direction` (range 60, cone 20 to 40 degrees).
inline DataHandle<Database> AddSpotLight(const DataHandle<Database>& level, const std::string& name,
                                         DirectX::XMFLOAT3 position, DirectX::XMFLOAT3 direction) {
  DataHandle<Database> object = AddDirectionalLight(level, name, direction);
  DataHandle<Database> transform = object.GetHandle<Database>("Transform");
  transform->Add<double>(position.x, "PositionX");
  transform->Add<double>(position.y, "PositionY");
  transform->Add<double>(position.z, "PositionZ");
  DataHandle<Database> light = object.GetHandle<Database>("Light");
  light->Add<int>(2, "type");
  light->Add<double>(60.0, "Range");
  light->Add<double>(8.0, "SpotExponent");
  light->Add<double>(20.0, "SpotInnerAngle");
  light->Add<double>(40.0, "SpotOuterAngle");
  light->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1.0f, 0.05f, 0.0f, 0.0f), "Attenuation");
  for (const char* key : {"PositionOffsetX", "PositionOffsetY", "PositionOffsetZ"}) light->Add<double>(0.0, key);
  return object;
}

// The "MainCamera" object at `position` looking along `view`.
inline DataHandle<Database> AddMainCamera(const DataHandle<Database>& level, DirectX::XMFLOAT3 position,
                                          DirectX::XMFLOAT3 view) {
  DataHandle<Database> camera = AddObject(level, "MainCamera", position);
  DataHandle<Database> lens = camera->Add<Database>("Camera");
  lens->Add<double>(view.x, "viewX");
  lens->Add<double>(view.y, "viewY");
  lens->Add<double>(view.z, "viewZ");
  return camera;
}

// Announces every object of `level` the way the level manager does, then the level's completion.
inline void AnnounceLevel(MessageHandler& bus, const DataHandle<Database>& level, const std::string& name) {
  Database::EntryList objects;
  level.GetHandle<Database>("GameObjects")->GetEntries(objects);
  for (const auto& [objectName, entry] : objects) {
    const DataHandle<Database> object = GetEntryHandle<Database>(entry);
    bus.SendImmediate("msgLevelObjectCreated", MakeAbstractPointer(object), MakeAbstractPointer(objectName),
                      MakeAbstractPointer(name));
  }
  bus.SendImmediate("LevelInitializeComplete", MakeAbstractPointer(name));
}

}  // namespace scene_objects
