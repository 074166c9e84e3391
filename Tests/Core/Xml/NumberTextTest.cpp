// The line about number text that does not read whole: the field at fault and the values kept.
#include "Core/Xml/NumberText.h"

#include <gtest/gtest.h>

#include <string>

#include "Core/xmlParser.h"

namespace {

struct Case {
  unsigned type;
  const char* element;
  const char* text;
  const char* said;  // what follows `<kind name="N"> "<text>": `
};

// clang-format off
// The values after "read as" are what the reader stored before it said anything: a field that
// does not read is 0 and so is every later one, out-of-range values included; what follows the
// last field is dropped.
const Case kCases[] = {
    {FLOAT_TYPE,    "float",    "nan",          "field 1 does not read as a float; read as 0"},
    {DOUBLE_TYPE,   "double",   "inf",          "field 1 does not read as a double; read as 0"},
    {DOUBLE_TYPE,   "double",   "1e309",        "field 1 does not read as a double; read as 0"},
    {FLOAT_TYPE,    "float",    "1e39",         "field 1 does not read as a float; read as 0"},
    {INT_TYPE,      "int",      "1e309",        "\"e309\" after field 1 is not read; read as 1"},
    {VEC4_TYPE,     "vec4",     "1e39 1 1",     "field 1 does not read as a float; read as 0 0 0"},
    {VEC4_TYPE,     "vec4",     "1 -1e39 1",    "field 2 does not read as a float; read as 1 0 0"},
    {XMFLOAT4_TYPE, "xmfloat4", "1 2 x 4",      "field 3 does not read as a float; read as 1 2 0 0"},
    {INT_TYPE,      "int",      "12abc",        "\"abc\" after field 1 is not read; read as 12"},
    {INT_TYPE,      "int",      "7.9",          "\".9\" after field 1 is not read; read as 7"},
    {INT_TYPE,      "int",      "99999999999",  "field 1 does not read as an int; read as 0"},
    {INT_TYPE,      "int",      "-2147483649",  "field 1 does not read as an int; read as 0"},
    {INT_TYPE,      "int",      "",             "field 1 is missing; read as 0"},
    {DOUBLE_TYPE,   "double",   "   ",          "field 1 is missing; read as 0"},
    {VEC4_TYPE,     "vec4",     "1 2",          "field 3 is missing; read as 1 2 0"},
    {XMFLOAT4_TYPE, "xmfloat4", "0.5 0.25 1",   "field 4 is missing; read as 0.5 0.25 1 0"},
    {VEC4_TYPE,     "vec4",     "1 2 3 4",      "\"4\" after field 3 is not read; read as 1 2 3"},
    {FLOAT_TYPE,    "float",    "1.5f ",        "\"f\" after field 1 is not read; read as 1.5"},
    {DOUBLE_TYPE,   "double",   "-0 x y",       "\"x y\" after field 1 is not read; read as -0"},
};
// clang-format on

TEST(NumberTextTest, NamesTheFirstFieldAtFaultAndTheValuesKept) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(xml_number::DescribeUnreadText(c.type, "N", c.text),
              std::string("<") + c.element + " name=\"N\"> \"" + c.text + "\": " + c.said);
  }
}

// A file may hold anything in a name or a text: the line shows a bounded, one-line, quoted form.
TEST(NumberTextTest, QuotesEscapesAndShortensWhatTheFileHolds) {
  EXPECT_EQ(xml_number::DescribeUnreadText(INT_TYPE, "a\"b", "1\t2\x01"),
            "<int name=\"a\\\"b\"> \"1\\x092\\x01\": \"2\\x01\" after field 1 is not read; read as 1");
  const std::string longText(500, 'z');
  const std::string said = xml_number::DescribeUnreadText(DOUBLE_TYPE, std::string(300, 'n'), longText);
  EXPECT_EQ(said, "<double name=\"" + std::string(48, 'n') + "...\"> \"" + std::string(48, 'z') +
                      "...\": field 1 does not read as a double; read as 0");
}

}  // namespace
