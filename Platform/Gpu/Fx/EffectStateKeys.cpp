// Sampler and state keys of ".fx" files: small word tables, each value checked.
#include "Platform/Gpu/Fx/EffectStateKeys.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace gpu::fx {

namespace {

// Pairs a word accepted in a ".fx" file with the enum value or bool it stands for; every table
// below is an array of these.
template <class T>
struct Named {
  const char* name;
  T value;
};

// Scans the table in order and stops at the first exact match. The match is case-sensitive, so
// "Wrap" is rejected. `*out` is written only on a match, so a failed lookup leaves the target
// field unchanged.
template <class T, size_t N>
bool Lookup(const Named<T> (&table)[N], const std::string& word, T* out) {
  for (const Named<T>& entry : table) {
    if (word == entry.name) {
      *out = entry.value;
      return true;
    }
  }
  return false;
}

// clang-format off
constexpr Named<ComparisonFunc> kCompare[] = {
    {"never", ComparisonFunc::Never},     {"less", ComparisonFunc::Less},
    {"equal", ComparisonFunc::Equal},     {"lessequal", ComparisonFunc::LessEqual},
    {"greater", ComparisonFunc::Greater}, {"notequal", ComparisonFunc::NotEqual},
    {"greaterequal", ComparisonFunc::GreaterEqual}, {"always", ComparisonFunc::Always}};
// clang-format on

// clang-format off
constexpr Named<AddressMode> kAddress[] = {{"wrap", AddressMode::Wrap},     {"mirror", AddressMode::Mirror},
                                           {"clamp", AddressMode::Clamp},   {"border", AddressMode::Border},
                                           {"mirror_once", AddressMode::MirrorOnce}};
// clang-format on

// clang-format off
constexpr Named<Blend> kBlend[] = {
    {"zero", Blend::Zero},           {"one", Blend::One},
    {"srccolor", Blend::SrcColor},   {"invsrccolor", Blend::InvSrcColor},
    {"srcalpha", Blend::SrcAlpha},   {"invsrcalpha", Blend::InvSrcAlpha},
    {"destalpha", Blend::DestAlpha}, {"invdestalpha", Blend::InvDestAlpha},
    {"destcolor", Blend::DestColor}, {"invdestcolor", Blend::InvDestColor},
    {"srcalphasat", Blend::SrcAlphaSat}, {"blendfactor", Blend::BlendFactor},
    {"invblendfactor", Blend::InvBlendFactor}};
// clang-format on

// clang-format off
constexpr Named<BlendOp> kBlendOp[] = {{"add", BlendOp::Add}, {"subtract", BlendOp::Subtract},
                                       {"revsubtract", BlendOp::RevSubtract}, {"min", BlendOp::Min},
                                       {"max", BlendOp::Max}};
// clang-format on

constexpr Named<CullMode> kCull[] = {{"none", CullMode::None}, {"front", CullMode::Front}, {"back", CullMode::Back}};
// The fill words are checked in the same way as the cull words above.
constexpr Named<FillMode> kFill[] = {{"solid", FillMode::Solid}, {"wireframe", FillMode::Wireframe}};
// Switch keys also accept "true" and "false" besides "on" and "off".
constexpr Named<bool> kSwitch[] = {{"on", true}, {"off", false}, {"true", true}, {"false", false}};

// The whole word must be a number for strtod, optionally followed by one 'f' or 'F': "0.5f" gives
// 0.5, while "0.5ff", "1e" and an empty word fail. Words strtod accepts, such as "inf" or "nan",
// also pass, so range checks are left to callers.
bool Number(const std::string& word, double* out) {
  char* end = nullptr;
  *out = std::strtod(word.c_str(), &end);
  // The suffix is skipped only after at least one character was parsed, so a lone "f" is still
  // rejected.
  if (end != word.c_str() && (*end == 'f' || *end == 'F')) ++end;
  return end != word.c_str() && *end == '\0';
}

// Joins the values with single spaces into the message; for example, border with {"1", "x"} gives
// "bad value '1 x' for 'border'". It always returns false, so callers can return its result
// directly.
bool Bad(std::string* problem, const std::string& key, const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : " ") + v;
  *problem = "bad value '" + joined + "' for '" + key + "'";
  return false;
}

// One value from `table`, or a failure naming the key.
template <class T, size_t N>
bool One(const Named<T> (&table)[N], const std::string& key, const std::vector<std::string>& values, T* out,
         std::string* problem) {
  // A missing value, several values and an unknown word all produce the same "bad value" message.
  if (values.size() != 1 || !Lookup(table, values[0], out)) return Bad(problem, key, values);
  return true;
}

// Checks only that there is one value and that it is a number; each caller applies its own range.
bool OneNumber(const std::string& key, const std::vector<std::string>& values, double* out, std::string* problem) {
  if (values.size() != 1 || !Number(values[0], out)) return Bad(problem, key, values);
  return true;
}

}  // namespace

// Dispatches on the exact, case-sensitive key, and each branch writes only the fields of that key.
// It returns true on success and otherwise puts the reason in `problem`.
bool ApplySamplerKey(const std::string& key, const std::vector<std::string>& values, SamplerDesc* sampler,
                     bool* comparison, std::string* problem) {
  if (key == "filter") {
    // "linear" is linear for minification, magnification and mip; "linear_mip_point" keeps the mip
    // step on point sampling.
    static constexpr Named<Filter> kFilter[] = {{"point", Filter::MinMagMipPoint},
                                                {"linear_mip_point", Filter::MinMagLinearMipPoint},
                                                {"linear", Filter::MinMagMipLinear},
                                                {"anisotropic", Filter::Anisotropic}};
    return One(kFilter, key, values, &sampler->filter, problem);
  }
  if (key == "address") {
    // The mode is read into U first and copied to V and W only on success, so a bad word leaves
    // all three axes as they were.
    if (!One(kAddress, key, values, &sampler->addressU, problem)) return false;
    sampler->addressV = sampler->addressW = sampler->addressU;
    return true;
  }
  // The per-axis keys are written with a capital letter and override only their own axis, so
  // "address" followed by "addressV" changes V alone.
  if (key == "addressU") return One(kAddress, key, values, &sampler->addressU, problem);
  if (key == "addressV") return One(kAddress, key, values, &sampler->addressV, problem);
  if (key == "addressW") return One(kAddress, key, values, &sampler->addressW, problem);
  // `*comparison` becomes true before the function word is checked, so it is set even when the
  // word is rejected.
  if (key == "compare") {
    *comparison = true;
    return One(kCompare, key, values, &sampler->comparisonFunc, problem);
  }
  double number = 0;
  if (key == "maxanisotropy") {
    if (!OneNumber(key, values, &number, problem)) return false;
    // The range is 1 to 16 inclusive, and the cast truncates, so 4.7 becomes 4.
    if (!(number >= 1 && number <= 16)) return Bad(problem, key, values);  // NaN fails too
    sampler->maxAnisotropy = static_cast<uint32_t>(number);
    return true;
  }
  if (key == "maxlod") {
    if (!OneNumber(key, values, &number, problem)) return false;
    // The range is 0 to 1000 inclusive, and the value is kept as a float.
    if (!(number >= 0 && number <= 1000)) return Bad(problem, key, values);  // NaN fails too
    sampler->maxLod = static_cast<float>(number);
    return true;
  }
  if (key == "miplodbias") {
    if (!OneNumber(key, values, &number, problem)) return false;
    // No range is applied here; any number strtod accepts is stored.
    sampler->mipLodBias = static_cast<float>(number);
    return true;
  }
  if (key == "border") {
    // Exactly four numbers, stored in R, G, B, A order in borderColor[0..3].
    if (values.size() != 4) return Bad(problem, key, values);
    for (int i = 0; i < 4; ++i) {
      if (!Number(values[i], &number)) return Bad(problem, key, values);
      // If a later component fails, the components before it have already been written.
      sampler->borderColor[i] = static_cast<float>(number);
    }
    return true;
  }
  *problem = "unknown sampler key '" + key + "'";
  return false;
}

namespace {

// Follows the family-handler protocol used by ApplyStateKey. `*known` tells whether the key
// belongs to the depth family, and the return value tells whether its value was good. For a
// foreign key it returns false with `*known` false and `problem` untouched.
bool DepthKey(const std::string& key, const std::vector<std::string>& values, StateBlock* block, std::string* problem,
              bool* known) {
  DepthStencilDesc& d = block->depth;
  *known = true;
  if (key == "depth") return One(kSwitch, key, values, &d.depthEnable, problem);
  if (key == "depthwrite") {
    bool on = true;
    if (!One(kSwitch, key, values, &on, problem)) return false;
    // "on" allows depth writes for all bits, and "off" sets the mask to zero.
    d.depthWriteMask = on ? DepthWriteMask::All : DepthWriteMask::Zero;
    return true;
  }
  if (key == "depthfunc") return One(kCompare, key, values, &d.depthFunc, problem);
  *known = false;
  return false;
}

// Uses the same known/ok protocol as DepthKey, for blend keys.
bool BlendKey(const std::string& key, const std::vector<std::string>& values, StateBlock* block, std::string* problem,
              bool* known) {
  BlendDesc& b = block->blend;
  *known = true;
  if (key == "blend") {
    bool on = false;
    if (!One(kSwitch, key, values, &on, problem)) return false;
    // One switch sets blendEnable for every render-target entry together.
    for (bool& enable : b.blendEnable) enable = on;
    return true;
  }
  // The factor table also accepts "blendfactor" and "invblendfactor".
  if (key == "srcblend") return One(kBlend, key, values, &b.srcBlend, problem);
  if (key == "destblend") return One(kBlend, key, values, &b.destBlend, problem);
  if (key == "srcblendalpha") return One(kBlend, key, values, &b.srcBlendAlpha, problem);
  if (key == "destblendalpha") return One(kBlend, key, values, &b.destBlendAlpha, problem);
  if (key == "blendop") return One(kBlendOp, key, values, &b.blendOp, problem);
  if (key == "blendopalpha") return One(kBlendOp, key, values, &b.blendOpAlpha, problem);
  if (key == "alphatocoverage") return One(kSwitch, key, values, &b.alphaToCoverageEnable, problem);
  // Each letter sets the bit given by its position in "rgba": "rb" gives 1|4 = 5 and "rgba" gives
  // 15. Letters may come in any order, and "none" gives 0.
  if (key == "writemask") {
    if (values.size() != 1) return Bad(problem, key, values);
    uint8_t mask = 0;
    if (values[0] != "none") {
      for (char c : values[0]) {
        static const char kChannels[] = "rgba";
        const char* at = std::strchr(kChannels, c);
        if (at == nullptr) return Bad(problem, key, values);
        mask |= static_cast<uint8_t>(1u << (at - kChannels));
      }
    }
    // The same mask is written for every render target.
    for (uint8_t& m : b.renderTargetWriteMask) m = mask;
    return true;
  }
  *known = false;
  return false;
}

// Uses the same known/ok protocol as DepthKey, for rasterizer keys, and also takes "multisample".
bool RasterizerKey(const std::string& key, const std::vector<std::string>& values, StateBlock* block,
                   std::string* problem, bool* known) {
  RasterizerDesc& r = block->rasterizer;
  *known = true;
  if (key == "cull") return One(kCull, key, values, &r.cullMode, problem);
  if (key == "fill") return One(kFill, key, values, &r.fillMode, problem);
  if (key == "frontccw") return One(kSwitch, key, values, &r.frontCounterClockwise, problem);
  if (key == "scissor") return One(kSwitch, key, values, &r.scissorEnable, problem);
  if (key == "depthclip") return One(kSwitch, key, values, &r.depthClipEnable, problem);
  if (key == "multisample") return One(kSwitch, key, values, &r.multisampleEnable, problem);
  double number = 0;
  if (key == "depthbias") {
    if (!OneNumber(key, values, &number, problem)) return false;
    // Range first: converting a double outside int32's range (or NaN) is undefined.
    const bool whole = number >= INT32_MIN && number <= INT32_MAX && number == std::trunc(number);
    // For example, 2.5 and 3e9 are rejected, while -100 is stored as -100.
    if (!whole) return Bad(problem, key, values);
    r.depthBias = static_cast<int32_t>(number);
    return true;
  }
  // The two float keys share one branch with no range check, and the conditional picks which field
  // receives the value.
  if (key == "slopescaledbias" || key == "depthbiasclamp") {
    if (!OneNumber(key, values, &number, problem)) return false;
    (key == "slopescaledbias" ? r.slopeScaledDepthBias : r.depthBiasClamp) = static_cast<float>(number);
    return true;
  }
  *known = false;
  return false;
}

}  // namespace

// Offers the key to the depth, blend and rasterizer handlers in that order. No key name is claimed
// by more than one handler, so the order does not change the result.
bool ApplyStateKey(const std::string& key, const std::vector<std::string>& values, StateBlock* block,
                   std::string* problem) {
  bool known = false;
  using KeyFn = bool (*)(const std::string&, const std::vector<std::string>&, StateBlock*, std::string*, bool*);
  const struct {
    KeyFn fn;
    // This pointer to a member lets one loop raise the "sets" flag of whichever family claimed the
    // key.
    bool StateBlock::*sets;
  } families[] = {{&DepthKey, &StateBlock::setsDepth},
                  {&BlendKey, &StateBlock::setsBlend},
                  {&RasterizerKey, &StateBlock::setsRasterizer}};
  for (const auto& family : families) {
    bool ok = family.fn(key, values, block, problem, &known);
    if (known) {
      // The family is marked as set even when its value was rejected, and the handler's "bad
      // value" message is kept.
      block->*family.sets = true;
      return ok;
    }
  }
  *problem = "unknown state key '" + key + "'";
  return false;
}

}  // namespace gpu::fx
