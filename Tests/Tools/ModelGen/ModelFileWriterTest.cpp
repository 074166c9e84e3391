// The model writer: what it refuses to write, and its text read back exactly by the engine's reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "Core/Assert.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"
#include "ModelComparison.h"
#include "Support/TempFolder.h"
#include "tools/ModelGen/ModelChecks.h"
#include "tools/ModelGen/ModelFileWriter.h"

namespace {

using namespace modelgen;
using namespace modelgen_test;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

// Installed as the assert handler while a test runs, so a failed check inside the engine's reader
// becomes a gtest failure naming the check and where it sits.
void FailOnReaderCheck(const char* expression, const char* details, const char* file, int line) {
  ADD_FAILURE() << "reader check " << expression << ": " << details << " (" << file << ":" << line << ")";
}

// Two subsets on four vertices, with values whose shortest text is not obvious (a tenth, a
// tiny number, a negative zero, a large one), and a second material without maps.
StaticModelData SmallStatic() {
  StaticModelData model;
  model.vertices = {
      {XMFLOAT3(0.1f, -0.0f, 1e-7f), XMFLOAT3(0, 1, 0), XMFLOAT2(0, 1), XMFLOAT3(1, 0, 0)},
      {XMFLOAT3(1, 0, 0), XMFLOAT3(0, 1, 0), XMFLOAT2(1.0f / 3.0f, 1), XMFLOAT3(1, 0, 0)},
      {XMFLOAT3(1, 0, 1), XMFLOAT3(0, 1, 0), XMFLOAT2(1, 0), XMFLOAT3(1, 0, 0)},
      {XMFLOAT3(-123456.78f, 0, 1), XMFLOAT3(0, 1, 0), XMFLOAT2(0, 0), XMFLOAT3(1, 0, 0)},
  };
  // Two triangles; the first subset covers index positions 0 to 2 and the second 3 to 5.
  model.indices = {0, 2, 1, 0, 3, 2};
  Subset first;
  first.Index = 0;
  first.MaterialIndex = 0;
  first.VertexStartIndex = 0;
  first.VertexCount = 4;
  first.FaceStartIndex = 0;
  first.FaceCount = 1;
  Subset second = first;
  second.Index = 8;  // written as "8", which a leading zero would turn into octal nonsense
  second.MaterialIndex = 1;
  // FaceStartIndex is a position in the index buffer (3), not a face number (1); the
  // FaceStartInsideAFace case below relies on that.
  second.FaceStartIndex = 3;
  model.subsets = {first, second};
  ModelMaterial brick;
  brick.DiffuseName = "brick.png";
  brick.SpecularMapName = "brick_spec.png";
  brick.NormalMapName = "brick_norm.png";
  brick.Colours.Specular = XMFLOAT4(0.5f, 0.5f, 0.5f, 16);
  ModelMaterial plain;
  // All three names are "none" so each is non-empty and a single token, which the fault checks
  // require.
  plain.DiffuseName = plain.SpecularMapName = plain.NormalMapName = "none";
  model.materials = {brick, plain};
  return model;
}

// Two bones (a root and its child), two clips, three vertices shared between the bones.
SkinnedModelData SmallSkinned() {
  const StaticModelData base = SmallStatic();
  SkinnedModelData model;
  // Takes the first three static vertices and adds two bone slots to each.
  for (size_t i = 0; i < 3; ++i) {
    SkinnedVertex v;
    v.Position = base.vertices[i].Position;
    v.Normal = base.vertices[i].Normal;
    v.TexCoord = base.vertices[i].TexCoord;
    v.Tangent = base.vertices[i].Tangent;
    v.BoneIndices[0] = 0;
    v.BoneIndices[1] = 1;
    // Weights are 0 and 1, 0.25 and 0.75, 0.5 and 0.5 for vertices 0, 1 and 2, each pair summing
    // to one.
    v.BoneWeights[0] = 0.25f * static_cast<float>(i);
    v.BoneWeights[1] = 1.0f - v.BoneWeights[0];
    model.vertices.push_back(v);
  }
  model.indices = {0, 2, 1};
  Subset all = base.subsets[0];
  // The copied subset's vertex count drops from 4 to 3 to match the three skinned vertices.
  all.VertexCount = 3;
  model.subsets = {all};
  model.materials = {base.materials[0]};
  model.materials[0].DiffuseName = "skin.tif";
  model.skeleton.BoneNames = {"Root", "Tip"};
  model.skeleton.BoneParents = {-1, 0};
  model.skeleton.BoneOffsets.resize(2);
  // Identity rotation with a translation of 5, 6, 7 in the last row, so a transposed read would
  // move those values and fail the byte comparison.
  model.skeleton.BoneOffsets[1] = DirectX::XMFLOAT4X4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
  BoneAnimation still;
  still.PositionKeys = {{0.0f, XMFLOAT3(0, 0, 0)}};
  still.RotationKeys = {{0.0f, XMFLOAT4(0, 0, 0, 1)}};
  still.ScaleKeys = {{0.0f, XMFLOAT3(1, 1, 1)}};
  BoneAnimation wave = still;
  // Each added key comes strictly after the key at 0; the KeysOutOfOrder case breaks this.
  wave.RotationKeys.push_back({0.5f, XMFLOAT4(0, 0, 0.38268343f, 0.92387953f)});
  wave.PositionKeys.push_back({1.25f, XMFLOAT3(0, 0.1f, 0)});
  // One track per bone, in bone order; the clip ends at 1.25, the time of its last position key.
  model.skeleton.Animations["Wave"] = AnimationClip{0.0f, 1.25f, {still, wave}};
  // Rest is added after Wave, so only name order can put it first in the text.
  model.skeleton.Animations["Rest"] = AnimationClip{0.0f, 0.0f, {still, still}};
  return model;
}

// Each test gets a fresh TempFolder, and TearDown puts back whichever assert handler was set
// before SetUp.
class ModelWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetAssertHandler(&FailOnReaderCheck); }
  void TearDown() override { SetAssertHandler(previous_); }

  TempFolder folder_;
  AssertHandler previous_ = nullptr;
};

TEST_F(ModelWriterTest, AStaticModelReadsBackExactly) {
  const StaticModelData written = SmallStatic();
  // Checking the input first means a later failure points at the writer or reader, not at bad test
  // data.
  ASSERT_EQ(FindStaticModelFault(written), "");
  ASSERT_TRUE(WriteStaticModel(folder_ / "small.mdl", written));
  std::vector<ModelVertex> vertices;
  std::vector<uint16_t> indices;
  std::vector<Subset> subsets;
  std::vector<ModelMaterial> materials;
  ASSERT_TRUE(Loader::LoadStaticModel(folder_ / "small.mdl", vertices, indices, subsets, materials));
  ExpectSameVertices(written.vertices, vertices);
  ExpectSameIndices(written.indices, indices);
  ExpectSameSubsets(written.subsets, subsets);
  ExpectSameMaterials(written.materials, materials);
}

TEST_F(ModelWriterTest, ASkinnedModelReadsBackExactlyWithItsBonesAndClips) {
  const SkinnedModelData written = SmallSkinned();
  ASSERT_EQ(FindSkinnedModelFault(written), "");
  ASSERT_TRUE(WriteSkinnedModel(folder_ / "small.smdl", written));
  std::vector<SkinnedVertex> vertices;
  std::vector<uint16_t> indices;
  std::vector<Subset> subsets;
  std::vector<ModelMaterial> materials;
  SkeletonData skeleton;
  ASSERT_TRUE(Loader::LoadSkinnedModel(folder_ / "small.smdl", vertices, indices, subsets, materials, &skeleton));
  ExpectSameVertices(written.vertices, vertices);
  ExpectSameIndices(written.indices, indices);
  ExpectSameSubsets(written.subsets, subsets);
  ExpectSameMaterials(written.materials, materials);
  ExpectSameSkeleton(written.skeleton, skeleton);
}

// Two separately built models must give identical text.
TEST_F(ModelWriterTest, TheSameModelAlwaysGivesTheSameTextWithClipsInNameOrder) {
  const std::string text = SkinnedModelText(SmallSkinned());
  EXPECT_EQ(text, SkinnedModelText(SmallSkinned()));
  // The trailing newline keeps a longer clip name that begins with "Rest" or "Wave" from matching.
  const size_t rest = text.find("Name: Rest\n"), wave = text.find("Name: Wave\n");
  ASSERT_NE(rest, std::string::npos);
  ASSERT_NE(wave, std::string::npos);
  EXPECT_LT(rest, wave);
}

// A valid model with one thing broken, and a word the fault's description must hold.
template <class Model>
struct FaultCase {
  // Used as the gtest case name, so it must be a valid, unique identifier.
  const char* name;
  std::function<void(Model&)> breakIt;
  // Only needs to appear somewhere in the fault text, not to equal it.
  const char* expected;
};

// Lets gtest print a case by its name, since a std::function member has no readable form.
template <class Model>
void PrintTo(const FaultCase<Model>& c, std::ostream* out) {
  *out << c.name;
}

using StaticFault = FaultCase<StaticModelData>;
using SkinnedFault = FaultCase<SkinnedModelData>;

// Both inherit the fixture, so every fault case also gets a temp folder and the reader assert
// handler.
class StaticFaultTest : public ModelWriterTest, public ::testing::WithParamInterface<StaticFault> {};
class SkinnedFaultTest : public ModelWriterTest, public ::testing::WithParamInterface<SkinnedFault> {};

// The fault is found, nothing is written, and one printed line names the file and the fault.
template <class Model>
void ExpectRefused(const TempFolder& folder, const FaultCase<Model>& c, std::string (*find)(const Model&),
                   bool (*write)(const std::string&, const Model&), Model model) {
  // The model arrives by value, so each case breaks its own copy of the valid model.
  c.breakIt(model);
  const std::string fault = find(model);
  EXPECT_NE(fault.find(c.expected), std::string::npos) << "fault: \"" << fault << "\"";
  const std::string path = folder / "broken.model";
  // Captures only what the write call prints.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(write(path, model));
  const std::string printed = testing::internal::GetCapturedStdout();
  // The printed line must carry the same fault text that find returned, with the path in quotes.
  EXPECT_EQ(printed, "ModelGen: \"" + path + "\" not written: " + fault + "\n");
  // Refusal must leave no file at all, not even a partial one.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(StaticFaultTest, IsRefusedWithoutWritingAFile) {
  ExpectRefused(folder_, GetParam(), &FindStaticModelFault, &WriteStaticModel, SmallStatic());
}

TEST_P(SkinnedFaultTest, IsRefusedWithoutWritingAFile) {
  ExpectRefused(folder_, GetParam(), &FindSkinnedModelFault, &WriteSkinnedModel, SmallSkinned());
}

template <class Model>
std::string CaseName(const ::testing::TestParamInfo<FaultCase<Model>>& info) {
  return info.param.name;
}

const float kNan = std::numeric_limits<float>::quiet_NaN();

// Worked limits: 252 characters plus ".png" make 256; the second subset starting at position 3
// with 2 faces needs positions up to 9 of 6; 5 vertices from 0 exceed 4; material 2 and vertex 4
// are each one past the end; a seventh index leaves a partial face.
INSTANTIATE_TEST_SUITE_P(
    Faults, StaticFaultTest,
    ::testing::Values(
        StaticFault{"NameWithABlank", [](StaticModelData& m) { m.materials[0].DiffuseName = "red brick.png"; },
                    "not a single token"},
        StaticFault{"NameWithALineBreak", [](StaticModelData& m) { m.materials[1].NormalMapName = "a\nb"; },
                    "not a single token"},
        StaticFault{"EmptyName", [](StaticModelData& m) { m.materials[0].SpecularMapName = ""; }, "is empty"},
        StaticFault{"NameOf256Characters",
                    [](StaticModelData& m) { m.materials[0].DiffuseName = std::string(252, 'a') + ".png"; },
                    "longer than 255"},
        StaticFault{"FacesPastTheIndexBuffer", [](StaticModelData& m) { m.subsets[1].FaceCount = 2; },
                    "reach past the 6 indices"},
        // A face number where an index-buffer position belongs: the second subset's one face.
        StaticFault{"FaceStartInsideAFace", [](StaticModelData& m) { m.subsets[1].FaceStartIndex = 1; },
                    "is inside a face"},
        StaticFault{"NegativeFaceStart", [](StaticModelData& m) { m.subsets[0].FaceStartIndex = -3; }, "reach past"},
        StaticFault{"VertexRangePastTheVertices", [](StaticModelData& m) { m.subsets[0].VertexCount = 5; },
                    "vertex range"},
        StaticFault{"MissingMaterial", [](StaticModelData& m) { m.subsets[1].MaterialIndex = 2; }, "material 2 of 2"},
        StaticFault{"IndexPastTheVertices", [](StaticModelData& m) { m.indices[4] = 4; }, "names vertex 4 of 4"},
        StaticFault{"HalfAFace", [](StaticModelData& m) { m.indices.push_back(0); }, "whole faces"},
        // Vertex 65536 would read back as vertex 0 after the reader's 16-bit cut.
        StaticFault{"MoreVerticesThanSixteenBitIndicesReach",
                    [](StaticModelData& m) { m.vertices.resize(65537, m.vertices[0]); }, "65537 vertices"},
        StaticFault{"NotANumber", [](StaticModelData& m) { m.vertices[2].Normal.y = kNan; }, "vertex 2"},
        StaticFault{
            "InfiniteColour",
            [](StaticModelData& m) { m.materials[1].Colours.Diffuse.x = std::numeric_limits<float>::infinity(); },
            "colour"}),
    CaseName<StaticModelData>);

// VertexOfAMissingBone writes bone 2 into slot 4 while only bones 0 and 1 exist;
// ClipNameWithABlank adds a copy of Wave under a two-word name; EmptyTrack empties bone 0's scale
// keys in Rest.
INSTANTIATE_TEST_SUITE_P(
    Faults, SkinnedFaultTest,
    ::testing::Values(
        SkinnedFault{"NoBones", [](SkinnedModelData& m) { m.skeleton = SkeletonData(); }, "no bones"},
        SkinnedFault{"ParentAfterItsChild",
                     [](SkinnedModelData& m) {
                       // Bone 0 now names bone 1, which comes after it, as its parent, and the
                       // root moves to second place.
                       m.skeleton.BoneParents = {1, -1};
                     },
                     "not an earlier bone"},
        SkinnedFault{"BoneItsOwnParent", [](SkinnedModelData& m) { m.skeleton.BoneParents[1] = 1; },
                     "not an earlier bone"},
        SkinnedFault{"OffsetMissing", [](SkinnedModelData& m) { m.skeleton.BoneOffsets.pop_back(); },
                     "differ in number"},
        SkinnedFault{"BoneNameWithABlank", [](SkinnedModelData& m) { m.skeleton.BoneNames[0] = "Left Arm"; },
                     "not a single token"},
        SkinnedFault{"VertexOfAMissingBone", [](SkinnedModelData& m) { m.vertices[1].BoneIndices[4] = 2; },
                     "names bone 2 of 2"},
        // The glow rule reads a skinned diffuse name's last four characters.
        SkinnedFault{"DiffuseNameShorterThanFour", [](SkinnedModelData& m) { m.materials[0].DiffuseName = "a.b"; },
                     "too short"},
        SkinnedFault{"ClipMissingABone",
                     [](SkinnedModelData& m) { m.skeleton.Animations["Wave"].BoneAnimations.pop_back(); },
                     "animates 1 bones of 2"},
        SkinnedFault{"ClipNameWithABlank",
                     [](SkinnedModelData& m) { m.skeleton.Animations["Big Wave"] = m.skeleton.Animations["Wave"]; },
                     "not a single token"},
        SkinnedFault{"KeysOutOfOrder",
                     [](SkinnedModelData& m) {
                       // Moving the second rotation key to 0 makes it equal the first key's time,
                       // which counts as not coming after it.
                       m.skeleton.Animations["Wave"].BoneAnimations[1].RotationKeys[1].TimeMarker = 0.0f;
                     },
                     "does not come after"},
        SkinnedFault{"EmptyTrack",
                     [](SkinnedModelData& m) { m.skeleton.Animations["Rest"].BoneAnimations[0].ScaleKeys.clear(); },
                     "has no keys"},
        SkinnedFault{"NotANumberInAnOffset", [](SkinnedModelData& m) { m.skeleton.BoneOffsets[0].m[3][1] = kNan; },
                     "offset matrix"}),
    CaseName<SkinnedModelData>);

}  // namespace
