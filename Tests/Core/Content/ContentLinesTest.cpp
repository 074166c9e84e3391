// The lines about level content: how they name an object and its lack, and each printed once until the object is made
// again.
#include "Core/Content/ContentLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/Levels/LevelLookup.h"
#include "Platform/Math/Math.h"
#include "Support/Pools.h"

namespace {

// A root with the level "Arena" loaded, holding the objects "Crate" and "Crate1".
class ContentLinesTest : public PoolTest {
 protected:
  ContentLinesTest() {
    InternKnownKeys();
    GetCoreServices().pRootDatabase = &root_;
    root_.Add<std::string>("Arena", "CurrentLevel");
    objects_ = root_.Add<Database>("Levels")->Add<Database>("Arena")->Add<Database>("GameObjects");
    crate_ = objects_->Add<Database>("Crate");
    crate1_ = objects_->Add<Database>("Crate1");
  }
  ~ContentLinesTest() override { GetCoreServices().pRootDatabase = nullptr; }

  // What `print` prints.
  template <class F>
  static std::string Printed(F print) {
    testing::internal::CaptureStdout();
    print();
    return testing::internal::GetCapturedStdout();
  }

  Database root_;
  DataHandle<Database> objects_, crate_, crate1_;
};

TEST_F(ContentLinesTest, ALackIsDescribedWithWhatItLeavesUndone) {
  const content::Need range{content::Kind::Double, KEY_Range};
  const content::Lack inLight{"Light", &range};
  const content::Lack noTransform{"Transform", nullptr};
  EXPECT_EQ(content::Describe(inLight), "its \"Light\" has no double \"Range\"");
  EXPECT_EQ(content::Describe(noTransform), "it has no database \"Transform\"");
  EXPECT_EQ(content::Outcome(content::kLightReader, "Light"), "not used");
  EXPECT_EQ(content::Outcome(content::kLightReader, "Transform"), "its \"Light\" is not used");

  EXPECT_EQ(Printed([&] { content::Refuse(content::kLightReader, *crate_, noTransform); }),
            "LightManager: object \"Crate\" in level \"Arena\": it has no database \"Transform\"; its \"Light\" is not "
            "used\n");
}

// A level without one of its component lists, or any: the details name the level and what it lacks
// (a list held as another kind of value is lacking as well).
TEST_F(ContentLinesTest, AMissingComponentListIsNamedWithItsLevel) {
  DataHandle<Database> arena = levels::FindLevel("Arena");
  EXPECT_EQ(content::ComponentListDetails(arena, KEY_Meshes),
            "Um hello? component list much? (no database \"ComponentLists\" in level \"Arena\")");
  DataHandle<Database> lists = arena->Add<Database>("ComponentLists");
  lists->Add<int>(1, "Lights");
  EXPECT_EQ(content::ComponentListDetails(arena, KEY_Lights),
            "Um hello? component list much? (no database \"Lights\" in the \"ComponentLists\" of level \"Arena\")");
  EXPECT_EQ(content::MissingComponentList(arena, KEY_Scripts),
            "no database \"Scripts\" in the \"ComponentLists\" of level \"Arena\"");
  arena->Add<int>(2, "ComponentLists");
  EXPECT_EQ(content::MissingComponentList(arena, KEY_Scripts), "no database \"ComponentLists\" in level \"Arena\"");
  EXPECT_EQ(content::ComponentListDetails(DataHandle<Database>(), KEY_Meshes),
            "Um hello? component list much? (no level is in play)");
}

// A value held as its kind that names nothing its list knows is said with the value, a number
// bare and a name in quotes; a name the engine resolves and finds nothing for is said the same
// way, with what is done instead where the object is still used.
TEST_F(ContentLinesTest, AValueNamingNothingIsSaidWithTheValue) {
  DataHandle<Database> values = crate_->Add<Database>("Values");
  values->Add<int>(1, "type");
  values->Add<std::string>("Smoke", "Type");
  const content::Lack oddKind{"Light", &content::kLightKindNeeds[0], values->Find(KeyId(KEY_type))};
  const content::Lack oddType{"ParticleSystem", &content::kParticleTypeNeeds[0], values->Find(KeyId(KEY_Type))};
  EXPECT_EQ(content::Describe(oddKind), "its \"Light\" \"type\" names 1, which is no light kind");
  EXPECT_EQ(content::Describe(oddType), "its \"ParticleSystem\" \"Type\" names \"Smoke\", which is no particle type");

  EXPECT_EQ(Printed([&] {
              content::RefuseName(content::kMeshReader, *crate_, KEY_Mesh, KEY_TextureName, "NoSuch.png",
                                  "cannot be loaded", "drawn without it");
            }),
            "MeshCompHandler: object \"Crate\" in level \"Arena\": its \"Mesh\" \"TextureName\" names \"NoSuch.png\", "
            "which cannot be loaded; drawn without it\n");
  EXPECT_EQ(
      Printed([&] {
        content::RefuseName(content::kSkinnedModelReader, *crate_, KEY_ModelSkinned, KEY_AnimationName, "Dance",
                            "is no clip of skinned model \"Tamsel\"");
      }),
      "ModelManager: object \"Crate\" in level \"Arena\": its \"ModelSkinned\" \"AnimationName\" names \"Dance\", "
      "which is no clip of skinned model \"Tamsel\"; not drawn\n");
}

// Printed once for an object and line; again once the object is forgotten (made again), and
// forgetting one object leaves another whose name starts the same.
TEST_F(ContentLinesTest, ARefusalIsPrintedOnceUntilItsObjectIsMadeAgain) {
  const auto refuse = [](Database& object) {
    return Printed([&] { content::RefuseOnce(PrintArea::Physics, object, "its \"Body\" has no int \"Static\""); });
  };
  const std::string line = "Physics: object \"Crate\" in level \"Arena\": its \"Body\" has no int \"Static\"\n";
  EXPECT_EQ(refuse(*crate_), line);
  EXPECT_EQ(refuse(*crate_), "");
  EXPECT_NE(refuse(*crate1_), "");
  EXPECT_EQ(Printed([&] { content::RefuseOnce(PrintArea::Physics, *crate_, "another line"); }),
            "Physics: object \"Crate\" in level \"Arena\": another line\n");

  content::ForgetRefusals(crate_->GetFullPath());
  EXPECT_EQ(refuse(*crate_), line);
  EXPECT_EQ(refuse(*crate1_), "");
}

TEST_F(ContentLinesTest, AKeptCheckNamesItsObjectComponentAndKeyAndTheArchetype) {
  crate_->Add<std::string>("Ghost", levels::kArchetypeKey);
  DataHandle<Database> model = crate_->Add<Database>("ModelStatic");
  EXPECT_EQ(content::KeptDetails(content::KeptOn(content::kStaticModelReader, KEY_Name), *model),
            "All models must contain a database entry called 'Name' (no string \"Name\" in the \"ModelStatic\" of "
            "object \"Crate\" in level \"Arena\", made from archetype \"Ghost\")");
  // The details name the component that lacks the key as it is written.
  DataHandle<Database> sprite = crate1_->Add<Database>("SpriteWorld");
  EXPECT_EQ(content::KeptDetails(content::KeptOn(content::kWorldTextReader, KEY_Font), *sprite),
            "All Text components must have a font name (no string \"Font\" in the \"SpriteWorld\" of object "
            "\"Crate1\" in level \"Arena\")");
  const std::string who = content::WhoNames(*crate1_, "SpriteWorld", KEY_Font);
  EXPECT_EQ(who, "the \"SpriteWorld\" \"Font\" of object \"Crate1\" in level \"Arena\"");
  EXPECT_EQ(content::NamedBy(who), " (named by " + who + ")");
  EXPECT_EQ(content::NamedBy(""), "");
}

// The one kept-check helper: quiet when the key is there as its kind; else the reader's check with
// the table's expression and the details, reported at the caller's file.
TEST_F(ContentLinesTest, AKeptCheckFailsFromItsTableEntryAtTheReadersFile) {
  static std::vector<std::string> reports;
  reports.clear();
  const AssertHandler previous =
      SetAssertHandler([](const char* expression, const char* details, const char* file, int) {
        reports.push_back(std::string(expression) + "|" + details + "|" + file);
      });
  DataHandle<Database> model = crate_->Add<Database>("ModelSkinned");
  model->Add<std::string>("Tamsel", "Name");
  EXPECT_FALSE(HP_HOLDS_KEPT(content::kSkinnedModelReader, *model));
  model->Add<std::string>("Idle", "AnimationName");
  EXPECT_TRUE(HP_HOLDS_KEPT(content::kSkinnedModelReader, *model));
  model->Add<double>(1.0, "Name");
  EXPECT_FALSE(HP_HOLDS_KEPT(content::KeptOn(content::kSkinnedModelReader, KEY_Name), *model));
  SetAssertHandler(previous);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0],
            "!dhAnimName.IsValid()|All models must contain a database entry called 'AnimationName' (no "
            "string \"AnimationName\" in the \"ModelSkinned\" of object \"Crate\" in level \"Arena\")|"
            "Tests/Core/Content/ContentLinesTest.cpp");
  EXPECT_EQ(reports[1],
            "!dhFileName.IsValid()|All models must contain a database entry called 'Name' (no string "
            "\"Name\" in the \"ModelSkinned\" of object \"Crate\" in level \"Arena\")|"
            "Tests/Core/Content/ContentLinesTest.cpp");
}

// The one refusal on a need table: the lack named by the component's own name, its outcome by the
// reader; a script slot is the script reader's own whatever its number.
TEST_F(ContentLinesTest, ARefusalOnANeedTableNamesTheComponentAsWritten) {
  DataHandle<Database> transform = crate_->Add<Database>("Transform");
  DataHandle<Database> slot = crate_->Add<Database>("Script3");
  EXPECT_EQ(
      Printed([&] { EXPECT_FALSE(content::Readable(content::kBodyReader, *transform, content::kBodyTransformNeeds)); }),
      "Physics: object \"Crate\" in level \"Arena\": its \"Transform\" has no double \"PositionX\"; its "
      "\"Body\" is not made\n");
  EXPECT_EQ(Printed([&] { EXPECT_FALSE(content::Readable(content::kScriptReader, *slot, content::kScriptNeeds)); }),
            "Scripting: object \"Crate\" in level \"Arena\": its \"Script3\" has no string \"FileName\"; not run\n");
  slot->Add<std::string>("Idle.lua", "FileName");
  EXPECT_EQ(Printed([&] { EXPECT_TRUE(content::Readable(content::kScriptReader, *slot, content::kScriptNeeds)); }), "");
  EXPECT_EQ(
      Printed([&] {
        EXPECT_EQ(content::ReadablePart(content::kWorldTextReader, *crate1_, KEY_Transform, content::kPositionNeeds),
                  nullptr);
      }),
      "SpriteManager: object \"Crate1\" in level \"Arena\": it has no database \"Transform\"; its \"SpriteWorld\" "
      "is not drawn\n");
}

// The reader's own component: taken when it is a database, passed over quietly when missing, and
// refused once when a value of another kind stands in its place.
TEST_F(ContentLinesTest, AValueWhereTheComponentBelongsIsRefusedOnce) {
  EXPECT_EQ(Printed([&] { EXPECT_EQ(content::OwnComponent(*crate_, content::kBodyReader), nullptr); }), "");
  crate_->Add<double>(1.0, "Body");
  const std::string line = "Physics: object \"Crate\" in level \"Arena\": it has no database \"Body\"; not made\n";
  EXPECT_EQ(Printed([&] { EXPECT_EQ(content::OwnComponent(*crate_, content::kBodyReader), nullptr); }), line);
  EXPECT_EQ(Printed([&] { content::OwnComponent(*crate_, content::kBodyReader); }), "");
  DataHandle<Database> body = crate1_->Add<Database>("Body");
  EXPECT_EQ(Printed([&] { EXPECT_EQ(content::OwnComponent(*crate1_, content::kBodyReader), body.pData_); }), "");
}

// A line that names its object in its own place (a file's failure and who named it) is printed
// once for its object and line, like a refusal, and again once the object is made again.
TEST_F(ContentLinesTest, ALineNamingItsObjectItselfIsPrintedOnceUntilTheObjectIsMadeAgain) {
  const std::string line = "image \"Assets/Sprites/No.png\" could not be loaded" +
                           content::NamedBy(content::WhoNames(*crate_, "SpriteHUD", KEY_ImageFileName)) + "; not drawn";
  const auto say = [&](Database& object) {
    return Printed([&] { content::PrintOnce(PrintArea::SpriteManager, object, line); });
  };
  EXPECT_EQ(say(*crate_),
            "SpriteManager: image \"Assets/Sprites/No.png\" could not be loaded (named by the \"SpriteHUD\" "
            "\"ImageFileName\" of object \"Crate\" in level \"Arena\"); not drawn\n");
  EXPECT_EQ(say(*crate_), "");
  EXPECT_NE(say(*crate1_), "");
  content::ForgetRefusals(crate_->GetFullPath());
  EXPECT_NE(say(*crate_), "");
}

// An archetype's own content, read when its level loads, is named as the archetype; a refusal on
// one part of a reader walks that part's rules alone.
TEST_F(ContentLinesTest, AnArchetypesKeptCheckAndRefusalNameTheArchetype) {
  static std::vector<std::string> reports;
  reports.clear();
  const AssertHandler previous =
      SetAssertHandler([](const char*, const char* details, const char*, int) { reports.push_back(details); });
  DataHandle<Database> badge = root_.Add<Database>("GameObjectArchetypes")->Add<Database>("Badge");
  DataHandle<Database> hud = badge->Add<Database>("SpriteHUD");
  EXPECT_FALSE(HP_HOLDS_KEPT(content::KeptOn(content::kHudTextReader, KEY_Font), *hud));
  EXPECT_EQ(Printed([&] { EXPECT_FALSE(content::Readable(*badge, content::kHudTextReader, content::kHudKindPart)); }),
            "SpriteManager: archetype \"Badge\": its \"SpriteHUD\" has no int \"IsText\"; not drawn\n");
  // A world element's kind is read only where it is given.
  DataHandle<Database> world = badge->Add<Database>("SpriteWorld");
  EXPECT_EQ(
      Printed([&] { EXPECT_TRUE(content::Readable(*badge, content::kWorldTextReader, content::kWorldKindPart)); }), "");
  SetAssertHandler(previous);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "All Text components must have a font name (no string \"Font\" in the \"SpriteHUD\" of archetype "
            "\"Badge\")");
}

// A kept need that holds only where its element shows is no check on a hidden one.
TEST_F(ContentLinesTest, AKeptNeedIsCheckedOnlyWhereItsValuesHold) {
  static int reports = 0;
  reports = 0;
  const AssertHandler previous = SetAssertHandler([](const char*, const char*, const char*, int) { ++reports; });
  DataHandle<Database> hud = crate_->Add<Database>("SpriteHUD");
  hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0), "Color");
  const content::KeptNeed& letter = content::KeptOn(content::kHudImageReader, KEY_VerticalAlignment);
  EXPECT_TRUE(HP_HOLDS_KEPT(letter, *hud));
  hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Color");
  EXPECT_FALSE(HP_HOLDS_KEPT(letter, *hud));
  SetAssertHandler(previous);
  EXPECT_EQ(reports, 1);
}

}  // namespace
