// What the XML reader says of number text that does not read whole: the field at fault, the values kept.
#include "Core/Xml/NumberText.h"

#include <charconv>
#include <cstdio>

#include "Core/Xml/StreamNumberReader.h"
#include "Core/xmlParser.h"

namespace xml_number {

namespace {

// The most bytes of a name or text a line shows; a file may hold a megabyte there.
constexpr std::size_t kShownBytes = 48;

// `text` in double quotes, cut at kShownBytes with "..." after it, its quotes, backslashes and
// control bytes escaped so the line stays one line.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kShownBytes) out += "...";
  return out + "\"";
}

// A value as its field stores it: floats and doubles in their shortest exact text.
template <class T>
std::string ValueText(T value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string_view TrimSpace(std::string_view text) {
  const char* const space = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Reads `count` fields of T as the element does (a failed field and every later one are 0) and
// says what the first problem is and what was kept; `aFieldKind` is the field's kind with its
// article ("an int").
template <class T>
std::string Diagnose(std::string_view text, int count, const char* aFieldKind) {
  StreamNumberReader in(text);
  std::string problem;
  std::string values;
  for (int field = 1; field <= count; ++field) {
    const bool missing = TrimSpace(in.Rest()).empty();
    T value{};
    const bool read = in.Read(value);
    if (!read && problem.empty()) {
      problem = "field " + std::to_string(field) +
                (missing ? std::string(" is missing") : std::string(" does not read as ") + aFieldKind);
    }
    values += (field > 1 ? " " : "") + ValueText(value);
  }
  if (problem.empty()) {
    const std::string_view rest = TrimSpace(in.Rest());
    problem = Quoted(rest) + " after field " + std::to_string(count) + " is not read";
  }
  return problem + "; read as " + values;
}

// The element's name in the file.
const char* ElementName(unsigned type) {
  switch (type) {
    case INT_TYPE: return "int";
    case FLOAT_TYPE: return "float";
    case DOUBLE_TYPE: return "double";
    case VEC4_TYPE: return "vec4";
    case XMFLOAT4_TYPE: return "xmfloat4";
    default: return "?";
  }
}

}  // namespace

std::string DescribeUnreadText(unsigned type, std::string_view name, std::string_view text) {
  std::string what;
  if (type == INT_TYPE) what = Diagnose<int>(text, 1, "an int");
  if (type == FLOAT_TYPE) what = Diagnose<float>(text, 1, "a float");
  if (type == DOUBLE_TYPE) what = Diagnose<double>(text, 1, "a double");
  if (type == VEC4_TYPE) what = Diagnose<float>(text, 3, "a float");
  if (type == XMFLOAT4_TYPE) what = Diagnose<float>(text, 4, "a float");
  if (what.empty()) return what;
  return "<" + std::string(ElementName(type)) + " name=" + Quoted(name) + "> " + Quoted(text) + ": " + what;
}

}  // namespace xml_number
