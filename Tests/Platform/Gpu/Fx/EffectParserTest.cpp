// The effect file parser: located errors, files cut off anywhere, braces inside GLSL comments.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Tests/Platform/Gpu/EffectRecordingFixture.h"

namespace gpu {
namespace {

TEST_F(EffectRecordingTest, ParserErrorsNameFileAndLine) {
  // clang-format off
  const struct {
    // The effect source; lines are split by \n and counted from 1 in the expected message.
    const char* text;
    // The full error text, with nothing before or after it.
    const char* expected;
  } cases[] = {
      {"variables { vec4 a; }\nvariables { }", "test.fx:2: a second variables block (the first is on line 1)"},
      {"variables {\n  vec5 a;\n}", "test.fx:2: unknown type 'vec5'"},
      {"variables {\n  float a[0];\n}", "test.fx:2: array size must be a whole number from 1 to 4096"},
      {"variables {\n  float a;\n  vec2 a;\n}", "test.fx:3: name 'a' declared twice"},
      {"variables {\n  vec2 a = { 1, 2, 3 };\n}", "test.fx:2: default value of 'a' has more than 2 numbers"},
      {"variables {\n  vec4 a = { 1, 2 };\n}", "test.fx:2: default value of 'a' needs 4 numbers"},
      {"variables {\n  uvec3 a = 2.2e20;\n}", "test.fx:2: default value of 'a' does not fit its type"},
      {"variables {\n  uint a = 1e999;\n}", "test.fx:2: default value of 'a' does not fit its type"},
      {"variables {\n  ivec2 a = { 1, -2147483649 };\n}", "test.fx:2: default value of 'a' does not fit its type"},
      {"variables {\n  int a = 2147483648;\n}", "test.fx:2: default value of 'a' does not fit its type"},
      {"variables {\n  struct S { };\n}", "test.fx:2: struct 'S' has no members"},
      {"variables {\n  float a\n}", "test.fx:3: expected ';' but found '}'"},
      {"variables { float a; ", "test.fx:1: expected a type but found the end of the file"},
      {"\n\nsampler2D t;", "test.fx:3: unknown declaration 'sampler2D'"},
      {"texture2D t { filter = cubic; }", "test.fx:1: bad value 'cubic' for 'filter'"},
      {"texture2D t {\n  colour = red;\n}", "test.fx:2: unknown sampler key 'colour'"},
      {"state S {\n depth = maybe;\n}", "test.fx:2: bad value 'maybe' for 'depth'"},
      {"state S { writemask = rgbx; }", "test.fx:1: bad value 'rgbx' for 'writemask'"},
      {"state S { depthbias = 1.5; }", "test.fx:1: bad value '1.5' for 'depthbias'"},
      {"state S { depthbias = 1e50; }", "test.fx:1: bad value '1e50' for 'depthbias'"},
      {"state S { depthbias = nan; }", "test.fx:1: bad value 'nan' for 'depthbias'"},
      {"texture2D t { maxanisotropy = nan; }", "test.fx:1: bad value 'nan' for 'maxanisotropy'"},
      {"texture2D t { maxanisotropy = 17; }", "test.fx:1: bad value '17' for 'maxanisotropy'"},
      {"state S {\n\n  stencil = on;\n}", "test.fx:3: unknown state key 'stencil'"},
      {"glsl pixel PS { }", "test.fx:1: glsl block kind must be common, vertex, geometry or fragment, not 'pixel'"},
      {"glsl vertex VS {\n void main() {\n", "test.fx:1: glsl block 'VS' is not closed before the end of the file"},
      {"variables { }\n/* never closed\n\n", "test.fx:2: comment not closed before the end of the file"},
      {"variables { float a; } @", "test.fx:1: unexpected '@'"},
      {"glsl vertex VS { }\ntechnique T {\n}", "test.fx:2: technique 'T' has no pass"},
      {"glsl vertex VS { }\ntechnique T {\n  pass P0 { vertex = VS; }\n}",
       "test.fx:3: pass 'P0' needs 'fragment = NAME;' or 'fragment = none;'"},
      {"glsl vertex VS { }\ntechnique T {\n  pass P0 { fragment = none; }\n}", "test.fx:3: pass 'P0' has no vertex block"},
      {"technique T {\n  pass P0 { vertex = VS; fragment = none; }\n}", "test.fx:2: vertex block 'VS' is not declared"},
      {"glsl vertex VS { }\ntechnique T {\n  pass P0 { vertex = VS; fragment = VS; }\n}",
       "test.fx:3: block 'VS' is not a fragment block"},
      {"glsl vertex VS { }\ntechnique T {\n  pass P0 { vertex = VS; fragment = none; state = Gone; }\n}",
       "test.fx:3: state 'Gone' is not declared"},
      {"glsl vertex VS { }\ntechnique T {\n  pass P0 { vertex = VS; fragment = none; colour = red; }\n}",
       "test.fx:3: unknown pass key 'colour'"},
      {"glsl vertex VS { }\ntechnique T {\n  pass P0 { vertex = VS, VS; fragment = none; }\n}",
       "test.fx:3: 'vertex' takes one block name"},
      {"glsl vertex VS { }\ntechnique T { pass P0 { vertex = VS; fragment = none; } }\ntechnique T { }",
       "test.fx:3: technique 'T' declared twice"},
      {"texture2D a; texture2D b; texture2D c[15];", "test.fx:1: textures need more than 16 units"},
      {"variables {\n  mat4 big[1100];\n}", "test.fx:2: variables take more than 65536 bytes"},
      {"variables {\n  struct S {\n    mat4 m[4096];\n  };\n}", "test.fx:3: struct 'S' takes more than 65536 bytes"},
      {"variables {\n  struct S { vec4 v[4096]; };\n  S many[4096];\n}", "test.fx:3: variables take more than 65536 bytes"},
      {"variables {\n  struct vec4 { float x; };\n}", "test.fx:2: struct name 'vec4' is a built-in type"},
      {"variables {\n  struct S { float x; };\n  S s = 1;\n}", "test.fx:3: 's' cannot have a default value"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by one case cannot be read as part of the
    // next.
    std::string errors;
    // Loading must fail; a non-null effect here means the fault was accepted.
    EXPECT_FALSE(FromText(c.text, &errors)) << c.text;
    EXPECT_EQ(errors, c.expected) << c.text;
  }
}

// A file cut off anywhere (a save in progress) fails with a located message, never worse.
TEST_F(EffectRecordingTest, EveryTruncationOfAFileFailsCleanly) {
  // An effect fixture of real size is cut at every length below.
  std::ifstream file(FixturePath("lit.fx"));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An empty or missing fixture would read as an empty string and leave the loop with nothing to
  // test, so the size is checked first.
  ASSERT_GT(text.size(), 1000u);
  // Only prefixes shorter than the final '}' are tried, from the empty text upwards; a prefix that
  // long may already be a complete file.
  size_t lastBrace = text.rfind('}');
  for (size_t length = 0; length < lastBrace; ++length) {
    std::string errors;
    GpuRef<Effect> effect = FromText(text.substr(0, length), &errors);
    // A prefix ending between whole declarations may load; the test only requires that a failure
    // is located.
    if (effect) continue;  // cut between two complete declarations
    // rfind with start 0 can only match at position 0, so this checks that the error output begins
    // with the file name and a line.
    ASSERT_EQ(errors.rfind("test.fx:", 0), 0u) << length << ": " << errors;
  }
  // The uncut file still loads, so every failure above comes from the cut and not from a broken
  // fixture.
  EXPECT_TRUE(FromText(text));
}

// A '}' inside a line comment would end the glsl block early if comments were not skipped while
// matching braces, and an unmatched '{' inside a block comment would keep it open.
TEST_F(EffectRecordingTest, GlslBracesInsideCommentsDoNotCloseTheBlock) {
  std::string text = kMinimal;
  // A replace of length 0 inserts the comments just before main; kMinimal must contain this exact
  // text, otherwise find returns npos and replace throws std::out_of_range.
  text.replace(text.find("void main() { c = gColor; }"), 0, "// } stray brace\n /* { */ ");
  std::string errors;
  GpuRef<Effect> effect = FromText(text, &errors);
  ASSERT_TRUE(effect) << errors;
  // The technique after the glsl block is found, so the parse went on past the block as a whole.
  EXPECT_TRUE(effect->GetTechniqueByName("Tech").IsValid());
}

}  // namespace
}  // namespace gpu
