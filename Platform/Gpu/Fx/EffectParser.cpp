// The ".fx" declaration parser: one flat loop over top-level items, each read by a small function.
#include "Platform/Gpu/Fx/EffectParser.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "Platform/Gpu/Fx/EffectLexer.h"
#include "Platform/Gpu/Fx/EffectStateKeys.h"

namespace gpu::fx {

namespace {

// This is the largest length a variable array may declare. Texture arrays have their own limit of
// 16 in TextureItem.
constexpr uint32_t kMaxArraySize = 4096;

// One built-in type name with its base type and shape: vectors have one row, and matrices are
// square.
struct TypeInfo {
  const char* name;
  BaseType base;
  uint32_t rows, columns;
};

// clang-format off
constexpr TypeInfo kTypes[] = {
    {"float", BaseType::Float, 1, 1}, {"vec2", BaseType::Float, 1, 2},  {"vec3", BaseType::Float, 1, 3},
    {"vec4", BaseType::Float, 1, 4},  {"int", BaseType::Int, 1, 1},     {"ivec2", BaseType::Int, 1, 2},
    {"ivec3", BaseType::Int, 1, 3},   {"ivec4", BaseType::Int, 1, 4},   {"uint", BaseType::Uint, 1, 1},
    {"uvec2", BaseType::Uint, 1, 2},  {"uvec3", BaseType::Uint, 1, 3},  {"uvec4", BaseType::Uint, 1, 4},
    {"bool", BaseType::Bool, 1, 1},   {"mat2", BaseType::Float, 2, 2},  {"mat3", BaseType::Float, 3, 3},
    {"mat4", BaseType::Float, 4, 4},
};
// clang-format on

struct TextureKindName {
  const char* name;
  TextureKind kind;
};

// clang-format off
constexpr TextureKindName kTextureKinds[] = {
    {"texture1D", TextureKind::Tex1D},           {"texture1DArray", TextureKind::Tex1DArray},
    {"texture2D", TextureKind::Tex2D},           {"texture2DArray", TextureKind::Tex2DArray},
    {"textureCube", TextureKind::TexCube},
};
// clang-format on

class Parser {
 public:
  Parser(const std::string& text, const std::string& file, ParsedEffect* out, std::string* error)
      : lexer_(text), file_(file), out_(out), error_(error) {
    // The file name is kept in the result so that later messages, such as LayoutVariables'
    // "file:line" errors, can name it.
    out_->file = file;
  }

  bool Run() {
    // One token is always loaded ahead. Each TopLevelItem consumes a whole item, and references
    // are checked only once every item is read, so a pass may name blocks and states declared
    // further down the file.
    Take();
    while (ok_ && token_.kind != TokenKind::End) TopLevelItem();
    if (ok_) CheckReferences();
    return ok_;
  }

 private:
  // --- token helpers
  void Take() {
    token_ = lexer_.Next();
    // A Bad token from the lexer fails at once. The unclosed-comment case is recognised by the
    // exact text Lexer::Next gives it.
    if (token_.kind == TokenKind::Bad)
      Fail(token_.line, token_.text == "unclosed comment" ? "comment not closed before the end of the file"
                                                          : "unexpected '" + token_.text + "'");
  }
  bool Fail(uint32_t line, const std::string& message) {
    // Only the first failure's message is kept. Forcing the token to End makes every loop that
    // waits for "}" or for more input stop, so parsing unwinds right after the first error.
    if (ok_) *error_ = file_ + ":" + std::to_string(line) + ": " + message;
    ok_ = false;
    token_.kind = TokenKind::End;
    return false;
  }
  std::string Describe() const {
    return token_.kind == TokenKind::End ? "the end of the file" : "'" + token_.text + "'";
  }
  // Reading text[0] relies on Punct tokens always being a single character.
  bool IsPunct(char c) const { return token_.kind == TokenKind::Punct && token_.text[0] == c; }
  bool Expect(char c) {
    if (!ok_) return false;
    if (!IsPunct(c)) return Fail(token_.line, std::string("expected '") + c + "' but found " + Describe());
    Take();
    return ok_;
  }
  bool ExpectWord(std::string* word, const char* what) {
    if (!ok_) return false;
    if (token_.kind != TokenKind::Word)
      return Fail(token_.line, std::string("expected ") + what + " but found " + Describe());
    *word = token_.text;
    Take();
    return ok_;
  }
  bool ExpectNumber(double* value) {
    if (!ok_) return false;
    if (token_.kind != TokenKind::Number) return Fail(token_.line, "expected a number but found " + Describe());
    *value = std::strtod(token_.text.c_str(), nullptr);
    Take();
    return ok_;
  }
  bool Unique(std::set<std::string>* names, const std::string& name, uint32_t line, const char* what) {
    // insert reports false in .second when the name is already in the set; the set passed decides
    // the scope of the check.
    if (!names->insert(name).second) return Fail(line, std::string(what) + " '" + name + "' declared twice");
    return true;
  }

  // --- top level
  void TopLevelItem() {
    if (token_.kind != TokenKind::Word) {
      Fail(token_.line, "expected a declaration but found " + Describe());
      return;
    }
    std::string keyword = token_.text;
    uint32_t line = token_.line;
    Take();
    if (keyword == "variables") {
      VariablesBlock(line);
    } else if (keyword == "state") {
      StateBlockItem(line);
    } else if (keyword == "glsl") {
      GlslBlockItem(line);
    } else if (keyword == "technique") {
      TechniqueItem(line);
    } else {
      // Any other word is checked against the texture type names before it is rejected as an
      // unknown declaration.
      for (const TextureKindName& kind : kTextureKinds) {
        if (keyword == kind.name) {
          TextureItem(kind.kind, line);
          return;
        }
      }
      Fail(line, "unknown declaration '" + keyword + "'");
    }
  }

  // --- variables
  void VariablesBlock(uint32_t line) {
    // A variablesLine of 0 means no block has been seen yet. Token lines start at 1, so a real
    // block never records 0.
    if (out_->variablesLine != 0) {
      Fail(line, "a second variables block (the first is on line " + std::to_string(out_->variablesLine) + ")");
      return;
    }
    out_->variablesLine = line;
    if (!Expect('{')) return;
    while (ok_ && !IsPunct('}')) {
      if (token_.kind == TokenKind::Word && token_.text == "struct") {
        StructItem();
      } else {
        VarDecl var;
        if (VariableDecl(&var, true)) {
          // Variables and textures share globalNames_, so a texture cannot reuse a variable's
          // name, nor the other way round.
          if (Unique(&globalNames_, var.name, var.line, "name")) out_->variables.push_back(std::move(var));
        }
      }
    }
    Expect('}');
  }

  void StructItem() {
    StructDecl decl;
    decl.line = token_.line;
    Take();
    if (!ExpectWord(&decl.name, "a struct name") || !Unique(&typeNames_, decl.name, decl.line, "type")) return;
    // A struct named like a built-in type would never be found by ResolveType, because the
    // built-ins are matched first; so such a name is refused.
    for (const TypeInfo& type : kTypes) {
      if (decl.name == type.name) {
        Fail(decl.line, "struct name '" + decl.name + "' is a built-in type");
        return;
      }
    }
    if (!Expect('{')) return;
    std::set<std::string> members;
    while (ok_ && !IsPunct('}')) {
      VarDecl member;
      if (VariableDecl(&member, false) && Unique(&members, member.name, member.line, "member"))
        decl.members.push_back(std::move(member));
    }
    if (ok_ && decl.members.empty()) {
      Fail(decl.line, "struct '" + decl.name + "' has no members");
      return;
    }
    // A struct is appended only after its closing "};". So while its members are read, ResolveType
    // cannot find it, and a struct can use only structs declared before it.
    if (Expect('}') && Expect(';')) out_->structs.push_back(std::move(decl));
  }

  bool ResolveType(VarDecl* var) {
    for (const TypeInfo& type : kTypes) {
      if (var->typeName == type.name) {
        var->base = type.base;
        var->rows = type.rows;
        var->columns = type.columns;
        return true;
      }
    }
    // A struct type resolves to its index in out_->structs, which holds only finished structs.
    // That index is what ElementSizeAlign later looks up in structSizes.
    for (size_t i = 0; i < out_->structs.size(); ++i) {
      if (out_->structs[i].name == var->typeName) {
        var->base = BaseType::Struct;
        var->structIndex = static_cast<int32_t>(i);
        return true;
      }
    }
    return Fail(var->line, "unknown type '" + var->typeName + "'");
  }

  bool VariableDecl(VarDecl* var, bool allowInitial) {
    var->line = token_.line;
    if (!ExpectWord(&var->typeName, "a type") || !ResolveType(var) || !ExpectWord(&var->name, "a name")) return false;
    if (IsPunct('[')) {
      Take();
      double size = 0;
      uint32_t line = token_.line;
      if (!ExpectNumber(&size)) return false;
      // The range checks run first, so the cast only sees values from 1 to 4096. Comparing with
      // the cast then rejects fractions: 2.5 fails, 3.0 gives 3.
      if (size < 1 || size > kMaxArraySize || size != static_cast<uint32_t>(size))
        return Fail(line, "array size must be a whole number from 1 to " + std::to_string(kMaxArraySize));
      var->arraySize = static_cast<uint32_t>(size);
      if (!Expect(']')) return false;
    }
    if (IsPunct('=')) {
      // Only top-level variables, and not struct-typed ones, take defaults; struct members are
      // read with allowInitial false.
      if (!allowInitial || var->base == BaseType::Struct)
        return Fail(token_.line, "'" + var->name + "' cannot have a default value");
      Take();
      if (!InitialValue(var)) return false;
    }
    return Expect(';');
  }

  // An integer variable's default must be a number its type holds: converting one that is not
  // (1e20, nan) has no defined result. Negative defaults of an unsigned variable become 0.
  static bool FitsBaseType(BaseType base, double value) {
    // Int takes [-2^31, 2^31). Uint only has an upper bound, because negative values are written
    // as 0 in WriteNumber; NaN fails because every comparison with it is false.
    if (base == BaseType::Int) return value >= -2147483648.0 && value < 2147483648.0;
    if (base == BaseType::Uint) return value < 4294967296.0 && !std::isnan(value);
    return true;
  }

  bool InitialNumber(const VarDecl& var, double* value) {
    const uint32_t line = token_.line;
    if (!ExpectNumber(value)) return false;
    if (!FitsBaseType(var.base, *value)) return Fail(line, "default value of '" + var.name + "' does not fit its type");
    return true;
  }

  bool InitialValue(VarDecl* var) {
    uint32_t line = token_.line;
    // The count covers every component of every element. For example, "vec3 v[2]" needs 1 * 3 * 2
    // = 6 numbers, and mat4 needs 16.
    size_t count = var->rows * var->columns * (var->arraySize ? var->arraySize : 1);
    double value = 0;
    bool braced = IsPunct('{');
    if (!braced) {
      if (!InitialNumber(*var, &value)) return false;
      // Without braces, a single number is stored; WriteInitial spreads it over every component,
      // or over the diagonal of a matrix.
      var->initial.assign(1, value);
    } else {
      Take();
      while (ok_) {
        if (!InitialNumber(*var, &value)) return false;
        // The check runs after reading each number but before storing it. With count 4, the fifth
        // number fails at once, at the line where the default began.
        if (var->initial.size() == count)
          return Fail(line, "default value of '" + var->name + "' has more than " + std::to_string(count) + " numbers");
        var->initial.push_back(value);
        if (!IsPunct(',')) break;
        Take();
      }
      if (!Expect('}')) return false;
    }
    // One number without braces fills every component (a matrix: its diagonal).
    if (braced && var->initial.size() != count)
      return Fail(line, "default value of '" + var->name + "' needs " + std::to_string(count) + " numbers");
    return true;
  }

  // --- textures
  void TextureItem(TextureKind kind, uint32_t line) {
    TextureDecl decl;
    decl.kind = kind;
    decl.line = line;
    // Samplers wrap on all three axes unless the texture's block sets other keys.
    decl.sampler.addressU = decl.sampler.addressV = decl.sampler.addressW = AddressMode::Wrap;
    if (!ExpectWord(&decl.name, "a texture name") || !Unique(&globalNames_, decl.name, line, "name")) return;
    if (IsPunct('[')) {
      Take();
      double size = 0;
      if (!ExpectNumber(&size)) return;
      // This failure reports the declaration's line, not the line of the number.
      if (size < 1 || size > 16 || size != static_cast<uint32_t>(size)) {
        Fail(line, "texture array size must be a whole number from 1 to 16");
        return;
      }
      decl.arraySize = static_cast<uint32_t>(size);
      if (!Expect(']')) return;
    }
    if (IsPunct('{')) {
      Take();
      const bool read =
          KeyValueBlock([&](const std::string& key, const std::vector<std::string>& values, std::string* problem) {
            return ApplySamplerKey(key, values, &decl.sampler, &decl.comparison, problem);
          });
      if (!read) return;
      // The ";" after a sampler block is optional, while a texture without a block must end with
      // one.
      if (IsPunct(';')) Take();
    } else if (!Expect(';')) {
      return;
    }
    out_->textures.push_back(decl);
  }

  // KEY = WORD WORD ... ;  (numbers count as words here)
  bool KeyValues(std::string* key, std::vector<std::string>* values) {
    if (!ExpectWord(key, "a key") || !Expect('=')) return false;
    // Values run until the first token that is neither a word nor a number, normally the ";". A
    // key with no values fails where the values should have been.
    while (ok_ && (token_.kind == TokenKind::Word || token_.kind == TokenKind::Number)) {
      values->push_back(token_.text);
      Take();
    }
    if (ok_ && values->empty()) return Fail(token_.line, "'" + *key + "' needs a value");
    return Expect(';');
  }

  // The "KEY = values;" items of a block whose "{" was taken, through its "}": each is handed to
  // `apply`(key, values, &problem), and a key it refuses fails at the key's line with `problem`.
  template <class Apply>
  bool KeyValueBlock(Apply apply) {
    while (ok_ && !IsPunct('}')) {
      std::string key;
      uint32_t keyLine = token_.line;
      std::vector<std::string> values;
      if (!KeyValues(&key, &values)) return false;
      std::string problem;
      // A refused key fails at the key's line rather than at the current token, which is already
      // past the ";".
      if (!apply(key, values, &problem)) return Fail(keyLine, problem);
    }
    return Expect('}');
  }

  // --- states
  void StateBlockItem(uint32_t line) {
    StateBlock block;
    block.line = line;
    if (!ExpectWord(&block.name, "a state name") || !Unique(&stateNames_, block.name, line, "state") || !Expect('{'))
      return;
    const bool read = KeyValueBlock([&](const std::string& key, const std::vector<std::string>& values,
                                        std::string* problem) { return ApplyStateKey(key, values, &block, problem); });
    // The block is added only when every key was accepted. Its name already went into stateNames_,
    // but any failure stops the parse anyway.
    if (read) out_->states.push_back(block);
  }

  // --- GLSL
  void GlslBlockItem(uint32_t line) {
    GlslBlock block;
    std::string kind;
    if (!ExpectWord(&kind, "common, vertex, geometry or fragment")) return;
    // Only these four words name a block kind; the name of the block comes after the kind.
    if (kind == "common")
      block.kind = StageKind::Common;
    else if (kind == "vertex")
      block.kind = StageKind::Vertex;
    else if (kind == "geometry")
      block.kind = StageKind::Geometry;
    else if (kind == "fragment")
      block.kind = StageKind::Fragment;
    else {
      Fail(line, "glsl block kind must be common, vertex, geometry or fragment, not '" + kind + "'");
      return;
    }
    if (!ExpectWord(&block.name, "a block name") || !Unique(&blockNames_, block.name, line, "glsl block")) return;
    // The "{" must be checked without Take. Take would lex the GLSL as declaration tokens, and the
    // lexer is already past the "{".
    if (!IsPunct('{')) {
      Fail(token_.line, "expected '{' but found " + Describe());
      return;
    }
    // The lexer already stands after the "{": the body is read raw from there.
    if (!lexer_.RawBody(&block.text, &block.firstLine)) {
      // An unclosed body is reported at the line of the "glsl" keyword, since the lexer stands at
      // the end of the file.
      Fail(line, "glsl block '" + block.name + "' is not closed before the end of the file");
      return;
    }
    out_->blocks.push_back(std::move(block));
    // token_ still holds the "{", so Take loads the first token after the block's closing brace.
    Take();
  }

  // --- techniques
  void TechniqueItem(uint32_t line) {
    TechniqueDecl technique;
    technique.line = line;
    if (!ExpectWord(&technique.name, "a technique name") ||
        !Unique(&techniqueNames_, technique.name, line, "technique") || !Expect('{'))
      return;
    std::set<std::string> passNames;
    while (ok_ && !IsPunct('}')) {
      PassDecl pass;
      pass.line = token_.line;
      std::string keyword;
      if (!ExpectWord(&keyword, "'pass'")) return;
      // Inside a technique, each item must begin with the word "pass"; any other word fails at
      // once.
      if (keyword != "pass") {
        Fail(pass.line, "expected 'pass' but found '" + keyword + "'");
        return;
      }
      if (!ExpectWord(&pass.name, "a pass name") || !Unique(&passNames, pass.name, pass.line, "pass") ||
          !PassBody(&pass))
        return;
      technique.passes.push_back(std::move(pass));
    }
    // A technique must hold at least one pass; an empty one fails at the technique's line.
    if (ok_ && technique.passes.empty()) {
      Fail(line, "technique '" + technique.name + "' has no pass");
      return;
    }
    if (Expect('}')) out_->techniques.push_back(std::move(technique));
  }

  // NAME (= WORD)? (, NAME (= WORD)?)* ;  into `items` (second empty when no "=").
  bool NameList(std::vector<std::pair<std::string, std::string>>* items, bool allowValues) {
    while (ok_) {
      std::pair<std::string, std::string> item;
      if (!ExpectWord(&item.first, "a name")) return false;
      // Only "defines" may carry values. For example, "defines = A, B = 2;" gives the pairs (A,
      // "") and (B, "2").
      if (allowValues && IsPunct('=')) {
        Take();
        if (token_.kind != TokenKind::Word && token_.kind != TokenKind::Number)
          return Fail(token_.line, "expected a value but found " + Describe());
        item.second = token_.text;
        Take();
      }
      items->push_back(item);
      if (!IsPunct(',')) break;
      Take();
    }
    return Expect(';');
  }

  bool PassBody(PassDecl* pass) {
    if (!Expect('{')) return false;
    bool sawFragment = false;
    std::set<std::string> keys;
    while (ok_ && !IsPunct('}')) {
      std::string key;
      uint32_t line = token_.line;
      if (!ExpectWord(&key, "a pass key") || !Expect('=')) return false;
      // The key is checked after the "=" is read, and each key may appear once per pass. Pass
      // names are checked the same way, per technique.
      if (!Unique(&keys, key, line, "pass key")) return false;
      std::vector<std::pair<std::string, std::string>> items;
      if (!NameList(&items, key == "defines")) return false;
      bool single = key == "vertex" || key == "geometry" || key == "fragment";
      // vertex, geometry and fragment take exactly one name, so items[0] below always exists for
      // them.
      if (single && items.size() != 1) return Fail(line, "'" + key + "' takes one block name");
      if (key == "vertex")
        pass->vertex = items[0].first;
      else if (key == "geometry")
        pass->geometry = items[0].first;
      else if (key == "fragment") {
        sawFragment = true;
        // "none" becomes an empty name, which CheckReferences skips, so the pass has no fragment
        // block. sawFragment still records that the key was written, which is what the check below
        // requires.
        pass->fragment = items[0].first == "none" ? "" : items[0].first;
      } else if (key == "defines")
        pass->defines = items;
      else if (key == "state" || key == "streamout") {
        // state and streamout keep their names in order. Only the state names are later checked
        // against declarations.
        for (auto& item : items) (key == "state" ? pass->states : pass->streamOut).push_back(item.first);
      } else {
        return Fail(line, "unknown pass key '" + key + "'");
      }
    }
    // A pass must name a vertex block; geometry may be left empty.
    if (ok_ && pass->vertex.empty()) return Fail(pass->line, "pass '" + pass->name + "' has no vertex block");
    if (ok_ && !sawFragment)
      return Fail(pass->line, "pass '" + pass->name + "' needs 'fragment = NAME;' or 'fragment = none;'");
    return Expect('}');
  }

  // Passes name blocks of the right stage and states that exist.
  void CheckReferences() {
    for (const TechniqueDecl& technique : out_->techniques) {
      for (const PassDecl& pass : technique.passes) {
        // clang-format off
        struct Ref { const std::string* name; StageKind kind; const char* what; } refs[] = {
            {&pass.vertex, StageKind::Vertex, "vertex"},
            {&pass.geometry, StageKind::Geometry, "geometry"},
            {&pass.fragment, StageKind::Fragment, "fragment"}};
        // clang-format on
        for (const Ref& ref : refs) {
          if (ref.name->empty()) continue;
          const GlslBlock* found = nullptr;
          for (const GlslBlock& block : out_->blocks)
            if (block.name == *ref.name) found = &block;
          if (found == nullptr) {
            Fail(pass.line, std::string(ref.what) + " block '" + *ref.name + "' is not declared");
            return;
          }
          // A block must be used for its own stage. For example, a fragment block named under
          // "vertex =" fails; common blocks can never be named by a pass.
          if (found->kind != ref.kind) {
            Fail(pass.line, "block '" + *ref.name + "' is not a " + ref.what + " block");
            return;
          }
        }
        for (const std::string& state : pass.states) {
          // stateNames_ holds every state name the parser read, checked only after the whole file.
          if (stateNames_.count(state) == 0) {
            Fail(pass.line, "state '" + state + "' is not declared");
            return;
          }
        }
      }
    }
  }

  Lexer lexer_;
  std::string file_;
  ParsedEffect* out_;
  std::string* error_;
  Token token_;
  bool ok_ = true;
  // Each set guards one kind of name for the whole file. Struct members and pass names use local
  // sets instead, so they must be unique only within their struct or technique.
  std::set<std::string> globalNames_, typeNames_, stateNames_, blockNames_, techniqueNames_;
};

}  // namespace

bool ParseEffect(const std::string& text, const std::string& file, ParsedEffect* out, std::string* error) {
  *out = ParsedEffect();
  std::string ignored;
  // A null error pointer is swapped for a local string, so Fail can always write its message.
  Parser parser(text, file, out, error ? error : &ignored);
  return parser.Run();
}

}  // namespace gpu::fx
