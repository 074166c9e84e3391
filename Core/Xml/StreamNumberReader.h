// Reads numbers out of text exactly as formatted extraction from a std::istringstream would,
// without building a stream for every value.
#pragma once

#include <cstddef>
#include <cstdint>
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
  [[gnu::always_inline]] bool Read(float& value) { return ReadFloat(value); }
  [[gnu::always_inline]] bool Read(double& value) { return ReadFloat(value); }
  // The next character that is not white space.
  bool Read(char& value);

  // True when every read so far succeeded and nothing but white space follows the last of them:
  // the text read whole. One compare in the common case of a text that ends with its last number.
  bool ReadWhole() const { return !bFailed_ && (uPosition_ == sText_.size() || RestIsSpace()); }
  // The text after the last read, white space included.
  std::string_view Rest() const { return sText_.substr(uPosition_ < sText_.size() ? uPosition_ : sText_.size()); }

 private:
  // ' ' and the controls '\t' '\n' '\v' '\f' '\r', which are contiguous: one range check for the five.
  static bool IsStreamSpace(char c) {
    return c == ' ' || static_cast<unsigned char>(static_cast<unsigned char>(c) - '\t') <= '\r' - '\t';
  }
  // The most digits a decimal may have for the inline path: its significand is then below 2^24
  // (float) or 2^53 (double), and so is its power of ten, so one division rounds correctly.
  template <class T>
  static constexpr std::ptrdiff_t kInlineDigits = sizeof(T) == sizeof(float) ? 7 : 15;

  // Skips white space; false (and the reader failed) when nothing is left.
  bool SkipSpace();
  // True when nothing but white space is left after the current position.
  bool RestIsSpace() const;
  // The characters a stream takes for one floating-point number from the current position.
  std::string_view FloatField() const;
  // The common short decimal on locals, inline; anything else goes to ReadFloatOutOfLine.
  template <class T>
  [[gnu::always_inline]] bool ReadFloat(T& value);
  // Reads from the current position by the general rules; false when the read fails.
  template <class T>
  bool ReadFloatOutOfLine(T& value);
  // Reads a field of plain decimal form (sign, digits, point, digits, no exponent) whose value
  // one exact division gives; false, with nothing consumed, for any other field.
  template <class T>
  bool ReadPlainDecimal(T& value);
  // Reads any field by the stream's rules from the current position; false when it fails.
  template <class T>
  bool ReadFloatField(T& value);
  // 10^0 to 10^15, each exact in T for the powers kInlineDigits<T> allows.
  template <class T>
  static constexpr T kInlinePowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

  std::string_view sText_;
  std::size_t uPosition_ = 0;
  bool bFailed_ = false;
};

// A sign, at most kInlineDigits<T> digits with or without a point, and no exponent after them:
// read here on locals with nothing stored until it is known to succeed. Any other case (failed
// reader, end of text, longer field, exponent, no digits) starts over out of line.
template <class T>
inline bool StreamNumberReader::ReadFloat(T& value) {
  const char* const text = sText_.data();
  const char* const end = text + sText_.size();
  const char* p = text + uPosition_;
  if (bFailed_) return ReadFloatOutOfLine(value);
  // A character above ' ' is never white space: one compare for most fields.
  for (;; ++p) {
    if (p == end) return ReadFloatOutOfLine(value);
    if (static_cast<unsigned char>(*p) > ' ' || !IsStreamSpace(*p)) break;
  }
  const char sign = *p;
  p += sign == '-' || sign == '+';
  const char* const digits = p;
  std::uint64_t significand = 0;
  unsigned digit;
  for (; p != end && (digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0')) < 10; ++p) {
    significand = significand * 10 + digit;
  }
  std::ptrdiff_t count = p - digits;
  std::ptrdiff_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    for (; p != end && (digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0')) < 10; ++p) {
      significand = significand * 10 + digit;
    }
    fractionDigits = p - fraction;
    count += fractionDigits;
  }
  // count - 1 wraps for no digits at all; 'e' | 0x20 and 'E' | 0x20 are both 'e'.
  if (static_cast<std::size_t>(count - 1) >= static_cast<std::size_t>(kInlineDigits<T>) ||
      (p != end && (*p | 0x20) == 'e')) {
    return ReadFloatOutOfLine(value);
  }
  T result = static_cast<T>(static_cast<std::int64_t>(significand));
  if (fractionDigits != 0) result /= kInlinePowersOfTen<T>[fractionDigits];
  value = sign == '-' ? -result : result;  // "-0" is negative zero, as the stream reads it
  uPosition_ = static_cast<std::size_t>(p - text);
  return true;
}
