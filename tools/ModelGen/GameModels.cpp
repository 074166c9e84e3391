// The table of the game's models and writing one of them into the models folder.
#include "tools/ModelGen/GameModels.h"

#include <cstdio>
#include <filesystem>

#include "tools/ModelGen/ModelFileWriter.h"

namespace modelgen {

const std::vector<GameModel>& GameModels() {
  // The table is built on the first call and then kept. Each entry sets exactly one maker: static
  // for the first seven, skinned for the last two.
  static const std::vector<GameModel> models = {
      {"Crate", &MakeCrate, nullptr},           {"Beacon", &MakeBeacon, nullptr}, {"Barrier", &MakeBarrier, nullptr},
      {"ArenaFloor", &MakeArenaFloor, nullptr}, {"Potato", &MakePotato, nullptr}, {"Missile", &MakeMissile, nullptr},
      {"PowerUp", &MakePowerUp, nullptr},       {"Tamsel", nullptr, &MakeTamsel}, {"Wiggler", nullptr, &MakeWiggler},
  };
  return models;
}

const GameModel* FindGameModel(const std::string& name) {
  // The search is linear and compares the text exactly; the first entry with that name is
  // returned.
  for (const GameModel& model : GameModels())
    if (name == model.name) return &model;
  return nullptr;
}

std::string GameModelPath(const GameModel& model) {
  // Whether makeStatic is set picks the kind; an entry without it is treated as skinned.
  return model.makeStatic ? std::string("Static/") + model.name + ".mdl"
                          : std::string("Skinned/") + model.name + ".smdl";
}

bool WriteGameModel(const std::string& modelsFolder, const GameModel& model) {
  const std::filesystem::path path = std::filesystem::path(modelsFolder) / GameModelPath(model);
  std::error_code error;
  // For Tamsel, this makes "<modelsFolder>/Skinned"; a folder that already exists is not an error.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    std::printf("ModelGen: cannot create \"%s\": %s\n", path.parent_path().c_str(), error.message().c_str());
    return false;
  }
  // The model is built only after its folder exists. The writer's result is returned as it stands.
  return model.makeStatic ? WriteStaticModel(path.string(), model.makeStatic())
                          : WriteSkinnedModel(path.string(), model.makeSkinned());
}

}  // namespace modelgen
