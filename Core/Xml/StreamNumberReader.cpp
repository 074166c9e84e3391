// Stream-exact number reading: plain decimals by exact arithmetic, other fields by the characters
// a stream would take converted with std::from_chars, and a real stream for the rare field where
// the two could differ.
#include "Core/Xml/StreamNumberReader.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>

// The plain-decimal path rounds once per float operation; wider evaluation would round twice.
static_assert(FLT_EVAL_METHOD == 0, "float and double arithmetic must be evaluated in their own type");

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The largest power of ten a T holds exactly. A significand of at most 2^digits (exact too) over
// such a power is one rounding of exact operands, hence the correctly rounded value.
template <class T>
struct ExactDecimal;

template <>
struct ExactDecimal<double> {
  static constexpr int kMaxPower = 22;  // 5^22 < 2^53 <= 5^23
};

template <>
struct ExactDecimal<float> {
  static constexpr int kMaxPower = 10;  // 5^10 < 2^24 <= 5^11
};

template <class T>
constexpr std::array<T, ExactDecimal<T>::kMaxPower + 1> MakePowersOfTen() {
  std::array<T, ExactDecimal<T>::kMaxPower + 1> powers{};
  T power = 1;
  for (T& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}

template <class T>
constexpr std::array<T, ExactDecimal<T>::kMaxPower + 1> kPowersOfTen = MakePowersOfTen<T>();

template <class T>
constexpr std::uint64_t kMaxExactSignificand = std::uint64_t{1} << std::numeric_limits<T>::digits;

}  // namespace

bool StreamNumberReader::SkipSpace() {
  if (bFailed_) return false;
  while (uPosition_ < sText_.size() && IsStreamSpace(sText_[uPosition_])) ++uPosition_;
  if (uPosition_ == sText_.size()) bFailed_ = true;  // extraction at the end of the text fails
  return !bFailed_;
}

bool StreamNumberReader::RestIsSpace() const {
  for (std::size_t at = uPosition_; at < sText_.size(); ++at)
    if (!IsStreamSpace(sText_[at])) return false;
  return true;
}

bool StreamNumberReader::Read(int& value) {
  value = 0;
  if (!SkipSpace()) return false;
  // A sign, then decimal digits only (the stream's default base): "0x10" reads 0, "7.9" reads 7.
  std::size_t end = uPosition_;
  const bool negative = sText_[end] == '-';
  if (negative || sText_[end] == '+') ++end;
  const std::size_t digits = end;
  while (end < sText_.size() && IsDigit(sText_[end])) ++end;
  const char* first = sText_.data() + (negative ? digits - 1 : digits);
  const char* last = sText_.data() + end;
  uPosition_ = end;
  int parsed = 0;
  // from_chars takes no "+" (skipped above) and reports values beyond int as out of range, where
  // the stream fails too.
  if (end == digits || std::from_chars(first, last, parsed).ec != std::errc()) {
    bFailed_ = true;
    return false;
  }
  value = parsed;
  return true;
}

// The stream collects a sign, digits with at most one decimal point, and, after at least one
// digit, an "e" or "E" with an optional sign and the digits that follow; then the whole field
// must convert, or the read fails ("1e" and "." do not).
std::string_view StreamNumberReader::FloatField() const {
  std::size_t end = uPosition_;
  const std::size_t size = sText_.size();
  if (end < size && (sText_[end] == '+' || sText_[end] == '-')) ++end;
  bool mantissa = false, point = false, exponent = false;
  while (end < size) {
    const char c = sText_[end];
    if (IsDigit(c)) {
      mantissa = true;
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
      exponent = true;
      if (end + 1 < size && (sText_[end + 1] == '+' || sText_[end + 1] == '-')) ++end;
    } else {
      break;
    }
    ++end;
  }
  return sText_.substr(uPosition_, end - uPosition_);
}

// One pass that gathers the digits into an integer significand. Fraction digits after the last
// nonzero one are left out of it (the significand at that digit is kept), so "1234.500000" is
// 12345 / 10 and trailing zeros never push a value out of the exact range.
template <class T>
bool StreamNumberReader::ReadPlainDecimal(T& value) {
  const char* const text = sText_.data();
  const char* const last = text + sText_.size();
  const char* p = text + uPosition_;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  const char* const integerDigits = p;
  std::uint64_t significand = 0;
  for (; p != last && IsDigit(*p); ++p) significand = significand * 10 + static_cast<unsigned>(*p - '0');
  std::ptrdiff_t digits = p - integerDigits;
  std::ptrdiff_t fractionDigits = 0;
  if (p != last && *p == '.') {
    const char* const fraction = ++p;
    const char* keptEnd = p;
    std::uint64_t kept = significand;
    for (; p != last && IsDigit(*p); ++p) {
      significand = significand * 10 + static_cast<unsigned>(*p - '0');
      if (*p != '0') {
        kept = significand;
        keptEnd = p + 1;
      }
    }
    if (digits == 0 && p == fraction) return false;  // a point without digits
    fractionDigits = keptEnd - fraction;
    digits += fractionDigits;
    significand = kept;
  } else if (digits == 0) {
    return false;
  }
  // An exponent is the general path's to read or reject.
  if (p != last && (*p == 'e' || *p == 'E')) return false;
  // Up to 19 digits cannot have wrapped the significand; beyond that, or past the exact range,
  // the general path converts.
  if (digits > 19 || significand > kMaxExactSignificand<T> || fractionDigits > ExactDecimal<T>::kMaxPower) {
    return false;
  }
  // Exact operands, so the one rounding of the division is the correct one.
  T result = static_cast<T>(static_cast<std::int64_t>(significand));
  if (fractionDigits != 0) result /= kPowersOfTen<T>[fractionDigits];
  value = negative ? -result : result;  // "-0" is negative zero, as the stream reads it
  uPosition_ = static_cast<std::size_t>(p - text);
  return true;
}

template <class T>
bool StreamNumberReader::ReadFloatOutOfLine(T& value) {
  value = 0;
  if (!SkipSpace()) return false;
  return ReadPlainDecimal(value) || ReadFloatField(value);
}

template <class T>
bool StreamNumberReader::ReadFloatField(T& value) {
  const std::string_view field = FloatField();
  uPosition_ += field.size();
  const std::string_view digits = !field.empty() && field.front() == '+' ? field.substr(1) : field;
  T parsed = 0;
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (error == std::errc() && stop == digits.data() + digits.size()) {
    value = parsed;
    return true;
  }
  // Anything from_chars does not take whole (an empty or malformed field, a value out of range,
  // which the stream treats by its own rules) goes through a real stream over the same field.
  std::istringstream in{std::string(field)};
  if (!(in >> parsed)) {
    bFailed_ = true;
    return false;
  }
  value = parsed;
  return true;
}

// The inline path in the header calls these.
template bool StreamNumberReader::ReadFloatOutOfLine(float& value);
template bool StreamNumberReader::ReadFloatOutOfLine(double& value);

bool StreamNumberReader::Read(char& value) {
  value = '\0';
  if (!SkipSpace()) return false;
  value = sText_[uPosition_++];
  return true;
}
