// Packs an effect source and its generated variant techniques into one self-contained effect file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace effectpack {

// The #define list of one variant: "Light<N>[Tex][AlphaClip][Fog]" with N from 0 to 3 gives
// LIGHT_COUNT=N and TEXTURE, ALPHA_CLIP, FOG for the parts present. Alpha clipping needs the
// texture. Returns false, with the reason in `error`, for any other name.
bool VariantDefines(const std::string& technique, std::vector<std::pair<std::string, std::string>>* defines,
                    std::string* error);

// The technique block of one variant: one pass P0 of `vertex` and `fragment` with its defines.
std::string TechniqueText(const std::string& technique, const std::vector<std::pair<std::string, std::string>>& defines,
                          const std::string& vertex, const std::string& fragment);

// The packed file: a header line, the source text unchanged, then one technique per name.
// The result is parsed as an effect before it is returned, so a packed file always reads.
// Returns false, with the reason in `error`, for a bad name, a duplicate or a text that does
// not parse (its "file:line: message").
bool PackEffect(const std::string& source, const std::string& sourceName, const std::vector<std::string>& techniques,
                const std::string& vertex, const std::string& fragment, std::string* packed, std::string* error);

}  // namespace effectpack
