// The tokens of the ".fx" declarations, one pass over the text, no look-back.
#include "Platform/Gpu/Fx/EffectLexer.h"

#include <cctype>
#include <cstring>

namespace gpu::fx {

// Advance counts a line whenever it steps over a newline, so line_ is always the line of pos_.
// Stepping past the end only grows pos_, which Peek then reads as '\0'.
void Lexer::Advance() {
  if (pos_ < text_.size() && text_[pos_] == '\n') ++line_;
  ++pos_;
}

void Lexer::SkipLineComment() {
  while (pos_ < text_.size() && Peek() != '\n') Advance();
}

bool Lexer::SkipBlockComment() {
  Advance();
  Advance();
  while (pos_ < text_.size() && !(Peek() == '*' && Peek(1) == '/')) Advance();
  // A comment that never closes leaves pos_ at the end of the text, and the caller turns the false
  // result into an error.
  if (pos_ >= text_.size()) return false;
  Advance();
  Advance();
  return true;
}

bool Lexer::SkipBlanks() {
  while (pos_ < text_.size()) {
    char c = Peek();
    if (std::isspace(static_cast<unsigned char>(c))) {
      Advance();
    } else if (c == '#' || (c == '/' && Peek(1) == '/')) {
      SkipLineComment();
    } else if (c == '/' && Peek(1) == '*') {
      // This records where the comment opened, so the Bad token for an unclosed comment names its
      // first line rather than the last line of the file.
      commentLine_ = line_;
      if (!SkipBlockComment()) return false;
    } else {
      return true;
    }
  }
  return true;
}

Token Lexer::Next() {
  Token token;
  if (!SkipBlanks()) {
    token.kind = TokenKind::Bad;
    token.text = "unclosed comment";
    token.line = commentLine_;
    return token;
  }
  token.line = line_;
  // At the end of the text the token keeps the kind End with empty text.
  if (pos_ >= text_.size()) return token;
  char c = Peek();
  size_t start = pos_;
  auto isWord = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
  auto isDigit = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; };
  if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
    while (isWord(Peek())) Advance();
    token.kind = TokenKind::Word;
  } else if (isDigit(c) || ((c == '-' || c == '+' || c == '.') && (isDigit(Peek(1)) || Peek(1) == '.'))) {
    Advance();
    while (isDigit(Peek()) || Peek() == '.') Advance();
    if (Peek() == 'e' || Peek() == 'E') {
      Advance();
      if (Peek() == '-' || Peek() == '+') Advance();
      while (isDigit(Peek())) Advance();
    }
    if (Peek() == 'f' || Peek() == 'F') Advance();
    // A word character right after the number, as in "2x" or "1u", makes the whole token Bad
    // instead of splitting it into a number and a word.
    token.kind = isWord(Peek()) ? TokenKind::Bad : TokenKind::Number;
  } else if (std::strchr("{}[];=,", c) != nullptr) {
    Advance();
    token.kind = TokenKind::Punct;
  } else {
    Advance();
    token.kind = TokenKind::Bad;
  }
  token.text = text_.substr(start, pos_ - start);
  return token;
}

bool Lexer::RawBody(std::string* body, uint32_t* firstLine) {
  size_t start = pos_;
  *firstLine = line_;
  // Depth starts at 1 for the "{" already consumed. Unlike in SkipBlanks, "#" lines are not
  // skipped, so they stay in the body.
  uint32_t depth = 1;
  while (pos_ < text_.size()) {
    char c = Peek();
    if (c == '/' && Peek(1) == '/') {
      SkipLineComment();
      continue;
    }
    if (c == '/' && Peek(1) == '*') {
      if (!SkipBlockComment()) return false;
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) {
      *body = text_.substr(start, pos_ - start);
      // The body leaves out the closing brace. Advance then moves past it, so the next token is
      // read from after the block.
      Advance();
      return true;
    }
    Advance();
  }
  return false;
}

}  // namespace gpu::fx
