// Internal to the recording back end: reading a vertex source's inputs.
#include "Platform/Gpu/Recording/RecordingObjects.h"

#include <cctype>

#include "Platform/Gpu/InputSemantics.h"

namespace gpu::recording {

namespace {

// A cursor over GLSL text with the few reads a vertex-input declaration needs.
struct Cursor {
  const std::string& text;
  size_t at;

  bool AtWordChar() const {
    return at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_');
  }
  // Skips white space; returns whether there was any.
  bool SkipSpace() {
    size_t start = at;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at != start;
  }
  std::string Word() {
    size_t start = at;
    while (AtWordChar()) ++at;
    return text.substr(start, at - start);
  }
  // Takes `keyword` when it stands here as a whole word.
  bool Keyword(const char* keyword) {
    size_t start = at;
    if (Word() == keyword) return true;
    at = start;
    return false;
  }
  bool Char(char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
};

// Reads `[layout(...)] [flat] in TYPE NAME ;` at `at` (white space allowed between the parts);
// on success `at` moves past the semicolon.
bool ReadInputDeclaration(const std::string& source, size_t& at, std::string* type, std::string* name) {
  Cursor c{source, at};
  c.SkipSpace();
  if (c.Keyword("layout")) {
    c.SkipSpace();
    if (!c.Char('(')) return false;
    while (c.at < source.size() && source[c.at] != ')') ++c.at;
    if (!c.Char(')')) return false;
    c.SkipSpace();
  }
  if (c.Keyword("flat") && !c.SkipSpace()) return false;
  if (!c.Keyword("in") || !c.SkipSpace()) return false;
  *type = c.Word();
  if (type->empty() || !c.SkipSpace()) return false;
  *name = c.Word();
  c.SkipSpace();
  if (name->empty() || !c.Char(';')) return false;
  at = c.at;
  return true;
}

}  // namespace

std::vector<ProgramInput> ParseVertexInputs(const std::string& source, std::string* error) {
  std::vector<ProgramInput> inputs;
  // A declaration starts the source or follows the end of a statement, line or block.
  for (size_t at = 0; at < source.size();) {
    std::string type, name;
    bool starts = at == 0 || source[at - 1] == ';' || source[at - 1] == '\n' || source[at - 1] == '}';
    if (!starts || !ReadInputDeclaration(source, at, &type, &name)) {
      ++at;
      continue;
    }
    int32_t location = AttributeLocation(name);
    if (location < 0) {
      *error = "vertex input " + name + " is not a known semantic name";
      return {};
    }
    bool integer = type == "int" || type == "uint" || type.rfind("ivec", 0) == 0 || type.rfind("uvec", 0) == 0;
    inputs.push_back({name, static_cast<uint32_t>(location), integer});
  }
  return inputs;
}

}  // namespace gpu::recording
