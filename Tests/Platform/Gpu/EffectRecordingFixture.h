// The recording device with an effect built from text or from the effect fixtures, for the effect layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Gpu/Effect.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace gpu {

// Named outside a file's own namespace: the effect tests of several files share one fixture.
inline std::string FixturePath(const char* name) {
  const char* root = std::getenv("HP_FIXTURES");
  return std::string(root ? root : "Tests/Fixtures") + "/Gpu/" + name;
}

// The smallest complete effect, which the tests extend or break.
inline const char* const kMinimal = R"(variables {
  vec4 gColor;
}
glsl vertex VS {
  in vec3 POSITION;
  void main() { gl_Position = vec4(POSITION, 1.0); }
}
glsl fragment PS {
  out vec4 c;
  void main() { c = gColor; }
}
technique Tech { pass P0 { vertex = VS; fragment = PS; } }
)";

class EffectRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override { device_ = GpuRef<RecordingDevice>::Adopt(new RecordingDevice()); }

  GpuRef<Effect> FromText(const std::string& text, std::string* errors = nullptr) {
    std::string ignored;
    return GpuRef<Effect>::Adopt(
        Effect::CreateFromMemory(*device_, text.data(), text.size(), "test.fx", errors ? errors : &ignored));
  }

  GpuRef<Effect> Lit() {
    std::string errors;
    GpuRef<Effect> effect = GpuRef<Effect>::Adopt(Effect::CreateFromFile(*device_, FixturePath("lit.fx"), &errors));
    EXPECT_TRUE(effect) << errors;
    return effect;
  }

  bool LogHas(const std::string& text) const {
    for (const std::string& line : device_->Log())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  GpuRef<RecordingDevice> device_;
};

}  // namespace gpu
