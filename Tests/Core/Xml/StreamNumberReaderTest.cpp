// The stream-free number reader against the std::istringstream extraction it stands in for: the
// same values, the same failures and the same hand-over between successive reads.
#include "Core/Xml/StreamNumberReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// clang-format off
// Texts that exercise every rule of the extraction: signs, points, exponents with and without
// digits, leading zeros, hex and named values (which the stream does not take), values out of
// range both ways, white space of each kind and the controls either side of it, several numbers
// and what follows them.
const char* const kTexts[] = {
    "",          " ",          "7",          "7.9",         "-7",          "+7",          "+-7",
    "-",         "+",          ".",          "-.",          ".5",          "-.5e-3x",     "5.",
    "1e3",       "1E+3",       "1e",         "1e+",         "1ex",         "1e5.5",       "1e5e3",
    "1.5.3",     "00.5",       "007",        "-0",          "0x1A",        "0x1p3",       "inf",
    "nan",       "-infinity",  "e5",         ".e5",         "1e999",       "-1e999",      "1e-999",
    "1e-320",    "3.4e38",     "3.5e38",     "1e-46",       "2147483647",  "2147483648",  "-2147483648",
    "-2147483649", "99999999999999999999", "\t\n\v\f\r 12 tail", "1 2 3",  "1 2 3 4",     "1 x 3",
    "1e 2 3",    "0.1 0.2 0.3", "  xyz",     "1.5e-3 -2.25e+2 .75", "123456789.123456789e-5",
    "0.30000000000000004", "4.9406564584124654e-324", "2.2250738585072011e-308", "\b1", ("\x0e" "1"),
};
// clang-format on

// clang-format off
// Plain decimals at the edges of exact conversion (significands either side of 2^53 and 2^24,
// powers of ten either side of 10^22 and 10^10, trailing zeros that must not count), the values a
// level holds, and the forms next to plain decimals: exponents, signs alone, second points.
const char* const kDecimalTexts[] = {
    "1234.500000", "1.25", "-3.5", "1", "0", "0.000000", "-0.5", "12",
    "-0", "-0.0", "-0.000000", "+0", "+1.5", "+.5", "-.5", "1.", "-1.", ".5", "00012.5000", "-00.00",
    "1.2.3", "5x", "5-3", "5+3", "1.5,2.5", "3.25\t-1", "7..", "1e5", "1E5", "1.5e-3x", "2.5e", "2.5E+",
    "-e5", ".e1", ".", "-", "+", "-.", "+-1", "--1",
    "9007199254740992", "9007199254740993", "-9007199254740993", "9007199254740994", "18014398509481985",
    "900719925474099.3", "9007199254740992.000000000", "9007199254740993.000", "0.9007199254740993",
    "10000000000000000000000", "100000000000000000000000", "10000000000000000000000.0",
    "0.0000000000000000000001", "0.00000000000000000000001", "0.0000000000000000000005",
    "0.00000000000000000000005", "4.0000000000000000000001", "123456789012.3456789012",
    "0.1234567890123456789012", "0.12345678901234567890123",
    "16777216", "16777217", "16777218", "16777219", "33554434", "33554435", "1677721.7", "167772.17",
    "0.0000000001", "0.00000000001", "0.0000000003", "0.00000000003", "10000000000", "100000000000",
    "792000000000000", "0.00000015839",  // a float times or over its inexact 10^11 rounds wrongly
    "0.1", "0.2", "0.3", "3.4028235", "340282350000000000000000000000000000000",
    "0.000000000000000000000000000000000000000000001",
    "1.2500000000000000000000000000000000", "16777216.000000000000000000", "0.30000000000000004",
    "123456789012345678901234567890", "18446744073709551616", "0.18446744073709551617",  // 2^64, 2^64+1
};
// clang-format on

// The value in hexadecimal, so that a difference in the last bit shows.
template <class V>
std::string Describe(V value) {
  std::ostringstream out;
  if constexpr (std::is_floating_point_v<V>) {
    out << std::hexfloat << value;
  } else {
    out << +value;
  }
  return out.str();
}

// One read of V from each: both must agree on success and, bit for bit, on the value.
template <class V>
void ExpectSameRead(std::istringstream& stream, StreamNumberReader& reader, const std::string& what) {
  V expected{};
  const bool streamRead = static_cast<bool>(stream >> expected);
  if (!streamRead) expected = V{};
  V actual{};
  const bool readerRead = reader.Read(actual);
  EXPECT_EQ(readerRead, streamRead) << what;
  EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(V)), 0)
      << what << ": " << Describe(actual) << " instead of " << Describe(expected);
}

// Reads `text` with a stream and with the reader in the order `reads` gives: 'n' a T, 'c' a char.
// A char read after a number shows exactly where each side stopped.
template <class T>
void ExpectSameReadsAsStream(const std::string& text, std::string_view reads) {
  std::istringstream stream(text);
  StreamNumberReader reader(text);
  for (std::size_t i = 0; i < reads.size(); ++i) {
    const std::string what = "read " + std::to_string(i) + " of \"" + text + "\"";
    if (reads[i] == 'c') {
      ExpectSameRead<char>(stream, reader, what);
    } else {
      ExpectSameRead<T>(stream, reader, what);
    }
  }
}

// Up to four values of T in a row.
template <class T>
void ExpectSameAsStream(const std::string& text) {
  ExpectSameReadsAsStream<T>(text, "nnnn");
}

// A decimal of random shape around the limits of exact conversion: a sign or none, up to 18
// integer digits, a fraction of up to 24 digits, zeros in runs and at the end, now and then an
// exponent.
std::string RandomDecimal(std::mt19937& random) {
  const auto pick = [&random](unsigned n) { return random() % n; };
  const auto digit = [&]() { return pick(4) == 0 ? '0' : static_cast<char>('0' + pick(10)); };
  std::string text;
  const unsigned sign = pick(4);
  if (sign == 1) text += '-';
  if (sign == 2) text += '+';
  for (unsigned i = pick(19); i > 0; --i) text += digit();
  if (pick(4) != 0) {
    text += '.';
    for (unsigned i = pick(25); i > 0; --i) text += digit();
  }
  if (pick(3) == 0) text.append(pick(10), '0');
  if (pick(10) == 0) {
    text += pick(2) == 0 ? 'e' : 'E';
    if (pick(2) == 0) text += pick(2) == 0 ? '-' : '+';
    for (unsigned i = pick(4); i > 0; --i) text += digit();
  }
  return text;
}

// Two random decimals with a random separator (none, space, a character that stops a number or
// one that might continue it), read number, char, number, number or three numbers and a char.
template <class T>
void ExpectRandomDecimalsReadAsAStreamReadsThem(unsigned seed) {
  const char* const separators[] = {"", " ", "\n", "x", ".", "e", "-", "+", ","};
  std::mt19937 random(seed);
  for (int i = 0; i < 4000 && !::testing::Test::HasFailure(); ++i) {
    const std::string first = RandomDecimal(random);
    const std::string separator = separators[random() % std::size(separators)];
    const std::string text = first + separator + RandomDecimal(random);
    ExpectSameReadsAsStream<T>(text, random() % 2 == 0 ? "ncnn" : "nnnc");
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

TEST(StreamNumberReaderTest, PlainDecimalsReadAsAStreamReadsThem) {
  for (const char* text : kDecimalTexts) {
    ExpectSameAsStream<float>(text);
    ExpectSameAsStream<double>(text);
    ExpectSameReadsAsStream<float>(std::string(text) + " 0.75", "ncnn");
    ExpectSameReadsAsStream<double>(std::string(text) + " 0.75", "ncnn");
  }
}

TEST(StreamNumberReaderTest, RandomFloatsReadAsAStreamReadsThem) {
  ExpectRandomDecimalsReadAsAStreamReadsThem<float>(20261214);
}

TEST(StreamNumberReaderTest, RandomDoublesReadAsAStreamReadsThem) {
  ExpectRandomDecimalsReadAsAStreamReadsThem<double>(20261215);
}

// A float is the decimal rounded once. A 15-digit decimal close to the midpoint of two floats can
// become a double that is exactly that midpoint; the double's tie then goes to the even float even
// where the decimal lies on the other side, so reading through double gives the wrong float. Such
// decimals are searched for here among the midpoints above 8.
TEST(StreamNumberReaderTest, FloatsNearAMidpointAreRoundedOnce) {
  int cases = 0;
  for (float below = 8.0f; cases < 20 && below < 9.0f; below = std::nextafter(below, 16.0f)) {
    const double midpoint = (static_cast<double>(below) + std::nextafter(below, 16.0f)) / 2;
    char text[32];
    std::snprintf(text, sizeof text, "%.14f", midpoint);
    double viaDouble = 0;
    std::from_chars(text, text + std::strlen(text), viaDouble);
    if (viaDouble != midpoint) continue;
    float expected = 0;
    std::istringstream(text) >> expected;
    if (static_cast<float>(viaDouble) == expected) continue;
    ++cases;
    ExpectSameReadsAsStream<float>(std::string(text) + " 1", "nn");
  }
  EXPECT_EQ(cases, 20) << "too few decimals whose float and double-then-float readings differ";
}

}  // namespace
