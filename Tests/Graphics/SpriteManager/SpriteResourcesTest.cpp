// Loading a level's fonts and images on the recording device: once per name, which component counts, failures.
#include <gtest/gtest.h>

#include <string>

#include "Core/CoreMessages.h"
#include "Core/ObjectAnnouncement.h"
#include "SpriteRecordingFixture.h"

namespace graphics_test {
namespace {

using DirectX::XMMatrixIdentity;

class SpriteResourcesTest : public SpriteRecordingTest {
 protected:
  void SetUp() override {
    StartSprites();
    WriteImage("Assets/Sprites/Panel.png", 64, 32);
  }

  // Lines of the log naming a file that was opened (fonts read their page image).
  size_t TexturesCreated() { return LinesStartingWith("CreateTexture2D").size(); }
};

TEST_F(SpriteResourcesTest, TheQuadIsTheUnitSquareWithTextureOriginTopLeft) {
  gpu::Buffer* vertices = Sprites().QuadVertexBuffer();
  ASSERT_NE(vertices, nullptr);
  const std::vector<uint8_t>* bytes = Recorder().BufferBytes(vertices);
  ASSERT_NE(bytes, nullptr);
  const float expected[20] = {-1, 1, 0, 0, 0, -1, -1, 0, 0, 1, 1, -1, 0, 1, 1, 1, 1, 0, 1, 0};
  ASSERT_EQ(bytes->size(), sizeof(expected));
  EXPECT_EQ(std::memcmp(bytes->data(), expected, sizeof(expected)), 0);
  const std::vector<uint8_t>* indices = Recorder().BufferBytes(Sprites().QuadIndexBuffer());
  ASSERT_NE(indices, nullptr);
  const uint16_t expectedIndices[6] = {0, 1, 2, 0, 2, 3};
  ASSERT_EQ(indices->size(), sizeof(expectedIndices));
  EXPECT_EQ(std::memcmp(indices->data(), expectedIndices, sizeof(expectedIndices)), 0);
}

TEST_F(SpriteResourcesTest, ObjectsNamingTheSameFontOrImageShareOneAndItIsReadOnce) {
  AddHudText("Score", "A");
  AddHudText("Lives", "A");
  AddHudImage("PanelA", "Panel.png");
  AddHudImage("PanelB", "Panel.png");
  Recorder().ClearLog();
  CompleteLevel();
  EXPECT_EQ(TexturesCreated(), 2u);  // the font's page and the image
  ASSERT_NE(Sprites().FindFont("Test"), nullptr);
  SpriteTexture* panel = Sprites().FindSprite("Panel.png");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->fWidth, 64.0f);
  EXPECT_EQ(panel->fHeight, 32.0f);
  // Completing the level again, or another level naming the same files, loads nothing new.
  Font* font = Sprites().FindFont("Test");
  Recorder().ClearLog();
  CompleteLevel();
  EXPECT_EQ(TexturesCreated(), 0u);
  EXPECT_EQ(Sprites().FindFont("Test"), font);
  EXPECT_EQ(Sprites().FindSprite("Panel.png"), panel);
}

// An object with both components is loaded through its world one; a world image is loaded too.
TEST_F(SpriteResourcesTest, TheWorldComponentIsLoadedBeforeTheHudOne) {
  AddHudImage("Both", "Panel.png");
  DataHandle<Database> worldText =
      Level().GetHandle<Database>("GameObjects")->GetHandle<Database>("Both")->Add<Database>("SpriteWorld");
  worldText->Add<int>(1, "IsText");
  worldText->Add<std::string>("Test", "Font");
  DataHandle<Database> worldImage = scene_->AddObject("Sign")->Add<Database>("SpriteWorld");
  worldImage->Add<int>(0, "IsText");
  WriteImage("Assets/Sprites/Sign.png", 16, 16);
  worldImage->Add<std::string>("Sign.png", "ImageFileName");
  CompleteLevel();
  EXPECT_NE(Sprites().FindFont("Test"), nullptr);
  EXPECT_EQ(Sprites().FindSprite("Panel.png"), nullptr);
  EXPECT_NE(Sprites().FindSprite("Sign.png"), nullptr);
}

// An image file that does not load leaves no record and is not tried again; each object naming it
// is told, once for each time it is made, naming the file and who named it.
TEST_F(SpriteResourcesTest, AnImageThatFailsToLoadIsNamedForEachObjectNamingItOnce) {
  WorkingFolder::Write("Assets/Sprites/Broken.png", "not an image");
  AddHudImage("Broken", "Broken.png");
  AddHudImage("Cracked", "Broken.png");
  const auto line = [](const char* object) {
    return std::string(
               "SpriteManager: image \"Assets/Sprites/Broken.png\" cannot be decoded (unknown image type) (named by "
               "the \"SpriteHUD\" \"ImageFileName\" of object \"") +
           object + "\" in level \"Arena\"); not drawn\n";
  };
  testing::internal::CaptureStdout();
  CompleteLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line("Broken") + line("Cracked"));
  EXPECT_EQ(Sprites().FindSprite("Broken.png"), nullptr);
  testing::internal::CaptureStdout();
  Recorder().ClearLog();
  Sprites().DrawHUD(Device(), 1280, 720);
  Sprites().DrawHUD(Device(), 1280, 720);
  CompleteLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Draws(), 0u);
  // Made again: told again, without a second try at the file.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(AnnounceObject(msg::msgObjectCreated,
                             Level().GetHandle<Database>("GameObjects")->GetHandle<Database>("Broken"), "Broken",
                             "Arena"));
  Sprites().DrawHUD(Device(), 1280, 720);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line("Broken"));
}

// A font file that cannot be used is read once; each text naming it is told why, once for each
// time it is made, naming who named it.
TEST_F(SpriteResourcesTest, AFontThatCannotBeUsedIsNamedForEachObjectNamingItOnce) {
  WorkingFolder::Write("Assets/Fonts/Garbage.fnt", "this is no font\n");
  *AddHudText("Score", "A")->GetHandle<std::string>("Font") = "Garbage";
  *AddWorldText("Label", {0, 0, 0}, true)->GetHandle<std::string>("Font") = "Garbage";
  const auto line = [](const char* component, const char* object) {
    return std::string("Font: \"Assets/Fonts/Garbage.fnt\" gives no line height or page size (named by the \"") +
           component + "\" \"Font\" of object \"" + object + "\" in level \"Arena\"); its text is not drawn\n";
  };
  testing::internal::CaptureStdout();
  CompleteLevel();
  Recorder().ClearLog();
  Sprites().Draw(Device(), XMMatrixIdentity(), 1280, 720, Vector4(0, 0, -10, 0));
  Sprites().Draw(Device(), XMMatrixIdentity(), 1280, 720, Vector4(0, 0, -10, 0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line("SpriteHUD", "Score") + line("SpriteWorld", "Label"));
  EXPECT_EQ(Draws(), 0u);
  EXPECT_EQ(Sprites().FindFont("Garbage"), nullptr);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(AnnounceObject(msg::msgObjectCreated,
                             Level().GetHandle<Database>("GameObjects")->GetHandle<Database>("Score"), "Score",
                             "Arena"));
  CompleteLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line("SpriteHUD", "Score"));
  EXPECT_TRUE(FailedChecks().empty());
}

struct MissingName {
  const char* name;
  int isText;
  const char* details;
};

void PrintTo(const MissingName& row, std::ostream* out) { *out << row.name; }

class SpriteResourcesMissingNameTest : public SpriteResourcesTest, public ::testing::WithParamInterface<MissingName> {};

TEST_P(SpriteResourcesMissingNameTest, FailsTheCheck) {
  DataHandle<Database> hud = scene_->AddObject("Nameless")->Add<Database>("SpriteHUD");
  hud->Add<int>(GetParam().isText, "IsText");
  CompleteLevel();
  ASSERT_EQ(FailedChecks().size(), 1u);
  EXPECT_EQ(FailedChecks()[0], GetParam().details);
}

INSTANTIATE_TEST_SUITE_P(
    Components, SpriteResourcesMissingNameTest,
    ::testing::Values(MissingName{"TextWithoutFont", 1,
                                  "All Text components must have a font name (no string \"Font\" in the "
                                  "\"SpriteHUD\" of object \"Nameless\" in level \"Arena\")"},
                      MissingName{"ImageWithoutFile", 0,
                                  "All Sprite components must have an image file name (no string \"ImageFileName\" "
                                  "in the \"SpriteHUD\" of object \"Nameless\" in level \"Arena\")"}),
    [](const ::testing::TestParamInfo<MissingName>& param) { return std::string(param.param.name); });

// A value where a sprite component belongs is refused when the level is loaded, once, and again
// when the level is loaded again (its objects announced anew); the other objects load.
TEST_F(SpriteResourcesTest, AComponentOfAnotherKindIsRefusedOncePerLoadOfItsLevel) {
  scene_->AddObject("Sign")->Add<double>(1.0, "SpriteWorld");
  AddHudImage("Panel", "Panel.png");
  const std::string line =
      "SpriteManager: object \"Sign\" in level \"Arena\": it has no database \"SpriteWorld\"; not drawn\n";
  testing::internal::CaptureStdout();
  CompleteLevel();
  CompleteLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  EXPECT_NE(Sprites().FindSprite("Panel.png"), nullptr);
  testing::internal::CaptureStdout();
  DataHandle<Database> objects = Level().GetHandle<Database>("GameObjects");
  for (const char* name : {"Sign", "Panel"})
    EXPECT_TRUE(AnnounceObject(msg::msgLevelObjectCreated, objects->GetHandle<Database>(name), name, "Arena"));
  CompleteLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  EXPECT_TRUE(FailedChecks().empty());
}

// Moves the level's object `name` into root "Menus".<menu>, where the menu files put it.
void MoveIntoMenu(Database& root, Database& level, const std::string& menu, const std::string& name) {
  DataHandle<Database> menus = root.GetHandle<Database>("Menus");
  if (!menus.IsValid()) menus = root.Add<Database>("Menus");
  DataHandle<Database> into = menus->GetHandle<Database>(menu);
  if (!into.IsValid()) into = menus->Add<Database>(menu);
  DataHandle<Database> objects = level.GetHandle<Database>("GameObjects");
  into->Add<Database>(*objects->GetHandle<Database>(name), name);
  objects->Remove(name);
}

// A menu opens over whatever level runs, its objects copied into it: its font and panel image are
// loaded with every level, also one whose own objects use neither, so the opened menu is drawn.
TEST_F(SpriteResourcesTest, AMenuOpenedInALevelWhoseObjectsUseNeitherItsFontNorItsImageIsDrawn) {
  AddHudImage("PausePanel", "Panel.png");
  AddHudText("PauseTitle", "AV");
  for (const char* name : {"PausePanel", "PauseTitle"}) MoveIntoMenu(*root_, Level(), "PauseMenu", name);
  // What the menu system passes over when it reads the menus: no object, no menu.
  root_->GetHandle<Database>("Menus")->GetHandle<Database>("PauseMenu")->Add<int>(1, "NotAnObject");
  root_->GetHandle<Database>("Menus")->Add<double>(1.0, "NotAMenu");
  scene_->AddObject("Crate");
  testing::internal::CaptureStdout();
  CompleteLevel();
  // The menu opens: its objects are copied into the level.
  DataHandle<Database> menu = root_->GetHandle<Database>("Menus")->GetHandle<Database>("PauseMenu");
  for (const char* name : {"PausePanel", "PauseTitle"})
    Level().GetHandle<Database>("GameObjects")->Add<Database>(*menu->GetHandle<Database>(name), name);
  Recorder().ClearLog();
  Sprites().DrawHUD(Device(), 1280, 720);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Draws(), 3u);  // the panel and both letters of the title
  EXPECT_TRUE(FailedChecks().empty());
}

// A menu's object is checked as a level object is, and its lines name its menu.
TEST_F(SpriteResourcesTest, AMenuObjectsMistakesNameItsMenu) {
  AddHudText("Kindless", "A")->Remove("IsText");
  AddHudText("Nameless", "A")->Remove("Font");
  for (const char* name : {"Kindless", "Nameless"}) MoveIntoMenu(*root_, Level(), "PauseMenu", name);
  testing::internal::CaptureStdout();
  CompleteLevel();
  CompleteLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "SpriteManager: object \"Kindless\" in menu \"PauseMenu\": its \"SpriteHUD\" has no int \"IsText\"; not "
            "drawn\n");
  ASSERT_EQ(FailedChecks().size(), 2u);  // one for each load of a level
  EXPECT_EQ(FailedChecks()[0],
            "All Text components must have a font name (no string \"Font\" in the \"SpriteHUD\" of object "
            "\"Nameless\" in menu \"PauseMenu\")");
}

// Moves the level's object `name` into root "GameObjectArchetypes", where the archetype file puts it.
void MoveIntoArchetypes(Database& root, Database& level, const std::string& name) {
  DataHandle<Database> archetypes = root.GetHandle<Database>("GameObjectArchetypes");
  if (!archetypes.IsValid()) archetypes = root.Add<Database>("GameObjectArchetypes");
  DataHandle<Database> objects = level.GetHandle<Database>("GameObjects");
  archetypes->Add<Database>(*objects->GetHandle<Database>(name), name);
  objects->Remove(name);
}

// What a script's "SCR:CreateObject" does: a copy of the archetype in the level, announced.
void MakeFrom(Database& root, Database& level, const std::string& archetype, const std::string& name) {
  DataHandle<Database> objects = level.GetHandle<Database>("GameObjects");
  DataHandle<Database> made =
      objects->Add<Database>(*root.GetHandle<Database>("GameObjectArchetypes")->GetHandle<Database>(archetype), name);
  made->Add<std::string>(archetype, "Archetype");
  EXPECT_TRUE(AnnounceObject(msg::msgObjectCreated, made, name, "Arena"));
}

// A script makes objects of the archetypes in any level, mid-game: the fonts and images they name
// are loaded with every level, so such an object is drawn from its first frame, also where no
// level or menu names its font or image, made, destroyed and made again.
TEST_F(SpriteResourcesTest, AnArchetypesFontAndImageAreLoadedWithEveryLevelAndItsObjectsDrawn) {
  WorkingFolder::Write("Assets/Fonts/Custom.fnt", kTestFont);
  WriteImage("Assets/Sprites/Badge.png", 16, 16);
  *AddHudText("Title", "AV")->GetHandle<std::string>("Font") = "Custom";
  AddHudImage("Icon", "Badge.png");
  for (const char* name : {"Title", "Icon"}) MoveIntoArchetypes(*root_, Level(), name);
  scene_->AddObject("Crate");
  testing::internal::CaptureStdout();
  CompleteLevel();
  ASSERT_NE(Sprites().FindFont("Custom"), nullptr);
  ASSERT_NE(Sprites().FindSprite("Badge.png"), nullptr);
  for (int round = 0; round < 2; ++round) {
    MakeFrom(*root_, Level(), "Title", "Title0");
    MakeFrom(*root_, Level(), "Icon", "Icon0");
    Recorder().ClearLog();
    Sprites().DrawHUD(Device(), 1280, 720);
    EXPECT_EQ(Draws(), 3u);  // the image and both letters of the title
    for (const char* name : {"Title0", "Icon0"}) Level().GetHandle<Database>("GameObjects")->Remove(name);
    CompleteLevel();  // the level loaded again
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(FailedChecks().empty());
}

// An archetype is checked when its level loads as a level object is: a sprite's name checks end
// the engine, naming the archetype, whether or not a script ever makes it; its refusals and the
// files it names that cannot be used are said of the archetype, once, and of each object made from
// it, once each time it is made.
TEST_F(SpriteResourcesTest, AnArchetypesMistakesAreSaidOfItAndOfEachObjectMadeFromIt) {
  WorkingFolder::Write("Assets/Sprites/Broken.png", "not an image");
  AddHudImage("Cracked", "Broken.png");
  AddHudText("Kindless", "A")->Remove("IsText");
  for (const char* name : {"Cracked", "Kindless"}) MoveIntoArchetypes(*root_, Level(), name);
  const auto image = [](const std::string& who) {
    return "SpriteManager: image \"Assets/Sprites/Broken.png\" cannot be decoded (unknown image type) (named by the "
           "\"SpriteHUD\" "
           "\"ImageFileName\" of " +
           who + "); not drawn\n";
  };
  testing::internal::CaptureStdout();
  CompleteLevel();
  CompleteLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            image("archetype \"Cracked\"") +
                "SpriteManager: archetype \"Kindless\": its \"SpriteHUD\" has no int \"IsText\"; not drawn\n");
  const std::string made = "object \"Cracked0\" in level \"Arena\", made from archetype \"Cracked\"";
  for (int round = 0; round < 2; ++round) {
    testing::internal::CaptureStdout();
    MakeFrom(*root_, Level(), "Cracked", "Cracked0");
    MakeFrom(*root_, Level(), "Kindless", "Kindless0");
    Sprites().DrawHUD(Device(), 1280, 720);
    Sprites().DrawHUD(Device(), 1280, 720);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              image(made) +
                  "SpriteManager: object \"Kindless0\" in level \"Arena\", made from archetype \"Kindless\": its "
                  "\"SpriteHUD\" has no int \"IsText\"; not drawn\n");
    for (const char* name : {"Cracked0", "Kindless0"}) Level().GetHandle<Database>("GameObjects")->Remove(name);
  }
  EXPECT_TRUE(FailedChecks().empty());
}

// The checks a sprite's name keeps, met in an archetype.
struct ArchetypeCheck {
  const char* name;
  void (*make)(Database& object);
  const char* details;
};

void PrintTo(const ArchetypeCheck& row, std::ostream* out) { *out << row.name; }

class SpriteResourcesArchetypeCheckTest : public SpriteResourcesTest,
                                          public ::testing::WithParamInterface<ArchetypeCheck> {};

TEST_P(SpriteResourcesArchetypeCheckTest, FailsWhenItsLevelLoadsNamingTheArchetype) {
  DataHandle<Database> object = scene_->AddObject("Nameless");
  GetParam().make(*object);
  MoveIntoArchetypes(*root_, Level(), "Nameless");
  CompleteLevel();
  ASSERT_EQ(FailedChecks().size(), 1u);
  EXPECT_EQ(FailedChecks()[0], GetParam().details);
}

void AddSprite(Database& object, const char* component, int isText) {
  object.Add<Database>(component)->Add<int>(isText, "IsText");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Checks, SpriteResourcesArchetypeCheckTest, ::testing::Values(
    ArchetypeCheck{"HudTextWithoutFont", [](Database& o) { AddSprite(o, "SpriteHUD", 1); },
                   "All Text components must have a font name (no string \"Font\" in the \"SpriteHUD\" of archetype "
                   "\"Nameless\")"},
    ArchetypeCheck{"WorldTextWithoutFont", [](Database& o) { o.Add<Database>("SpriteWorld"); },
                   "All Text components must have a font name (no string \"Font\" in the \"SpriteWorld\" of archetype "
                   "\"Nameless\")"},
    ArchetypeCheck{"HudImageWithoutFile", [](Database& o) { AddSprite(o, "SpriteHUD", 0); },
                   "All Sprite components must have an image file name (no string \"ImageFileName\" in the "
                   "\"SpriteHUD\" of archetype \"Nameless\")"},
    ArchetypeCheck{"WorldImageWithoutFile", [](Database& o) { AddSprite(o, "SpriteWorld", 0); },
                   "All Sprite components must have an image file name (no string \"ImageFileName\" in the "
                   "\"SpriteWorld\" of archetype \"Nameless\")"},
    ArchetypeCheck{"FontWithoutFile",
                   [](Database& o) {
                     AddSprite(o, "SpriteHUD", 1);
                     o.GetHandle<Database>("SpriteHUD")->Add<std::string>("NoSuchFont", "Font");
                   },
                   "Failed to open font file NoSuchFont: Assets/Fonts/NoSuchFont.fnt (named by the \"SpriteHUD\" "
                   "\"Font\" of archetype \"Nameless\")"}),
    [](const ::testing::TestParamInfo<ArchetypeCheck>& param) { return std::string(param.param.name); });
// clang-format on

// A level without sprite components loads nothing and its HUD pass draws nothing.
TEST_F(SpriteResourcesTest, ALevelWithoutSpritesLoadsAndDrawsNothing) {
  scene_->AddObject("Crate");
  Recorder().ClearLog();
  CompleteLevel();
  EXPECT_EQ(TexturesCreated(), 0u);
  Sprites().Draw(Device(), DirectX::XMMatrixIdentity(), 1280, 720, Vector4(0, 0, -10, 0));
  EXPECT_EQ(Draws(), 0u);
  EXPECT_TRUE(FailedChecks().empty());
}

// A level file that gives no "GameObjects" at all (a bare menu, or a file cut short) is a level
// without objects: loading, drawing and unloading it trip no check.
TEST_F(SpriteResourcesTest, ALevelWithoutGameObjectsLoadsDrawsAndUnloadsWithoutACheck) {
  Level().Remove("GameObjects");
  Recorder().ClearLog();
  CompleteLevel();
  Sprites().Draw(Device(), DirectX::XMMatrixIdentity(), 1280, 720, Vector4(0, 0, -10, 0));
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(TexturesCreated(), 0u);
  EXPECT_EQ(Draws(), 0u);
  EXPECT_EQ(FailedChecks(), std::vector<std::string>{});
}

}  // namespace
}  // namespace graphics_test
