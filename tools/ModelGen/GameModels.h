// The game's models by name, and how each is built and written.
#pragma once

#include <string>
#include <vector>

#include "tools/ModelGen/ModelData.h"

namespace modelgen {

// One model file of the game: "Static/<name>.mdl" or "Skinned/<name>.smdl" under the models folder.
struct GameModel {
  const char* name;
  StaticModelData (*makeStatic)();    // set for a static model
  SkinnedModelData (*makeSkinned)();  // set for a skinned model
};

// Every model the generator can write.
const std::vector<GameModel>& GameModels();

// The model of that name, or null.
const GameModel* FindGameModel(const std::string& name);

// The file's path under the models folder: "Static/<name>.mdl" or "Skinned/<name>.smdl".
std::string GameModelPath(const GameModel& model);

// Builds the model and writes it under `modelsFolder` (its sub-folder made as needed). False,
// with a printed line, when the folder cannot be made or the file cannot be written.
bool WriteGameModel(const std::string& modelsFolder, const GameModel& model);

// The static models: an arena's props, the potato, the missile and the power-up.
StaticModelData MakeCrate();
StaticModelData MakeBeacon();
StaticModelData MakeBarrier();
StaticModelData MakeArenaFloor();
StaticModelData MakePotato();
StaticModelData MakeMissile();
StaticModelData MakePowerUp();

// The skinned figures: the players' figure and a small four-bone creature.
SkinnedModelData MakeTamsel();
SkinnedModelData MakeWiggler();

}  // namespace modelgen
