// The recording back end's reading of vertex inputs from GLSL declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Gpu/Recording/RecordingObjects.h"

namespace gpu::recording {
namespace {

struct InputCase {
  const char* label;
  const char* source;
  std::vector<std::string> names;  // in declaration order
  std::vector<bool> integer;
};

TEST(VertexInputParse, ReadsDeclaredInputsInOrder) {
  // clang-format off
  const InputCase cases[] = {
      {"one per line", "in vec3 POSITION;\nin vec2 TEXCOORD;\nvoid main() {}", {"POSITION", "TEXCOORD"}, {false, false}},
      {"layout, flat, extra white space",
       "layout (location = 0) in vec3 POSITION;\n  flat  in\tuint  TYPE ;\nlayout(location=3)in ivec4 COLOR;",
       {"POSITION", "TYPE", "COLOR"},
       {false, true, true}},
      {"after a semicolon on the same line, after a brace",
       "in vec3 POSITION; in uvec2 SIZE;\nstruct S { float f; };in float AGE;",
       {"POSITION", "SIZE", "AGE"},
       {false, true, false}},
      // Outputs, uniforms, words that only start with "in" or "flat", parameters and an
      // unterminated declaration are not inputs.
      {"not inputs",
       "out vec3 NORMAL;\nuniform vec4 COLOR;\nint TYPE;\nflatten in vec3 TANGENT;\n"
       "vec3 f(in vec3 VELOCITY);\ninvariant gl_Position;\nin vec3 POSITION",
       {},
       {}},
      {"empty", "", {}, {}},
  };
  // clang-format on
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    std::vector<ProgramInput> inputs = ParseVertexInputs(c.source, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(inputs.size(), c.names.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
      EXPECT_EQ(inputs[i].name, c.names[i]);
      EXPECT_EQ(inputs[i].isInteger, c.integer[i]) << c.names[i];
    }
  }
}

TEST(VertexInputParse, UnknownSemanticNameIsAnError) {
  std::string error;
  EXPECT_TRUE(ParseVertexInputs("in vec3 POSITION;\nin vec3 position;\n", &error).empty());
  EXPECT_EQ(error, "vertex input position is not a known semantic name");
}

}  // namespace
}  // namespace gpu::recording
