// The sprite passes' refusals on the recording device: one line per object, said again once the object is made again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Core/CoreMessages.h"
#include "Core/ObjectAnnouncement.h"
#include "SpriteRecordingFixture.h"

namespace graphics_test {
namespace {

using namespace DirectX;

// One element made mid-game (after its level was loaded) with something the passes cannot use.
struct Refusal {
  const char* name;
  enum Element { HudText, HudImage, WorldText } element;
  void (*apply)(Database& object);
  const char* line;  // after `object "Broken" in level "Arena": `
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class SpriteManagerRefusalsTest : public SpriteRecordingTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    StartSprites();
    WriteImage("Assets/Sprites/Panel.png", 8, 8);
  }

  void DrawFrames(int frames) {
    for (int i = 0; i < frames; ++i) Sprites().Draw(Device(), XMMatrixIdentity(), 1280, 720, Vector4(0, 0, -10, 0));
  }
};

// The line comes once however many frames pass, and again when a script makes the object again
// under its name (or its level is loaded again: both announce it).
TEST_P(SpriteManagerRefusalsTest, OneLinePerObjectUntilItIsMadeAgain) {
  const Refusal& row = GetParam();
  CompleteLevel();
  DataHandle<Database> element;
  if (row.element == Refusal::HudText) element = AddHudText("Broken", "A");
  if (row.element == Refusal::HudImage) element = AddHudImage("Broken", "Panel.png");
  if (row.element == Refusal::WorldText) element = AddWorldText("Broken", {0, 0, 0}, true);
  row.apply(*element->GetParent());
  const DataHandle<Database> object = Level().GetHandle<Database>("GameObjects")->GetHandle<Database>("Broken");
  const std::string line = std::string("SpriteManager: object \"Broken\" in level \"Arena\": ") + row.line + "\n";

  testing::internal::CaptureStdout();
  DrawFrames(2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(AnnounceObject(msg::msgObjectCreated, object, "Broken", "Arena"));
  DrawFrames(2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  EXPECT_EQ(Draws(), 0u);
  EXPECT_TRUE(FailedChecks().empty());
}

void SetText(Database& object, const char* component, const char* key, const char* value) {
  *object.GetHandle<Database>(component)->GetHandle<std::string>(key) = value;
}

void ReplaceByDouble(Database& db, const char* key) {
  db.Remove(key);
  db.Add<double>(1.0, key);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, SpriteManagerRefusalsTest, ::testing::Values(
    Refusal{"HudTextWithoutPixelScale", Refusal::HudText,
            [](Database& object) { object.GetHandle<Database>("SpriteHUD")->Remove("PixelScale"); },
            "its \"SpriteHUD\" has no double \"PixelScale\"; not drawn"},
    Refusal{"HudOfAnotherKind", Refusal::HudText, [](Database& object) { ReplaceByDouble(object, "SpriteHUD"); },
            "it has no database \"SpriteHUD\"; not drawn"},
    Refusal{"HudTextureTransformOfAnotherKind", Refusal::HudImage,
            [](Database& object) { object.Add<double>(1.0, "TextureTransform"); },
            "it has no database \"TextureTransform\"; its \"SpriteHUD\" is not drawn"},
    Refusal{"HudFontNotLoaded", Refusal::HudText,
            [](Database& object) { SetText(object, "SpriteHUD", "Font", "Other"); },
            "its \"SpriteHUD\" names font \"Other\", which was not loaded with its level; not drawn"},
    Refusal{"HudImageNotLoaded", Refusal::HudImage,
            [](Database& object) { SetText(object, "SpriteHUD", "ImageFileName", "Other.png"); },
            "its \"SpriteHUD\" names image \"Other.png\", which was not loaded with its level; not drawn"},
    Refusal{"WorldTextWithoutTransform", Refusal::WorldText, [](Database& object) { object.Remove("Transform"); },
            "it has no database \"Transform\"; its \"SpriteWorld\" is not drawn"},
    Refusal{"WorldOfAnotherKind", Refusal::WorldText,
            [](Database& object) { ReplaceByDouble(object, "SpriteWorld"); },
            "it has no database \"SpriteWorld\"; not drawn"},
    Refusal{"WorldImage", Refusal::WorldText,
            [](Database& object) { *object.GetHandle<Database>("SpriteWorld")->GetHandle<int>("IsText") = 0; },
            "its \"SpriteWorld\" is an image, which is not drawn; only world text is"},
    Refusal{"WorldFontNotLoaded", Refusal::WorldText,
            [](Database& object) { SetText(object, "SpriteWorld", "Font", "Other"); },
            "its \"SpriteWorld\" names font \"Other\", which was not loaded with its level; not drawn"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace graphics_test
