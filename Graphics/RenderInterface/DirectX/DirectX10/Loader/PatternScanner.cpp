// The formatted-input matcher the model reader uses, over an in-memory text.
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/PatternScanner.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Core/Assert.h"

namespace {

// The cast to unsigned char keeps bytes above 127 from reaching isspace as negative values, which
// would be undefined behaviour.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool PatternScanner::Scan(const char* pattern, std::initializer_list<ScanField> fields) {
  const ScanField* field = fields.begin();
  // Tracks where the current literal run starts, so a mismatch can name the whole label rather
  // than one character.
  const char* literal = pattern;  // where the literal text being matched begins
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (IsSpace(*p)) {
      SkipSpace();
      continue;
    }
    if (*p == '%') {
      ++p;
      // A pattern and field list that disagree trip the engine check. The return below covers a
      // handler that returns.
      HP_FAIL_IF_TEXT(field == fields.end() || field->kind() != *p, "field->kind() != *p",
                      "A scan pattern's conversions must match its fields");
      if (field == fields.end() || field->kind() != *p) return Fail("a matching field");
      bool read = false;
      if (*p == 'i') read = ReadInt(static_cast<int*>(field->target()));
      if (*p == 'f') read = ReadFloat(static_cast<float*>(field->target()));
      if (*p == 's') read = ReadWord(static_cast<std::string*>(field->target()));
      if (!read) return false;
      ++field;
      // The literal run restarts after each conversion.
      literal = p + 1;
      continue;
    }
    // Any character that is not white space or a conversion must equal the next text character.
    // Running out of text counts as a mismatch.
    if (position_ >= text_.size() || text_[position_] != *p) {
      // Name the whole label the pattern wanted here, which reads better than one letter.
      while (IsSpace(*literal)) ++literal;
      const char* end = literal;
      while (*end != '\0' && *end != '%') ++end;
      while (end > literal && IsSpace(end[-1])) --end;
      // E.g. failing anywhere in the label of "Position: %f %f %f\n" gives expected "Position:".
      return Fail("\"" + std::string(literal, end) + "\"");
    }
    ++position_;
  }
  return true;
}

bool PatternScanner::AtEnd() {
  SkipSpace();
  return position_ >= text_.size();
}

int PatternScanner::LineAt(size_t offset) const {
  // A read that ran out of text is reported on the last line that holds anything.
  if (offset >= text_.size()) {
    offset = text_.size();
    while (offset > 0 && IsSpace(text_[offset - 1])) --offset;
    if (offset > 0) --offset;
  }
  int line = 1;
  for (size_t i = 0; i < offset && i < text_.size(); ++i) line += text_[i] == '\n';
  return line;
}

void PatternScanner::SkipSpace() {
  while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
}

bool PatternScanner::ReadInt(int* value) {
  SkipSpace();
  const char* start = text_.c_str() + position_;
  // strtoll would skip white space of its own; there is none left here.
  char* end = nullptr;
  errno = 0;
  // Base 0 gives C rules: 0x for hexadecimal, a leading 0 for octal. Reading into long long lets a
  // value past int be seen and refused rather than wrapped.
  const long long read = std::strtoll(start, &end, 0);
  if (end == start) return Fail("an integer");
  if (errno == ERANGE || read < INT_MIN || read > INT_MAX) return Fail("an integer that fits 32 bits");
  *value = static_cast<int>(read);
  position_ += static_cast<size_t>(end - start);
  return true;
}

bool PatternScanner::ReadFloat(float* value) {
  SkipSpace();
  const char* start = text_.c_str() + position_;
  char* end = nullptr;
  // Anything strtof accepts is taken, including forms such as inf and nan.
  const float read = std::strtof(start, &end);
  if (end == start) return Fail("a number");
  *value = read;
  position_ += static_cast<size_t>(end - start);
  return true;
}

bool PatternScanner::ReadWord(std::string* value) {
  SkipSpace();
  size_t end = position_;
  while (end < text_.size() && text_[end] != '\0' && !IsSpace(text_[end])) ++end;
  if (end == position_) return Fail("a name");
  // An overlong word is refused before anything is copied.
  if (end - position_ > kMaxWord) return Fail("a name of at most 255 characters");
  value->assign(text_, position_, end - position_);
  position_ = end;
  return true;
}

bool PatternScanner::Fail(std::string what) {
  // Only the message is stored. The position stays where the mismatch stands, which is what
  // callers report.
  error_ = "expected " + std::move(what);
  return false;
}
