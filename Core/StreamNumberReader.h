// Reads numbers out of text exactly as formatted extraction from a std::istringstream would,
// without building a stream for every value.
#pragma once

#include <cstddef>
#include <string_view>

// Successive reads from one text, like successive `in >> value` on one stream holding it: white
// space is skipped, a number ends at the first character that cannot continue it, and the rest
// of the text is left for the next read. Once a read fails (no number, a number out of range, an
// exponent without digits), it and every later read give 0 and false, as a failed stream does.
class StreamNumberReader {
 public:
  explicit StreamNumberReader(std::string_view text) : sText_(text) {}

  // Each returns false (and sets value to 0, or '\0' for char) when the read fails.
  bool Read(int& value);
  bool Read(float& value);
  bool Read(double& value);
  // The next character that is not white space.
  bool Read(char& value);

 private:
  // Skips white space; false (and the reader failed) when nothing is left.
  bool SkipSpace();
  // The characters a stream takes for one floating-point number from the current position.
  std::string_view FloatField() const;
  template <class T>
  bool ReadFloat(T& value);
  // Reads a field of plain decimal form (sign, digits, point, digits, no exponent) whose value
  // one exact division gives; false, with nothing consumed, for any other field.
  template <class T>
  bool ReadPlainDecimal(T& value);
  // Reads any field by the stream's rules from the current position; false when it fails.
  template <class T>
  bool ReadFloatField(T& value);

  std::string_view sText_;
  std::size_t uPosition_ = 0;
  bool bFailed_ = false;
};
