// What in a model would keep the engine's reader from reading it back exactly as it was meant.
#pragma once

#include <string>

#include "tools/ModelGen/ModelData.h"

namespace modelgen {

// The model's faults that would make the reader refuse the file or read something else than
// was meant: an empty string when the model can be written. Checked: at most 65536 vertices
// (so every index survives the reader's 16-bit cut), whole faces with indices below the
// vertex count, subsets whose faces start on a face boundary inside the index list and whose
// vertex range and material exist, names that are single tokens of 1 to 255 characters,
// finite numbers; for a skinned model also at least one bone, parents before children, bone
// indices below the bone count, diffuse names of at least four characters, and clips with
// one bone animation per bone whose key tracks are non-empty with strictly increasing times.
std::string FindStaticModelFault(const StaticModelData& model);
std::string FindSkinnedModelFault(const SkinnedModelData& model);

}  // namespace modelgen
