// The sprite passes' refusals on the recording device: one line per object, said again once the object is made again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Core/CoreMessages.h"
#include "Core/ObjectAnnouncement.h"
#include "Graphics/ContentObjects.h"
#include "SpriteRecordingFixture.h"

namespace graphics_test {
namespace {

using namespace DirectX;

class SpriteManagerRefusalsTest : public SpriteRecordingTest {
 protected:
  void SetUp() override {
    StartSprites();
    WriteImage("Assets/Sprites/Panel.png", 8, 8);
    CompleteLevel();
    // As a level naming them would: the elements below are made after their level was loaded.
    Sprites().LoadSprite(Device(), "Panel.png");
    Sprites().LoadFont(Device(), "Test");
  }

  void DrawFrames(int frames) {
    for (int i = 0; i < frames; ++i) Sprites().Draw(Device(), XMMatrixIdentity(), 1280, 720, Vector4(0, 0, -10, 0));
  }

  // An element `reader` draws, with every part it reads, of the object `name` made mid-game: a
  // left-top text, a centred image, a turned world text, all shown, so that every part is read.
  // Announced once `change` has been made to it, as a script's making is.
  void MakeElement(const content::Reader& reader, const std::string& name,
                   const std::function<void(Database&)>& change = {}) {
    DataHandle<Database> element;
    if (&reader == &content::kHudTextReader) element = AddHudText(name, "A");
    if (&reader == &content::kHudImageReader) element = AddHudImage(name, "Panel.png");
    if (&reader == &content::kWorldTextReader) element = AddWorldText(name, {0, 0, 0}, false);
    AddReaderParts(*element->GetParent(), reader);
    if (change) change(*Object(name));
    EXPECT_TRUE(AnnounceObject(msg::msgObjectCreated, Object(name), name, "Arena"));
  }

  DataHandle<Database> Object(const std::string& name) {
    return Level().GetHandle<Database>("GameObjects")->GetHandle<Database>(name);
  }

  // Draws two frames, makes the object again and draws two more: what they printed.
  std::string TwiceMade(const std::string& name) {
    testing::internal::CaptureStdout();
    DrawFrames(2);
    EXPECT_TRUE(AnnounceObject(msg::msgObjectCreated, Object(name), name, "Arena"));
    DrawFrames(2);
    return testing::internal::GetCapturedStdout();
  }
};

const content::Reader* const kDrawn[] = {&content::kHudTextReader, &content::kHudImageReader,
                                         &content::kWorldTextReader};

// Every mistake each sprite reader refuses, from its own tables: the element is not drawn, with
// one line however many frames pass, and again when a script makes the object again under its
// name (or its level is loaded again: both announce it). The whole element is drawn without one.
TEST_F(SpriteManagerRefusalsTest, EachBrokenKeyGivesOneLinePerObjectUntilItIsMadeAgain) {
  for (const content::Reader* reader : kDrawn) {
    SCOPED_TRACE(reader->name);
    MakeElement(*reader, "Whole");
    Recorder().ClearLog();
    EXPECT_EQ(TwiceMade("Whole"), "");
    EXPECT_GT(Draws(), 0u);
    Level().GetHandle<Database>("GameObjects")->Remove("Whole");
    for (const ContentBreak& broken : BreaksOf(*reader, true)) {
      SCOPED_TRACE(broken.Name());
      MakeElement(*reader, "Broken", [&broken](Database& object) { broken.Apply(object); });
      Recorder().ClearLog();
      const std::string line = ArenaLine(broken, *reader, "Broken");
      EXPECT_EQ(TwiceMade("Broken"), line + line);
      EXPECT_EQ(Draws(), 0u);
      Level().GetHandle<Database>("GameObjects")->Remove("Broken");
    }
  }
  EXPECT_TRUE(FailedChecks().empty());
}

// Each rule the tables state for a part (an anchor its letter does not ask for, the turn of a
// billboarded text, anything after a hidden colour's alpha test) is what the passes follow: with
// the rule's value made false, the part's keys are not needed. The element goes without a line or
// a check, and is drawn unless it is hidden.
TEST_F(SpriteManagerRefusalsTest, WhereARuleSaysAPartIsNotReadTheElementGoesWithoutIt) {
  int rules = 0;
  for (const content::Reader* reader : kDrawn) {
    for (const content::Part& part : reader->parts) {
      for (const content::When& when : part.when) {
        SCOPED_TRACE(std::string(reader->name) + ": " + KnownKeyTable[part.component] + " without " +
                     KnownKeyTable[part.needs.front().key] + ", " + KnownKeyTable[when.key] + " otherwise");
        ++rules;
        MakeElement(*reader, "Ruled", [&](Database& object) {
          content_test::Falsify(object, when);
          EXPECT_FALSE(content::Reads(object, part));
          for (const content::Need& need : part.needs)
            object.GetHandle<Database>(KeyId(part.component))->Remove(KnownKeyTable[need.key]);
        });
        Recorder().ClearLog();
        EXPECT_EQ(TwiceMade("Ruled"), "");
        if (when.test == content::When::Test::Shown)
          EXPECT_EQ(Draws(), 0u);
        else
          EXPECT_GT(Draws(), 0u);
        Level().GetHandle<Database>("GameObjects")->Remove("Ruled");
      }
    }
  }
  EXPECT_GT(rules, 0);
  EXPECT_TRUE(FailedChecks().empty());
}

// One element made mid-game naming what the passes cannot draw with.
struct Refusal {
  const char* name;
  const content::Reader* reader;
  void (*apply)(Database& object);
  const char* line;  // without its area
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class SpriteManagerValueRefusalsTest : public SpriteManagerRefusalsTest,
                                       public ::testing::WithParamInterface<Refusal> {};

TEST_P(SpriteManagerValueRefusalsTest, OneLinePerObjectUntilItIsMadeAgain) {
  const Refusal& row = GetParam();
  MakeElement(*row.reader, "Broken", row.apply);
  Recorder().ClearLog();
  const std::string line = std::string("SpriteManager: ") + row.line + "\n";
  EXPECT_EQ(TwiceMade("Broken"), line + line);
  EXPECT_EQ(Draws(), 0u);
  EXPECT_TRUE(FailedChecks().empty());
}

void SetText(Database& object, const char* component, const char* key, const char* value) {
  *object.GetHandle<Database>(component)->GetHandle<std::string>(key) = value;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, SpriteManagerValueRefusalsTest, ::testing::Values(
    Refusal{"HudFontNotLoaded", &content::kHudTextReader,
            [](Database& object) { SetText(object, "SpriteHUD", "Font", "Other"); },
            "font \"Other\" was not loaded with its level (named by the \"SpriteHUD\" \"Font\" of object \"Broken\" "
            "in level \"Arena\"); not drawn"},
    Refusal{"HudImageNotLoaded", &content::kHudImageReader,
            [](Database& object) { SetText(object, "SpriteHUD", "ImageFileName", "Other.png"); },
            "image \"Other.png\" was not loaded with its level (named by the \"SpriteHUD\" \"ImageFileName\" of "
            "object \"Broken\" in level \"Arena\"); not drawn"},
    Refusal{"WorldImage", &content::kWorldTextReader,
            [](Database& object) { *object.GetHandle<Database>("SpriteWorld")->GetHandle<int>("IsText") = 0; },
            "object \"Broken\" in level \"Arena\": its \"SpriteWorld\" is an image, which is not drawn; only world "
            "text is"},
    Refusal{"WorldFontNotLoaded", &content::kWorldTextReader,
            [](Database& object) { SetText(object, "SpriteWorld", "Font", "Other"); },
            "font \"Other\" was not loaded with its level (named by the \"SpriteWorld\" \"Font\" of object "
            "\"Broken\" in level \"Arena\"); not drawn"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace graphics_test
