// Platform-internal: the keys of ".fx" sampler and state blocks, turned into state descriptions.
#pragma once

#include <string>
#include <vector>

#include "Platform/Gpu/Fx/EffectParser.h"

namespace gpu::fx {

// Applies one "key = values;" of a texture's sampler block. False with the reason in
// `problem` for an unknown key or value.
bool ApplySamplerKey(const std::string& key, const std::vector<std::string>& values, SamplerDesc* sampler,
                     bool* comparison, std::string* problem);

// Applies one "key = values;" of a state block and marks the family it belongs to.
bool ApplyStateKey(const std::string& key, const std::vector<std::string>& values, StateBlock* block,
                   std::string* problem);

}  // namespace gpu::fx
