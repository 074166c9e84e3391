// The stream-free number reader against the std::istringstream extraction it stands in for: the
// same values, the same failures and the same hand-over between successive reads.
#include "Core/StreamNumberReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Texts that exercise every rule of the extraction: signs, points, exponents with and without
// digits, leading zeros, hex and named values (which the stream does not take), values out of
// range both ways, white space of each kind, several numbers and what follows them.
const char* const kTexts[] = {
    "",          " ",          "7",          "7.9",         "-7",          "+7",          "+-7",
    "-",         "+",          ".",          "-.",          ".5",          "-.5e-3x",     "5.",
    "1e3",       "1E+3",       "1e",         "1e+",         "1ex",         "1e5.5",       "1e5e3",
    "1.5.3",     "00.5",       "007",        "-0",          "0x1A",        "0x1p3",       "inf",
    "nan",       "-infinity",  "e5",         ".e5",         "1e999",       "-1e999",      "1e-999",
    "1e-320",    "3.4e38",     "3.5e38",     "1e-46",       "2147483647",  "2147483648",  "-2147483648",
    "-2147483649", "99999999999999999999", "\t\n\v\f\r 12 tail", "1 2 3",  "1 2 3 4",     "1 x 3",
    "1e 2 3",    "0.1 0.2 0.3", "  xyz",     "1.5e-3 -2.25e+2 .75", "123456789.123456789e-5",
    "0.30000000000000004", "4.9406564584124654e-324", "2.2250738585072011e-308",
};

// Reads up to four values of T from `text` with a stream and with the reader; both must agree on
// every value (bit for bit) and on every success.
template <class T>
void ExpectSameAsStream(const std::string& text) {
  std::istringstream stream(text);
  StreamNumberReader reader(text);
  for (int i = 0; i < 4; ++i) {
    T expected{};
    const bool streamRead = static_cast<bool>(stream >> expected);
    if (!streamRead) expected = T{};
    T actual{};
    const bool readerRead = reader.Read(actual);
    EXPECT_EQ(readerRead, streamRead) << "read " << i << " of \"" << text << "\"";
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(T)), 0)
        << "read " << i << " of \"" << text << "\": " << +actual << " instead of " << +expected;
  }
}

TEST(StreamNumberReaderTest, IntsReadAsAStreamReadsThem) {
  for (const char* text : kTexts) ExpectSameAsStream<int>(text);
}

TEST(StreamNumberReaderTest, FloatsReadAsAStreamReadsThem) {
  for (const char* text : kTexts) ExpectSameAsStream<float>(text);
}

TEST(StreamNumberReaderTest, DoublesReadAsAStreamReadsThem) {
  for (const char* text : kTexts) ExpectSameAsStream<double>(text);
}

TEST(StreamNumberReaderTest, CharsReadAsAStreamReadsThem) {
  for (const char* text : kTexts) ExpectSameAsStream<char>(text);
}

}  // namespace
