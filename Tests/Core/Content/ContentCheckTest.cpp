// The quiet content checks: each kind told from the others, and each presence rule of a reader's parts.
#include "Core/Content/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
