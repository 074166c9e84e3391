// Platform-internal: the tokens of the ".fx" declarations, and the raw bodies of GLSL blocks.
#pragma once

#include <cstdint>
#include <string>

namespace gpu::fx {

enum class TokenKind : uint32_t { End, Word, Number, Punct, Bad };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  uint32_t line = 1;
};

// Reads tokens one at a time; words are identifiers, numbers may carry a sign, a fraction,
// an exponent and a trailing "f"; punctuation is one of { } [ ] ; = , and anything else is Bad.
class Lexer {
 public:
  explicit Lexer(const std::string& text) : text_(text) {}

  // The next token, skipping blanks and comments. An unclosed /* */ comment gives Bad.
  Token Next();

  // Reads the body of a block whose "{" was just consumed, up to its matching "}" (braces
  // inside GLSL comments do not count). False when the file ends first.
  bool RawBody(std::string* body, uint32_t* firstLine);

  uint32_t Line() const { return line_; }

 private:
  bool SkipBlanks();  // false: unclosed block comment
  // At "//" or "#": up to the end of the line (the newline stays).
  void SkipLineComment();
  // At "/*": past the closing "*/"; false, at the end of the text, when there is none.
  bool SkipBlockComment();
  char Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void Advance();

  const std::string& text_;
  size_t pos_ = 0;
  uint32_t line_ = 1;
  uint32_t commentLine_ = 1;  // where the last block comment opened
};

}  // namespace gpu::fx
