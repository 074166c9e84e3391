// Test support: model fixture files placed where the model manager reads them, and model objects.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/Database.h"
#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

namespace graphics_test {

// Copies Tests/Fixtures/Models/<file> into the working folder's Assets/Models/Static or
// Assets/Models/Skinned (by its extension).
inline void InstallModel(const std::string& file) {
  const char* fixtures = std::getenv("HP_FIXTURES");
  const std::filesystem::path from = std::filesystem::path(fixtures ? fixtures : "Tests/Fixtures") / "Models" / file;
  const std::string folder = from.extension() == ".mdl" ? "Assets/Models/Static" : "Assets/Models/Skinned";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(from, folder + "/" + file, std::filesystem::copy_options::overwrite_existing);
}

// Adds the two model lists to a level's "ComponentLists".
inline void AddModelLists(Database& level) {
  DataHandle<Database> lists = level.GetHandle<Database>("ComponentLists");
  lists->Add<Database>("StaticModels");
  lists->Add<Database>("SkinnedModels");
}

inline Database& ModelList(Database& level, const char* name) {
  return *level.GetHandle<Database>("ComponentLists")->GetHandle<Database>(name);
}

// A "ModelStatic" component naming `model`.
inline DataHandle<Database> AddStaticComponent(const DataHandle<Database>& object, const std::string& model) {
  DataHandle<Database> component = object->Add<Database>("ModelStatic");
  component->Add<std::string>(model, "Name");
  return component;
}

// A "ModelSkinned" component playing `clip` of `model` from `time`, with no pose yet.
inline DataHandle<Database> AddSkinnedComponent(const DataHandle<Database>& object, const std::string& model,
                                                const std::string& clip, float time = 0.0f) {
  DataHandle<Database> component = object->Add<Database>("ModelSkinned");
  component->Add<std::string>(model, "Name");
  component->Add<std::string>(clip, "AnimationName");
  component->Add<float>(time, "TimeMarker");
  component->Add<std::vector<DirectX::XMFLOAT4X4>>("FinalTransformations");
  return component;
}

inline void SetScale(const DataHandle<Database>& object, float x, float y, float z) {
  object->GetHandle<Database>("Transform")->Add<Vector4>(Vector4(x, y, z, 0), "Scale");
}

}  // namespace graphics_test
