// The deepest mip level a sampler is read at, from the calls that name it in a pass's GLSL.
#include "Platform/Gpu/Fx/EffectLevels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Platform/Gpu/GpuProgram.h"

namespace gpu::fx {

namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The text with every comment replaced by a space (line breaks kept).
std::string WithoutComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      for (size_t j = i; j < std::min(end, text.size()); ++j) out += text[j] == '\n' ? '\n' : ' ';
      i = end == std::string::npos ? text.size() : end + 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// The arguments of the call whose "(" is at `open`, split at the commas outside brackets; empty
// when the call is not closed.
std::vector<std::string> Arguments(const std::string& text, size_t open) {
  std::vector<std::string> args;
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (c == ')' || (c == ',' && depth == 0)) {
      args.push_back(Trimmed(text.substr(start, i - start)));
      if (c == ')') return args;
      start = i + 1;
    }
  }
  return {};
}

// What one mention of a sampler reads: levels `first` to `last` (kAnyLevel: not bounded;
// kLevelNotSampled: none), and whether it counts levels from the view (texelFetch, size queries).
struct Mention {
  uint8_t first = kAnyLevel, last = kAnyLevel;
  bool fromView = false;
};

// The levels a written number reads (a fraction reads the two around it); not bounded when the
// argument is not a plain number.
Mention LiteralLevel(const std::string& argument) {
  const char* begin = argument.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  std::string rest(end);
  if (!rest.empty() && (rest == "f" || rest == "F" || rest == "u" || rest == "U")) rest.clear();
  if (end == begin || !rest.empty() || !std::isfinite(value) || value >= 253.0) return {};
  if (value <= 0.0) return {0, 0};
  return {static_cast<uint8_t>(std::floor(value)), static_cast<uint8_t>(std::ceil(value))};
}

// What the mention of the sampler at `at` (`length` characters, a subscript after it included) reads.
Mention MentionAt(const std::string& text, size_t at, size_t length) {
  size_t before = at;
  while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
  if (before == 0 || text[before - 1] != '(') return {};
  size_t nameEnd = before - 1;
  while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(text[nameEnd - 1]))) --nameEnd;
  size_t nameStart = nameEnd;
  while (nameStart > 0 && IsNameChar(text[nameStart - 1])) --nameStart;
  const std::string function = text.substr(nameStart, nameEnd - nameStart);
  const std::vector<std::string> args = Arguments(text, before - 1);
  // The sampler must be the whole first argument.
  if (args.empty() || args[0] != Trimmed(text.substr(at, length))) return {};
  if (function == "textureSize" || function == "textureQueryLevels") return {kLevelNotSampled, kLevelNotSampled, true};
  if (function == "textureGather") return {0, 0};
  if (function == "textureLod" && args.size() >= 3) return LiteralLevel(args.back());
  if (function == "texelFetch" && args.size() >= 3) {
    Mention fetch = LiteralLevel(args.back());
    fetch.fromView = true;
    return fetch;
  }
  return {};
}

}  // namespace

SamplerReads ReadsOf(const std::string& glsl, const std::string& name) {
  const std::string text = WithoutComments(glsl);
  SamplerReads reads;
  bool single = true, any = false;
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t after = at + name.size();
    if ((at > 0 && IsNameChar(text[at - 1])) || (after < text.size() && IsNameChar(text[after]))) continue;
    // An element of a sampler array: the subscript belongs to the mention.
    size_t end = after;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '[') {
      const size_t close = text.find(']', end);
      end = close == std::string::npos ? text.size() : close + 1;
    } else {
      end = after;
    }
    const Mention mention = MentionAt(text, at, end - at);
    if (mention.last == kAnyLevel) return {kAnyLevel, kAnyLevel};
    single = single && !mention.fromView && mention.first == mention.last &&
             (!any || mention.first == reads.onlyLevel || mention.first == kLevelNotSampled);
    if (mention.last == kLevelNotSampled) continue;
    reads.deepest = reads.deepest == kLevelNotSampled ? mention.last : std::max(reads.deepest, mention.last);
    reads.onlyLevel = mention.first;
    any = true;
  }
  if (!single || !any) reads.onlyLevel = kAnyLevel;
  return reads;
}

}  // namespace gpu::fx
