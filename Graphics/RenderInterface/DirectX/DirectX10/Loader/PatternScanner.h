// Formatted reading of a text held in memory, one fixed pattern at a time, with line numbers.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

// Where one conversion of a pattern stores its value: "%i" an int, "%f" a float, "%s" a string.
class ScanField {
 public:
  // Implicit, so that a call lists its targets plainly: Scan("Position: %f %f %f\n", {&x, &y, &z}).
  ScanField(int* value) : kind_('i'), target_(value) {}
  ScanField(float* value) : kind_('f'), target_(value) {}
  ScanField(std::string* value) : kind_('s'), target_(value) {}

  char kind() const { return kind_; }
  void* target() const { return target_; }

 private:
  char kind_;
  void* target_;
};

// Matches patterns against the text from a moving position. In a pattern a blank or a line end
// matches any run of white space (including none), "%i" a C integer (sign, then 0x for
// hexadecimal or a leading 0 for octal) that fits an int, "%f" a floating-point number, "%s" one
// token of at most kMaxWord non-blank characters; every other character matches itself.
class PatternScanner {
 public:
  static constexpr size_t kMaxWord = 255;

  // Scans `text`, which must outlive the scanner.
  explicit PatternScanner(const std::string& text) : text_(text) {}

  // Matches `pattern`, storing its conversions in `fields` in order. Returns false at the first
  // mismatch, with Error() saying what was expected and Position() where the mismatch stands;
  // the fields before it keep what they got.
  bool Scan(const char* pattern, std::initializer_list<ScanField> fields = {});

  // The offset reached so far.
  size_t Position() const { return position_; }
  // Characters from the position to the end of the text.
  size_t Remaining() const { return text_.size() - position_; }
  // True when only white space is left.
  bool AtEnd();
  // What the last failed Scan expected.
  const std::string& Error() const { return error_; }
  // The 1-based line holding `offset`; an offset in the white space that ends the text counts
  // as the last line with anything on it.
  int LineAt(size_t offset) const;

 private:
  void SkipSpace();
  bool ReadInt(int* value);
  bool ReadFloat(float* value);
  bool ReadWord(std::string* value);
  bool Fail(std::string what);

  const std::string& text_;
  size_t position_ = 0;
  std::string error_;
};
