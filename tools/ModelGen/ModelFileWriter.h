// Writes models as ".mdl" and ".smdl" text that the engine's model reader takes in as written.
#pragma once

#include <string>

#include "tools/ModelGen/ModelData.h"

namespace modelgen {

// The file's text. Integers are plain decimal (no leading zeros, which the reader would take
// for octal), floats the shortest text that reads back to the same value, clips in name order.
// The model must have no fault.
std::string StaticModelText(const StaticModelData& model);
std::string SkinnedModelText(const SkinnedModelData& model);

// Checks the model and writes its text to `path`. False, with a printed line naming the file,
// for a model with a fault or a file that cannot be written.
bool WriteStaticModel(const std::string& path, const StaticModelData& model);
bool WriteSkinnedModel(const std::string& path, const SkinnedModelData& model);

}  // namespace modelgen
