// Test support: a level in the root database with game objects, mesh and light components.
#pragma once

#include <string>

#include "Core/Database.h"
#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

namespace graphics_test {

// Builds Levels.<level> (with ComponentLists.Meshes and .Lights and GameObjects) and makes it
// the root's "CurrentLevel".
class SceneBuilder {
 public:
  explicit SceneBuilder(Database& root, const std::string& level = "Arena") {
    DataHandle<Database> levels = root.GetHandle<Database>("Levels");
    if (!levels.IsValid()) levels = root.Add<Database>("Levels");
    level_ = levels->Add<Database>(level);
    DataHandle<Database> lists = level_->Add<Database>("ComponentLists");
    lists->Add<Database>("Meshes");
    lists->Add<Database>("Lights");
    level_->Add<Database>("GameObjects");
    root.Add<std::string>(level, "CurrentLevel");
  }

  Database& Level() { return *level_; }
  Database& MeshList() { return *Level().GetHandle<Database>("ComponentLists")->GetHandle<Database>("Meshes"); }
  Database& LightList() { return *Level().GetHandle<Database>("ComponentLists")->GetHandle<Database>("Lights"); }

  // An object at (x, y, z), unrotated, of unit scale, with a white material.
  DataHandle<Database> AddObject(const std::string& name, float x = 0, float y = 0, float z = 0) {
    DataHandle<Database> object = Level().GetHandle<Database>("GameObjects")->Add<Database>(name);
    DataHandle<Database> transform = object->Add<Database>("Transform");
    transform->Add<double>(x, "PositionX");
    transform->Add<double>(y, "PositionY");
    transform->Add<double>(z, "PositionZ");
    transform->Add<DirectX::XMMATRIX>(DirectX::XMMatrixIdentity(), "Rotation");
    transform->Add<Vector4>(Vector4(1, 1, 1, 0), "Scale");
    DataHandle<Database> material = object->Add<Database>("Material");
    material->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Ambient");
    material->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Diffuse");
    material->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0, 0, 0, 1), "Specular");
    return object;
  }

  // A "Mesh" component naming `file`, without texture.
  static DataHandle<Database> AddMesh(const DataHandle<Database>& object, const std::string& file) {
    DataHandle<Database> mesh = object->Add<Database>("Mesh");
    mesh->Add<std::string>(file, "Filename");
    mesh->Add<int>(0, "HasTexture");
    return mesh;
  }

  // A directional "Light" travelling along `direction`, white diffuse, no ambient or specular.
  static DataHandle<Database> AddDirectionalLight(const DataHandle<Database>& object, DirectX::XMFLOAT3 direction) {
    DataHandle<Database> light = AddLightColours(object, 0);
    light->Add<double>(direction.x, "DirectionX");
    light->Add<double>(direction.y, "DirectionY");
    light->Add<double>(direction.z, "DirectionZ");
    return light;
  }

  // A spot "Light" offset from its object, along `direction`, with an outer angle in degrees.
  static DataHandle<Database> AddSpotLight(const DataHandle<Database>& object, DirectX::XMFLOAT3 offset,
                                           DirectX::XMFLOAT3 direction, double outerAngle) {
    DataHandle<Database> light = AddLightColours(object, 2);
    light->Add<double>(direction.x, "DirectionX");
    light->Add<double>(direction.y, "DirectionY");
    light->Add<double>(direction.z, "DirectionZ");
    light->Add<double>(40.0, "Range");
    light->Add<double>(8.0, "SpotExponent");
    light->Add<double>(10.0, "SpotInnerAngle");
    light->Add<double>(outerAngle, "SpotOuterAngle");
    light->Add<Vector4>(Vector4(1.0f, 0.5f, 0.25f, 0.0f), "Attenuation");
    light->Add<double>(offset.x, "PositionOffsetX");
    light->Add<double>(offset.y, "PositionOffsetY");
    light->Add<double>(offset.z, "PositionOffsetZ");
    return light;
  }

  // A "Light" of `type` with only its colours.
  static DataHandle<Database> AddLightColours(const DataHandle<Database>& object, int type) {
    DataHandle<Database> light = object->Add<Database>("Light");
    light->Add<int>(type, "type");
    light->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0, 0, 0, 1), "Ambient");
    light->Add<Vector4>(Vector4(1, 1, 1, 0), "Diffuse");  // lights may carry "vec4" colours too
    light->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0, 0, 0, 1), "Specular");
    return light;
  }

 private:
  DataHandle<Database> level_;
};

}  // namespace graphics_test
