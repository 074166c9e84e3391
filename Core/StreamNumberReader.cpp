// Stream-exact number reading: the characters a stream would take, converted by std::from_chars,
// and a real stream for the rare field where the two could differ.
#include "Core/StreamNumberReader.h"

#include <charconv>
#include <sstream>
#include <string>
#include <system_error>

namespace {

bool IsStreamSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool StreamNumberReader::SkipSpace() {
  if (bFailed_) return false;
  while (uPosition_ < sText_.size() && IsStreamSpace(sText_[uPosition_])) ++uPosition_;
  if (uPosition_ == sText_.size()) bFailed_ = true;  // extraction at the end of the text fails
  return !bFailed_;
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

template <class T>
bool StreamNumberReader::ReadFloat(T& value) {
  value = 0;
  if (!SkipSpace()) return false;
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

bool StreamNumberReader::Read(float& value) { return ReadFloat(value); }
bool StreamNumberReader::Read(double& value) { return ReadFloat(value); }

bool StreamNumberReader::Read(char& value) {
  value = '\0';
  if (!SkipSpace()) return false;
  value = sText_[uPosition_++];
  return true;
}
