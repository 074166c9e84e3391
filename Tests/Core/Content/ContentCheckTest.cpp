// The quiet content checks: each kind told from the others, and each presence rule of a reader's parts.
#include "Core/Content/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "Core/Vector4.h"
#include "Platform/Math/Math.h"
#include "Support/Pools.h"

namespace {

using content::Kind;
using content::Lack;
using content::Need;
using content::Part;
using content::Presence;
using content::When;

class ContentCheckTest : public PoolTest {
 protected:
  ContentCheckTest() {
    InternKnownKeys();
    object_ = root_.Add<Database>("Crate");
  }

  Database root_;
  DataHandle<Database> object_;
};

// One value of every kind under its own key; each kind must accept its own and refuse the others.
TEST_F(ContentCheckTest, EachKindHoldsOnlyItsOwnValues) {
  Database& db = *object_;
  db.Add<double>(1.0, "D");
  db.Add<int>(1, "I");
  db.Add<float>(1.0f, "F");
  db.Add<std::string>("x", "S");
  db.Add<char>('C', "C");
  db.Add<Vector4>(Vector4(1, 1, 1, 1), "V");
  db.Add<DirectX::XMMATRIX>(DirectX::XMMatrixIdentity(), "M");
  db.Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "X");
  db.Add<std::vector<DirectX::XMFLOAT4X4>>({}, "P");
  db.Add<Database>("B");
  struct Row {
    Kind kind;
    std::vector<std::string> holds;  // the keys whose value it accepts; every other key it refuses
  };
  const Row rows[] = {{Kind::Double, {"D"}}, {Kind::Int, {"I"}},     {Kind::Float, {"F"}},  {Kind::String, {"S"}},
                      {Kind::Char, {"C"}},   {Kind::Vec4, {"V"}},    {Kind::Matrix, {"M"}}, {Kind::Colour, {"V", "X"}},
                      {Kind::Poses, {"P"}},  {Kind::Database, {"B"}}};
  const char* const keys[] = {"D", "I", "F", "S", "C", "V", "M", "X", "P", "B", "Missing"};
  for (const Row& row : rows) {
    for (const char* key : keys) {
      const bool expected = std::find(row.holds.begin(), row.holds.end(), key) != row.holds.end();
      EXPECT_EQ(content::HoldsKind(db, HashValue(key), row.kind), expected)
          << "kind " << static_cast<int>(row.kind) << ", key " << key;
    }
  }
}

// Each presence rule with the part given whole, given partly, given as another kind, or not given.
TEST_F(ContentCheckTest, EachPresenceRuleReadsThePartOnlyWhereItApplies) {
  static constexpr Need kNeeds[] = {{Kind::Colour, KEY_Ambient}, {Kind::Colour, KEY_Diffuse}};
  struct Row {
    const char* what;
    Presence presence;
    void (*give)(Database& object);
    bool holds;
    const Need* lacking;  // with !holds: the need named, or null for the part itself
  };
  const auto whole = [](Database& o) {
    DataHandle<Database> m = o.Add<Database>("Material");
    m->Add<Vector4>(Vector4(1, 1, 1, 1), "Ambient");
    m->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Diffuse");
  };
  const auto partly = [](Database& o) { o.Add<Database>("Material")->Add<Vector4>(Vector4(), "Ambient"); };
  const auto otherKind = [](Database& o) { o.Add<double>(1.0, "Material"); };
  const auto none = [](Database&) {};
  const auto empty = [](Database& o) { o.Add<Database>("Material"); };
  const Row rows[] = {
      {"required, whole", Presence::Required, whole, true, nullptr},
      {"required, partly", Presence::Required, partly, false, &kNeeds[1]},
      {"required, missing", Presence::Required, none, false, nullptr},
      {"required, another kind", Presence::Required, otherKind, false, nullptr},
      {"if present, missing", Presence::IfPresent, none, true, nullptr},
      {"if present, partly", Presence::IfPresent, partly, false, &kNeeds[1]},
      {"if present, another kind", Presence::IfPresent, otherKind, false, nullptr},
      {"if any key, none of them", Presence::IfAnyKey, empty, true, nullptr},
      {"if any key, one of them", Presence::IfAnyKey, partly, false, &kNeeds[1]},
  };
  for (const Row& row : rows) {
    object_->Remove("Material");
    row.give(*object_);
    const Part part{KEY_Material, kNeeds, row.presence};
    Lack lack;
    testing::internal::CaptureStdout();
    EXPECT_EQ(content::HoldsPart(*object_, part, &lack), row.holds) << row.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << row.what;
    if (row.holds) continue;
    EXPECT_STREQ(lack.component, "Material") << row.what;
    EXPECT_EQ(lack.need, row.lacking) << row.what;
  }
}

// A part's deciding values, on whichever of the object's databases they sit and every one of
// several, decide alike whether it is read (Reads) and whether it is checked (HoldsPart). The
// part is a "Material" colour.
TEST_F(ContentCheckTest, APartsValuesDecideBothItsReadAndItsCheck) {
  static constexpr Need kNeeds[] = {{Kind::Colour, KEY_Diffuse}};
  static constexpr When kAmongInts[] = {{KEY_Material, KEY_UseDefault, When::Test::IntIs, 3}};
  static constexpr When kFlag[] = {{KEY_Material, KEY_UseDefault, When::Test::FlagOn}};
  static constexpr When kFlagUnlessAbsent[] = {{KEY_Material, KEY_UseDefault, When::Test::IntIsNot, 0}};
  static constexpr When kLetter[] = {{KEY_Material, KEY_HorizontalAlignment, When::Test::LetterIn, 0, "LR"}};
  static constexpr When kElsewhere[] = {{KEY_Mesh, KEY_HasTexture, When::Test::FlagOn}};
  static constexpr When kBoth[] = {{KEY_Material, KEY_UseDefault, When::Test::FlagOn},
                                   {KEY_Mesh, KEY_HasTexture, When::Test::FlagOn}};
  struct Row {
    const char* what;
    std::span<const content::When> when;
    void (*give)(Database& material, Database& mesh);
    bool read;
  };
  const Row rows[] = {
      {"the int named", kAmongInts, [](Database& m, Database&) { m.Add<int>(3, "UseDefault"); }, true},
      {"another int", kAmongInts, [](Database& m, Database&) { m.Add<int>(1, "UseDefault"); }, false},
      {"an int missing", kAmongInts, [](Database&, Database&) {}, false},
      {"a flag on", kFlag, [](Database& m, Database&) { m.Add<int>(-1, "UseDefault"); }, true},
      {"a flag off", kFlag, [](Database& m, Database&) { m.Add<int>(0, "UseDefault"); }, false},
      {"a flag of another kind", kFlag, [](Database& m, Database&) { m.Add<double>(1.0, "UseDefault"); }, false},
      {"a flag read unless absent, absent", kFlagUnlessAbsent, [](Database&, Database&) {}, true},
      {"a flag read unless absent, off", kFlagUnlessAbsent, [](Database& m, Database&) { m.Add<int>(0, "UseDefault"); },
       false},
      {"a letter asking", kLetter, [](Database& m, Database&) { m.Add<char>('R', "HorizontalAlignment"); }, true},
      {"a letter not asking", kLetter, [](Database& m, Database&) { m.Add<char>('C', "HorizontalAlignment"); }, false},
      {"a letter given as a string", kLetter,
       [](Database& m, Database&) { m.Add<std::string>("L", "HorizontalAlignment"); }, false},
      {"in another component, on", kElsewhere, [](Database&, Database& h) { h.Add<int>(1, "HasTexture"); }, true},
      {"in another component, off", kElsewhere, [](Database&, Database& h) { h.Add<int>(0, "HasTexture"); }, false},
      {"both, both on", kBoth,
       [](Database& m, Database& h) {
         m.Add<int>(1, "UseDefault");
         h.Add<int>(1, "HasTexture");
       },
       true},
      {"both, one off", kBoth,
       [](Database& m, Database& h) {
         m.Add<int>(1, "UseDefault");
         h.Add<int>(0, "HasTexture");
       },
       false},
  };
  for (const Row& row : rows) {
    object_->Remove("Material");
    object_->Remove("Mesh");
    DataHandle<Database> material = object_->Add<Database>("Material");
    DataHandle<Database> mesh = object_->Add<Database>("Mesh");
    row.give(*material, *mesh);
    material->Add<double>(1.0, "Diffuse");  // of another kind: a lack wherever the part is read
    const Part part{KEY_Material, kNeeds, Presence::Required, row.when};
    Lack lack;
    testing::internal::CaptureStdout();
    EXPECT_EQ(content::Reads(*object_, part) != nullptr, row.read) << row.what;
    EXPECT_EQ(content::HoldsPart(*object_, part, &lack), !row.read) << row.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << row.what;
    if (row.read) {
      EXPECT_EQ(lack.need, &kNeeds[0]) << row.what;
    }
  }
}

// A need with a list of what it may name holds only those values; another value is a lack that
// points at the value held.
TEST_F(ContentCheckTest, ANeedWithAListHoldsOnlyTheValuesItNames) {
  Database& db = *object_;
  struct Row {
    const char* what;
    void (*give)(Database& db);
    const Need* need;
    bool holds;
  };
  const Row rows[] = {
      {"a light kind", [](Database& d) { d.Add<int>(2, "type"); }, &content::kLightKindNeeds[0], true},
      {"no light kind", [](Database& d) { d.Add<int>(1, "type"); }, &content::kLightKindNeeds[0], false},
      {"a particle type", [](Database& d) { d.Add<std::string>("Dust", "Type"); }, &content::kParticleTypeNeeds[0],
       true},
      {"no particle type", [](Database& d) { d.Add<std::string>("Smoke", "Type"); }, &content::kParticleTypeNeeds[0],
       false},
      {"a particle type in other letters", [](Database& d) { d.Add<std::string>("dust", "Type"); },
       &content::kParticleTypeNeeds[0], false},
  };
  for (const Row& row : rows) {
    row.give(db);
    const std::span<const Need> needs(row.need, 1);
    Lack lack;
    EXPECT_EQ(content::FirstLack(db, needs, &lack) == nullptr, row.holds) << row.what;
    EXPECT_EQ(content::FirstLack(db, needs) == nullptr, row.holds) << row.what;
    if (!row.holds) {
      EXPECT_EQ(lack.unknown, db.Find(KeyId(row.need->key))) << row.what;
    }
  }
}

// A reader's parts are checked in order: the first lack is the one named. A light reads its
// spot keys and its object's position only as the spot kind.
TEST_F(ContentCheckTest, AReaderNamesTheFirstLackOfItsParts) {
  Database& o = *object_;
  Lack lack;
  EXPECT_FALSE(content::Holds(o, content::kLightReader, &lack));
  EXPECT_STREQ(lack.component, "Light");
  EXPECT_EQ(lack.need, nullptr);

  DataHandle<Database> light = o.Add<Database>("Light");
  light->Add<int>(2, "type");
  for (const Need& need : content::kLightNeeds) {
    if (need.kind == Kind::Colour)
      light->Add<Vector4>(Vector4(1, 1, 1, 1), KnownKeyTable[need.key]);
    else
      light->Add<double>(1.0, KnownKeyTable[need.key]);
  }
  ASSERT_FALSE(content::Holds(o, content::kLightReader, &lack));
  ASSERT_NE(lack.need, nullptr);
  EXPECT_EQ(lack.need->key, KEY_SpotExponent);  // the spot light's own needs follow every light's
  light->Add<int>(0, "type");
  EXPECT_TRUE(content::Holds(o, content::kLightReader, &lack));  // a directional light reads no more

  light->Add<std::string>("two", "type");
  ASSERT_FALSE(content::Holds(o, content::kLightReader, &lack));
  EXPECT_EQ(lack.need->key, KEY_type);
  EXPECT_EQ(lack.unknown, nullptr);
  light->Add<int>(1, "type");
  ASSERT_FALSE(content::Holds(o, content::kLightReader, &lack));
  EXPECT_EQ(lack.need->key, KEY_type);
  EXPECT_NE(lack.unknown, nullptr);
}

// Each test a value decides a read by: its value, and the value missing or of another kind.
TEST_F(ContentCheckTest, EachWhenTestHoldsOnlyForTheValuesItNames) {
  struct Row {
    const char* what;
    When when;
    void (*give)(Database& hud);
    bool holds;
  };
  const When intIs{KEY_SpriteHUD, KEY_IsText, When::Test::IntIs, 0};
  const When intIsNot{KEY_SpriteHUD, KEY_IsText, When::Test::IntIsNot, 0};
  const When flagOn{KEY_SpriteHUD, KEY_IsText, When::Test::FlagOn};
  const When letterIn{KEY_SpriteHUD, KEY_HorizontalAlignment, When::Test::LetterIn, 0, "LCR"};
  const When shown{KEY_SpriteHUD, KEY_Color, When::Test::Shown};
  const auto zero = [](Database& hud) { hud.Add<int>(0, "IsText"); };
  const auto one = [](Database& hud) { hud.Add<int>(1, "IsText"); };
  const auto doubleZero = [](Database& hud) { hud.Add<double>(0.0, "IsText"); };
  const auto none = [](Database&) {};
  const auto lowerC = [](Database& hud) { hud.Add<char>('c', "HorizontalAlignment"); };
  const auto upperR = [](Database& hud) { hud.Add<char>('R', "HorizontalAlignment"); };
  const auto letterT = [](Database& hud) { hud.Add<char>('T', "HorizontalAlignment"); };
  const auto textC = [](Database& hud) { hud.Add<std::string>("C", "HorizontalAlignment"); };
  const auto opaque = [](Database& hud) { hud.Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0.01f), "Color"); };
  const auto clear = [](Database& hud) { hud.Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0), "Color"); };
  const auto clearVec4 = [](Database& hud) { hud.Add<Vector4>(Vector4(1, 1, 1, -0.0f), "Color"); };
  const auto opaqueVec4 = [](Database& hud) { hud.Add<Vector4>(Vector4(0, 0, 0, 1), "Color"); };
  const auto colourAsDouble = [](Database& hud) { hud.Add<double>(1.0, "Color"); };
  const Row rows[] = {
      {"int is 0, given 0", intIs, zero, true},
      {"int is 0, given 1", intIs, one, false},
      {"int is 0, missing", intIs, none, false},
      {"int is 0, a double 0", intIs, doubleZero, false},
      {"int is not 0, given 0", intIsNot, zero, false},
      {"int is not 0, given 1", intIsNot, one, true},
      {"int is not 0, missing", intIsNot, none, true},
      {"int is not 0, a double 0", intIsNot, doubleZero, true},
      {"flag on, given 0", flagOn, zero, false},
      {"flag on, given 1", flagOn, one, true},
      {"flag on, missing", flagOn, none, false},
      {"flag on, a double 0", flagOn, doubleZero, false},
      {"letter in LCR, c", letterIn, lowerC, true},
      {"letter in LCR, R", letterIn, upperR, true},
      {"letter in LCR, T", letterIn, letterT, false},
      {"letter in LCR, missing", letterIn, none, false},
      {"letter in LCR, a text C", letterIn, textC, false},
      {"shown, alpha 0.01", shown, opaque, true},
      {"shown, alpha 0", shown, clear, false},
      {"shown, a vec4 of alpha -0", shown, clearVec4, false},
      {"shown, a vec4 of alpha 1", shown, opaqueVec4, true},
      {"shown, missing", shown, none, false},
      {"shown, a double", shown, colourAsDouble, false},
  };
  for (const Row& row : rows) {
    object_->Remove("SpriteHUD");
    row.give(*object_->Add<Database>("SpriteHUD"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(content::Meets(*object_, std::span<const When>(&row.when, 1)), row.holds) << row.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << row.what;
  }
  // A test on a database the object does not hold is a missing value; none at all always holds.
  object_->Remove("SpriteHUD");
  EXPECT_FALSE(content::Meets(*object_, std::span<const When>(&intIs, 1)));
  EXPECT_TRUE(content::Meets(*object_, std::span<const When>(&intIsNot, 1)));
  EXPECT_TRUE(content::Meets(*object_, {}));
}

// A part with values that decide it is read, and checked, only where all of them hold, on
// whichever of the object's databases they name; its presence rule still applies.
TEST_F(ContentCheckTest, APartIsReadOnlyWhereEveryOneOfItsValuesHolds) {
  static constexpr Need kRotation[] = {{Kind::Matrix, KEY_Rotation}};
  static constexpr When kTurned[] = {{KEY_SpriteWorld, KEY_Color, When::Test::Shown},
                                     {KEY_SpriteWorld, KEY_IsBillboarded, When::Test::IntIs, 0}};
  const Part part{KEY_Transform, kRotation, Presence::Required, kTurned};
  DataHandle<Database> world = object_->Add<Database>("SpriteWorld");
  world->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Color");
  world->Add<int>(1, "IsBillboarded");
  Lack lack;
  // Billboarded: the turn is not read, so no "Transform" at all is no lack.
  EXPECT_EQ(content::Reads(*object_, part), nullptr);
  EXPECT_TRUE(content::HoldsPart(*object_, part, &lack));
  *world->GetHandle<int>("IsBillboarded") = 0;
  EXPECT_EQ(content::Reads(*object_, part), nullptr);  // read, but there is nothing to read
  ASSERT_FALSE(content::HoldsPart(*object_, part, &lack));
  EXPECT_STREQ(lack.component, "Transform");
  EXPECT_EQ(lack.need, nullptr);
  DataHandle<Database> transform = object_->Add<Database>("Transform");
  transform->Add<double>(1.0, "Rotation");
  EXPECT_EQ(content::Reads(*object_, part), transform.pData_);
  ASSERT_FALSE(content::HoldsPart(*object_, part, &lack));
  EXPECT_EQ(lack.need, &kRotation[0]);
  // Hidden: nothing after the alpha test is read, turned or not.
  world->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0), "Color");
  EXPECT_EQ(content::Reads(*object_, part), nullptr);
  EXPECT_TRUE(content::HoldsPart(*object_, part, &lack));
  // A part present only where given: read where its values hold and it is there.
  world->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Color");
  const Part optional{KEY_TextureTransform, kRotation, Presence::IfPresent, kTurned};
  EXPECT_TRUE(content::HoldsPart(*object_, optional, &lack));
  object_->Add<double>(1.0, "TextureTransform");  // there, of another kind: read, and refused
  EXPECT_EQ(content::Reads(*object_, optional), nullptr);
  EXPECT_FALSE(content::HoldsPart(*object_, optional, &lack));
}

// A reader's check says which of its parts it found read, for the reading code to ask by part.
TEST_F(ContentCheckTest, AReadersCheckSaysWhichOfItsPartsAreRead) {
  DataHandle<Database> hud = object_->Add<Database>("SpriteHUD");
  hud->Add<int>(1, "IsText");
  hud->Add<std::string>("Test", "Font");
  hud->Add<std::string>("Hi", "Message");
  hud->Add<double>(0.05, "PixelScale");
  hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Color");
  hud->Add<char>('x', "HorizontalAlignment");
  hud->Add<char>('b', "VerticalAlignment");
  hud->Add<double>(0.0, "ScreenPositionY");
  const content::Reader& reader = content::kHudTextReader;
  Lack lack;
  content::PartsRead read = 0;
  ASSERT_TRUE(content::Holds(*object_, reader, &lack, &read));
  EXPECT_TRUE(content::WasRead(reader, read, content::kHudKindPart));
  EXPECT_FALSE(content::WasRead(reader, read, content::kHudAnchorXPart));  // "x" asks for no anchor
  EXPECT_TRUE(content::WasRead(reader, read, content::kHudAnchorYPart));
  // A part of another reader is none of this one's.
  EXPECT_FALSE(content::WasRead(reader, ~content::PartsRead{0}, content::kTurnedPart));
  hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0), "Color");
  ASSERT_TRUE(content::Holds(*object_, reader, &lack, &read));
  EXPECT_FALSE(content::WasRead(reader, read, content::kHudAnchorYPart));  // hidden
}

// The readers of one component are told apart by their values: a sprite's "IsText".
TEST_F(ContentCheckTest, TheReaderOfAComponentIsTheOneWhoseValuesItsObjectMeets) {
  const auto readerOf = [this](KnownKey component) {
    return content::ReaderFor(*object_, component, content::kSpriteReaders);
  };
  DataHandle<Database> hud = object_->Add<Database>("SpriteHUD");
  hud->Add<int>(0, "IsText");
  EXPECT_EQ(readerOf(KEY_SpriteHUD), &content::kHudImageReader);
  hud->Add<int>(3, "IsText");
  EXPECT_EQ(readerOf(KEY_SpriteHUD), &content::kHudTextReader);
  // Not an int: the text reader, whose first part refuses it.
  hud->Add<double>(0.0, "IsText");
  EXPECT_EQ(readerOf(KEY_SpriteHUD), &content::kHudTextReader);
  Lack lack;
  EXPECT_FALSE(content::Holds(*object_, content::kHudTextReader, &lack));
  ASSERT_NE(lack.need, nullptr);
  EXPECT_EQ(lack.need->key, KEY_IsText);
  // A world element without "IsText" is text; with 0 an image.
  DataHandle<Database> world = object_->Add<Database>("SpriteWorld");
  EXPECT_EQ(readerOf(KEY_SpriteWorld), &content::kWorldTextReader);
  world->Add<int>(0, "IsText");
  EXPECT_EQ(readerOf(KEY_SpriteWorld), &content::kWorldImageReader);
  EXPECT_EQ(readerOf(KEY_Light), nullptr);
}

// A kept need with values is kept only where they hold: a sprite's letters only where it shows.
TEST_F(ContentCheckTest, AKeptNeedWithValuesIsKeptOnlyWhereTheyHold) {
  DataHandle<Database> hud = object_->Add<Database>("SpriteHUD");
  hud->Add<std::string>("Test", "Font");
  hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0), "Color");
  EXPECT_EQ(content::FirstKeptLack(content::kHudTextReader, *hud), nullptr);
  hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Color");
  const content::KeptNeed* lack = content::FirstKeptLack(content::kHudTextReader, *hud);
  ASSERT_NE(lack, nullptr);
  EXPECT_EQ(lack->need.key, KEY_HorizontalAlignment);
  hud->Remove("Font");
  lack = content::FirstKeptLack(content::kHudTextReader, *hud);
  ASSERT_NE(lack, nullptr);
  EXPECT_EQ(lack->need.key, KEY_Font);  // kept whatever the colour
}

}  // namespace
