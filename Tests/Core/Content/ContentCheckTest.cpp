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
  const auto tintedPartly = [](Database& o) {
    DataHandle<Database> m = o.Add<Database>("Material");
    m->Add<int>(0, "UseDefault");
    m->Add<double>(1.0, "Diffuse");
  };
  const auto untinted = [](Database& o) { o.Add<Database>("Material")->Add<int>(1, "UseDefault"); };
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
      {"if tinted, not tinted", Presence::IfTinted, untinted, true, nullptr},
      {"if tinted, no UseDefault", Presence::IfTinted, partly, true, nullptr},
      {"if tinted, tinted and a colour of another kind", Presence::IfTinted, tintedPartly, false, &kNeeds[0]},
      {"if tinted, another kind", Presence::IfTinted, otherKind, false, nullptr},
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

// A reader's parts are checked in order: the first lack is the one named.
TEST_F(ContentCheckTest, AReaderNamesTheFirstLackOfItsParts) {
  Database& o = *object_;
  Lack lack;
  EXPECT_FALSE(content::Holds(o, content::kSpotLightReader, &lack));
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
  ASSERT_FALSE(content::Holds(o, content::kSpotLightReader, &lack));
  ASSERT_NE(lack.need, nullptr);
  EXPECT_EQ(lack.need->key, KEY_SpotExponent);  // the spot light's own needs follow every light's
  EXPECT_TRUE(content::Holds(o, content::kDirectionalLightReader, &lack));

  light->Add<std::string>("two", "type");
  ASSERT_FALSE(content::Holds(o, content::kDirectionalLightReader, &lack));
  EXPECT_EQ(lack.need->key, KEY_type);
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
  EXPECT_FALSE(content::Reads(*object_, part));
  EXPECT_TRUE(content::HoldsPart(*object_, part, &lack));
  *world->GetHandle<int>("IsBillboarded") = 0;
  EXPECT_TRUE(content::Reads(*object_, part));
  ASSERT_FALSE(content::HoldsPart(*object_, part, &lack));
  EXPECT_STREQ(lack.component, "Transform");
  EXPECT_EQ(lack.need, nullptr);
  object_->Add<Database>("Transform")->Add<double>(1.0, "Rotation");
  ASSERT_FALSE(content::HoldsPart(*object_, part, &lack));
  EXPECT_EQ(lack.need, &kRotation[0]);
  // Hidden: nothing after the alpha test is read, turned or not.
  world->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0), "Color");
  EXPECT_FALSE(content::Reads(*object_, part));
  EXPECT_TRUE(content::HoldsPart(*object_, part, &lack));
  // A part present only where given: read where its values hold and it is there.
  world->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Color");
  const Part optional{KEY_TextureTransform, kRotation, Presence::IfPresent, kTurned};
  EXPECT_FALSE(content::Reads(*object_, optional));
  object_->Add<double>(1.0, "TextureTransform");
  EXPECT_TRUE(content::Reads(*object_, optional));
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
