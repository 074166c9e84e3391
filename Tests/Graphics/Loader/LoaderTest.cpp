// The model file reader on well-formed files: every field, free layout, integer forms, the
// 16-bit cut, subsets by label, the skeleton and its clips, and what a stopped read hands back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"
#include "ModelFixtures.h"

using namespace DirectX;

namespace {

using model_test::FixturePath;
using model_test::WriteVariant;

void ExpectFloat3(const XMFLOAT3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

void ExpectFloat4(const XMFLOAT4& v, float x, float y, float z, float w) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
  EXPECT_FLOAT_EQ(v.w, w);
}

// Holds the four outputs of the static reader, so a test loads once and then inspects the fields.
struct StaticFile {
  std::vector<ModelVertex> vertices;
  std::vector<uint16_t> indices;
  std::vector<Subset> subsets;
  std::vector<ModelMaterial> materials;
  bool Load(const std::string& path) { return Loader::LoadStaticModel(path, vertices, indices, subsets, materials); }
};

// The same for the skinned reader, which also fills the skeleton through its address.
struct SkinnedFile {
  std::vector<SkinnedVertex> vertices;
  std::vector<uint16_t> indices;
  std::vector<Subset> subsets;
  std::vector<ModelMaterial> materials;
  SkeletonData skeleton;
  bool Load(const std::string& path) {
    return Loader::LoadSkinnedModel(path, vertices, indices, subsets, materials, &skeleton);
  }
};

TEST(LoaderTest, VerticesReadWhateverTheLineBreaksAndIndentation) {
  StaticFile file;
  ASSERT_TRUE(file.Load(FixturePath("box.mdl")));
  // ASSERT ends the test here, so later lines never index vertices that were not read.
  ASSERT_EQ(file.vertices.size(), 4u);
  // Vertex 0 has its tangent on the texture coordinates' line, vertex 1 its first two labels
  // on the "Vertex1" line, vertex 3 no blank after "Position:".
  EXPECT_FLOAT_EQ(file.vertices[0].TexCoord.x, 0.25f);
  EXPECT_FLOAT_EQ(file.vertices[0].TexCoord.y, 0.5f);
  ExpectFloat3(file.vertices[0].Tangent, 1, 0, 0);
  ExpectFloat3(file.vertices[1].Position, 1, -2.5f, 30);
  ExpectFloat3(file.vertices[1].Tangent, 0, 1, 0);
  ExpectFloat3(file.vertices[3].Position, 0, 1, 0);
  ExpectFloat3(file.vertices[3].Normal, 0, 0, -1);
}

TEST(LoaderTest, IndicesKeepTheirLow16Bits) {
  StaticFile file;
  // 65536 is 0x10000, whose low 16 bits are 0, so that face reads as 0 2 3.
  ASSERT_TRUE(file.Load(FixturePath("box.mdl")));
  // The second face is written 65536 2 3.
  EXPECT_EQ(file.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST(LoaderTest, SubsetsTakeCIntegerFormsAndAreStoredByLabel) {
  StaticFile file;
  ASSERT_TRUE(file.Load(FixturePath("box.mdl")));
  // Subset labels are read as C integers: the leading 0 makes 010 octal, which is 8, and 0x10 is
  // hexadecimal, which is 16.
  ASSERT_EQ(file.subsets.size(), 2u);
  EXPECT_EQ(file.subsets[0].Index, 8);   // written 010
  EXPECT_EQ(file.subsets[1].Index, 16);  // written 0x10
  // Written FaceCount 1, FaceStartIndex 3, VertexCount 4, VertexStartIndex 2.
  const Subset& s = file.subsets[1];
  EXPECT_EQ(s.MaterialIndex, 1);
  EXPECT_EQ(s.VertexStartIndex, 2);
  EXPECT_EQ(s.VertexCount, 4);
  EXPECT_EQ(s.FaceStartIndex, 3);
  EXPECT_EQ(s.FaceCount, 1);
}

TEST(LoaderTest, MaterialsKeepTheirNamesAndColours) {
  StaticFile file;
  ASSERT_TRUE(file.Load(FixturePath("box.mdl")));
  ASSERT_EQ(file.materials.size(), 2u);
  const ModelMaterial& plain = file.materials[0];
  EXPECT_EQ(plain.DiffuseName, "none");
  EXPECT_EQ(plain.SpecularMapName, "none");
  EXPECT_EQ(plain.NormalMapName, "none");
  ExpectFloat4(plain.Colours.Ambient, 0.1f, 0.2f, 0.3f, 1);
  ExpectFloat4(plain.Colours.Diffuse, 0.4f, 0.5f, 0.6f, 1);
  ExpectFloat4(plain.Colours.Specular, 0.7f, 0.8f, 0.9f, 16);
  ExpectFloat4(plain.Colours.Reserved, 0, 0, 0, 1);  // never in the file
  EXPECT_EQ(file.materials[1].DiffuseName, "brick.png");
  EXPECT_EQ(file.materials[1].SpecularMapName, "brick_spec.png");
  EXPECT_EQ(file.materials[1].NormalMapName, "brick_norm.png");
}

TEST(LoaderTest, ZeroCountsGiveEmptyModels) {
  StaticFile still;
  // empty.mdl declares zero of everything; zero counts must count as success and leave the outputs
  // empty.
  ASSERT_TRUE(still.Load(FixturePath("empty.mdl")));
  EXPECT_TRUE(still.vertices.empty() && still.indices.empty() && still.subsets.empty() && still.materials.empty());

  SkinnedFile skinned;
  ASSERT_TRUE(skinned.Load(FixturePath("empty.smdl")));
  EXPECT_TRUE(skinned.vertices.empty() && skinned.indices.empty() && skinned.subsets.empty() &&
              skinned.materials.empty());
  // The skinned reader must also leave the skeleton with no bones, offsets, names or clips.
  EXPECT_EQ(skinned.skeleton.BoneCount(), 0u);
  EXPECT_TRUE(skinned.skeleton.BoneOffsets.empty() && skinned.skeleton.BoneNames.empty());
  EXPECT_TRUE(skinned.skeleton.Animations.empty());
}

TEST(LoaderTest, SkinnedVerticesCarryBoneIndicesAndWeights) {
  SkinnedFile file;
  ASSERT_TRUE(file.Load(FixturePath("rig.smdl")));
  ASSERT_EQ(file.vertices.size(), 3u);
  const SkinnedVertex& v = file.vertices[1];
  ExpectFloat3(v.Position, 1, 0, 0);
  // Each skinned vertex has five bone slots; the unused slots hold index 0 with weight 0.
  EXPECT_EQ(std::vector<int>(v.BoneIndices, v.BoneIndices + 5), (std::vector<int>{1, 0, 0, 0, 0}));
  // Exact comparison works here because 0.75 and 0.25 are exact binary fractions.
  EXPECT_EQ(std::vector<float>(v.BoneWeights, v.BoneWeights + 5), (std::vector<float>{0.75f, 0.25f, 0, 0, 0}));
  EXPECT_EQ(file.indices, (std::vector<uint16_t>{0, 1, 2}));
  ASSERT_EQ(file.materials.size(), 1u);
  EXPECT_EQ(file.materials[0].DiffuseName, "skin.tif");
}

TEST(LoaderTest, BonesKeepNamesParentsAndOffsetRowsInFileOrder) {
  SkinnedFile file;
  ASSERT_TRUE(file.Load(FixturePath("rig.smdl")));
  const SkeletonData& s = file.skeleton;
  EXPECT_EQ(s.BoneNames, (std::vector<std::string>{"Hips", "Spine"}));
  // -1 marks the root, and Spine's parent 0 is Hips, the bone before it.
  EXPECT_EQ(s.BoneParents, (std::vector<int>{-1, 0}));
  ASSERT_EQ(s.BoneOffsets.size(), 2u);
  // Written 1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1: row by row.
  const XMFLOAT4X4& m = s.BoneOffsets[1];
  // The last four written numbers land in row 3, so the translation 5 6 7 sits in the bottom row.
  EXPECT_EQ(std::vector<float>(m.m[3], m.m[3] + 4), (std::vector<float>{5, 6, 7, 1}));
  EXPECT_EQ(std::vector<float>(m.m[0], m.m[0] + 4), (std::vector<float>{1, 0, 0, 0}));
  // If the numbers had been stored column by column, m[0][3] would hold the thirteenth written
  // number, 5, instead of 0.
  EXPECT_EQ(m.m[0][3], 0.0f);
}

TEST(LoaderTest, ALaterClipOfTheSameNameReplacesTheEarlier) {
  SkinnedFile file;
  ASSERT_TRUE(file.Load(FixturePath("rig.smdl")));
  const auto& clips = file.skeleton.Animations;
  // Only two names remain; the map keeps one clip per name.
  ASSERT_EQ(clips.size(), 2u);
  // at() throws when the name is absent, which fails the test instead of reading past the map.
  const AnimationClip& walk = clips.at("Walk");
  EXPECT_FLOAT_EQ(walk.StartTime, 0.5f);
  EXPECT_FLOAT_EQ(walk.EndTime, 2.0f);
  ASSERT_EQ(walk.BoneAnimations.size(), 2u);
  // Bone animations follow bone order, so [1] belongs to Spine.
  const BoneAnimation& spine = walk.BoneAnimations[1];
  ASSERT_EQ(spine.PositionKeys.size(), 1u);
  ExpectFloat3(spine.PositionKeys[0].Position, 0, 0, 9);
  ASSERT_EQ(spine.ScaleKeys.size(), 2u);
  EXPECT_FLOAT_EQ(spine.ScaleKeys[1].TimeMarker, 2.0f);
  ExpectFloat3(spine.ScaleKeys[1].Scale, 4, 4, 4);
}

TEST(LoaderTest, QuaternionsAreStoredInTheFilesOrderUnnormalised) {
  SkinnedFile file;
  ASSERT_TRUE(file.Load(FixturePath("rig.smdl")));
  const AnimationClip& idle = file.skeleton.Animations.at("Idle");
  EXPECT_FLOAT_EQ(idle.EndTime, 3.0f);
  ASSERT_EQ(idle.BoneAnimations[1].RotationKeys.size(), 1u);
  // The written quaternion has length sqrt(0.01+0.04+0.09+0.81) = sqrt(0.95), about 0.975, so
  // matching these values shows the reader does not normalise it.
  ExpectFloat4(idle.BoneAnimations[1].RotationKeys[0].RotationQuaternion, 0.1f, 0.2f, 0.3f, 0.9f);
}

TEST(LoaderTest, AFileEndingAfterItsBonesHasNoClips) {
  TempFolder folder;
  SkinnedFile file;
  ASSERT_TRUE(file.Load(WriteVariant(folder, "rig.smdl", "still.smdl", 0, "", 48)));
  EXPECT_EQ(file.skeleton.BoneCount(), 2u);
  EXPECT_TRUE(file.skeleton.Animations.empty());
}

// Every report the recording handler receives, in order.
std::vector<std::string> gReports;
// Matches the assert handler's signature; it drops the check's file and line and keeps "expression
// | details".
void RecordReport(const char* expression, const char* details, const char*, int) {
  gReports.push_back(std::string(expression) + " | " + details);
}

TEST(LoaderTest, AReadThatStopsHandsBackNothing) {
  TempFolder folder;
  // With this handler in place, the failing check records a report and the read returns false, so
  // the process does not exit.
  AssertHandler previous = SetAssertHandler(RecordReport);
  SkinnedFile file;
  // The last clip's keys are out of order: everything before them read well.
  const std::string path = WriteVariant(folder, "rig.smdl", "late.smdl", 147, "Time Marker: -1");
  const bool read = file.Load(path);
  // Restored right after the read and before any ASSERT can return early, so the recorder never
  // stays installed for later tests.
  SetAssertHandler(previous);

  EXPECT_FALSE(read);
  ASSERT_EQ(gReports.size(), 1u);
  // %f formatting prints -1 as -1.000000, and the report names the replaced line.
  EXPECT_EQ(gReports[0], "!bFileReads | " + path + ", line 147: key time -1.000000 does not follow 0.000000");
  // Every output is emptied, even though the vertices, bones and earlier clips had already been
  // read.
  EXPECT_TRUE(file.vertices.empty() && file.indices.empty() && file.subsets.empty() && file.materials.empty());
  EXPECT_EQ(file.skeleton.BoneCount(), 0u);
  EXPECT_TRUE(file.skeleton.BoneOffsets.empty() && file.skeleton.Animations.empty());
}

}  // namespace
