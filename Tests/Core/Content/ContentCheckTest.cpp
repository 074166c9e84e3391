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

// Each way a value decides whether its part is read: an int among a list, a flag, a letter, the
// answer where it is missing or of another kind, a value in another component, and every one of
// several. The part is a "Material" colour, read only where its deciding values say so.
TEST_F(ContentCheckTest, EachWhenDecidesWhetherItsPartIsRead) {
  static constexpr Need kNeeds[] = {{Kind::Colour, KEY_Diffuse}};
  static constexpr int kTwoOrThree[] = {2, 3};
  static constexpr content::When kAmongInts[] = {{KEY_Material, KEY_UseDefault, kTwoOrThree}};
  static constexpr content::When kFlag[] = {{KEY_Material, KEY_UseDefault}};
  static constexpr content::When kFlagUnlessAbsent[] = {{KEY_Material, KEY_UseDefault, {}, nullptr, true}};
  static constexpr content::When kLetter[] = {{KEY_Material, KEY_HorizontalAlignment, {}, "LR"}};
  static constexpr content::When kElsewhere[] = {{KEY_Mesh, KEY_HasTexture}};
  static constexpr content::When kBoth[] = {{KEY_Material, KEY_UseDefault}, {KEY_Mesh, KEY_HasTexture}};
  struct Row {
    const char* what;
    std::span<const content::When> when;
    void (*give)(Database& material, Database& mesh);
    bool read;
  };
  const Row rows[] = {
      {"an int in the list", kAmongInts, [](Database& m, Database&) { m.Add<int>(3, "UseDefault"); }, true},
      {"an int out of the list", kAmongInts, [](Database& m, Database&) { m.Add<int>(1, "UseDefault"); }, false},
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

}  // namespace
