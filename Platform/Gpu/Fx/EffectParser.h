// Reads the text of an ".fx" effect file into declarations; no device is touched.
//
// The format, top level (in any order; "#" or "//" starts a comment to the end of the line
// outside GLSL blocks, /* */ comments are allowed too):
//
//   variables { DECL* }                    at most one per file
//     DECL := struct NAME { MEMBER* } ;
//           | TYPE NAME ([N])? (= VALUE)? ;
//     MEMBER := TYPE NAME ([N])? ;
//     TYPE := float vec2 vec3 vec4 int ivec2 ivec3 ivec4 uint uvec2 uvec3 uvec4 bool
//             mat2 mat3 mat4 | a struct declared above
//     VALUE := NUMBER | { NUMBER (, NUMBER)* }   (scalars, vectors, matrices and their arrays;
//              braces give every number in row order, a lone number fills every component,
//              a matrix's diagonal)
//
//   TEXKIND NAME ([N])? ;                  a texture with the default sampler, or
//   TEXKIND NAME ([N])? { KEY = WORD ; ... }  with its sampler:
//     TEXKIND := texture1D texture1DArray texture2D texture2DArray textureCube
//     filter = point | linear_mip_point | linear | anisotropic
//     address = wrap | mirror | clamp | border | mirror_once   (addressU, addressV, addressW alone)
//     compare = never | less | equal | lessequal | greater | notequal | greaterequal | always
//               (a comparison sampler: the GLSL type becomes the shadow sampler)
//     maxanisotropy = N;   border = R G B A;   miplodbias = F;
//     maxlod = F;   the largest level of detail read (0: only the view's first level)
//
//   state NAME { KEY = VALUE ; ... }       depth, blend, rasterizer and polygon-offset keys:
//     depth = on|off; depthwrite = on|off; depthfunc = COMPARE;
//     blend = on|off; srcblend, destblend, srcblendalpha, destblendalpha = BLEND;
//     blendop, blendopalpha = add|subtract|revsubtract|min|max; writemask = any of "rgba" or none;
//     alphatocoverage = on|off;
//     cull = none|front|back; fill = solid|wireframe; frontccw = on|off; scissor = on|off;
//     depthclip = on|off; depthbias = INT; slopescaledbias = F; depthbiasclamp = F;
//     BLEND := zero one srccolor invsrccolor srcalpha invsrcalpha destalpha invdestalpha
//              destcolor invdestcolor srcalphasat
//
//   glsl (common|vertex|geometry|fragment) NAME { GLSL 4.50 text }
//     Vertex inputs are named after the semantics (in vec3 POSITION;). Common blocks go into
//     every stage of every pass, in file order, after the variables and samplers.
//
//   technique NAME { pass NAME { PASSKEY = ... ; ... } ... }
//     vertex = NAME;  geometry = NAME;  fragment = NAME | none;   (vertex and fragment required)
//     defines = NAME (= WORD)? (, NAME (= WORD)?)*;   #define lines for every stage of the pass
//     state = NAME (, NAME)*;    of the depth, blend and rasterizer families, each takes its
//                                state from the last named block that sets it; families no
//                                named block sets keep whatever the device has bound
//     streamout = NAME (, NAME)*;   outputs of the last vertex-processing stage, interleaved
//
// Every error is "file:line: message"; parsing stops at the first one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Gpu/GpuStateDescs.h"

namespace gpu::fx {

// A base type of the variables block.
enum class BaseType : uint32_t { Float, Int, Uint, Bool, Struct };

// A declared variable or struct member.
struct VarDecl {
  std::string name;
  std::string typeName;  // as written ("vec3", "DirectionalLight")
  BaseType base = BaseType::Float;
  uint32_t rows = 1;            // matrices: rows; others 1
  uint32_t columns = 1;         // vector size, or matrix columns
  int32_t structIndex = -1;     // BaseType::Struct: index into ParsedEffect::structs
  uint32_t arraySize = 0;       // 0: not an array
  std::vector<double> initial;  // default value, flattened; empty: zeros
  uint32_t line = 0;
};

struct StructDecl {
  std::string name;
  std::vector<VarDecl> members;
  uint32_t line = 0;
};

enum class TextureKind : uint32_t { Tex1D, Tex1DArray, Tex2D, Tex2DArray, TexCube };

struct TextureDecl {
  std::string name;
  TextureKind kind = TextureKind::Tex2D;
  uint32_t arraySize = 0;  // 0: not an array
  SamplerDesc sampler;     // filter linear, address wrap unless the block says otherwise
  bool comparison = false;
  uint32_t line = 0;
};

// One named state block: the parts it sets and the values it gives them.
struct StateBlock {
  std::string name;
  bool setsDepth = false, setsBlend = false, setsRasterizer = false;
  DepthStencilDesc depth;
  BlendDesc blend;
  RasterizerDesc rasterizer;
  uint32_t line = 0;
};

enum class StageKind : uint32_t { Common, Vertex, Geometry, Fragment };

struct GlslBlock {
  StageKind kind = StageKind::Common;
  std::string name;
  std::string text;        // the body, as written
  uint32_t firstLine = 0;  // file line of the first character of the body
};

struct PassDecl {
  std::string name;
  std::string vertex, geometry, fragment;  // block names; fragment empty when "none"
  std::vector<std::pair<std::string, std::string>> defines;
  std::vector<std::string> states;
  std::vector<std::string> streamOut;
  uint32_t line = 0;
};

struct TechniqueDecl {
  std::string name;
  std::vector<PassDecl> passes;
  uint32_t line = 0;
};

// Everything a file declares, in file order.
struct ParsedEffect {
  std::string file;  // the name used in messages
  std::vector<StructDecl> structs;
  std::vector<VarDecl> variables;
  uint32_t variablesLine = 0;  // line of the variables block; 0 when there is none
  std::vector<TextureDecl> textures;
  std::vector<StateBlock> states;
  std::vector<GlslBlock> blocks;
  std::vector<TechniqueDecl> techniques;
};

// Parses `text`. Returns false with "file:line: message" in `error` on the first error;
// names are checked too (duplicates, passes naming blocks or states that do not exist,
// blocks of the wrong stage).
bool ParseEffect(const std::string& text, const std::string& file, ParsedEffect* out, std::string* error);

}  // namespace gpu::fx
