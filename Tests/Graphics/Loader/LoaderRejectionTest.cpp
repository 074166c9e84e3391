// Model files that the reader refuses: each stops the read with the engine check, naming the
// file, the line and the fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"
#include "ModelFixtures.h"

namespace {

using model_test::WriteVariant;

// One fixture with one line replaced, and where and how the reader must stop.
struct Rejection {
  // Test name, shown by operator<< and by the suite's name generator, so it must be a valid gtest
  // test name.
  const char* name;
  // Fixture file name; its ending picks both the reader in Load and the extension of the written
  // copy.
  const char* fixture;
  // 1-based fixture line that WriteVariant replaces with `replacement`.
  int line;
  std::string replacement;
  int reportedLine;
  // Exact fault text; it is regex-escaped before matching, so its quotes, dots and minus signs
  // match literally.
  const char* fault;
};

std::ostream& operator<<(std::ostream& out, const Rejection& r) { return out << r.name; }

// Puts a backslash before each regex metacharacter so the path and fault text match literally;
// "bad.mdl" becomes "bad\.mdl".
std::string EscapeRegex(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

// Reads `path` with the reader its extension names.
void Load(const std::string& path) {
  // The outputs are thrown away because each of these reads is expected to end the process before
  // it returns.
  std::vector<uint16_t> indices;
  std::vector<Subset> subsets;
  std::vector<ModelMaterial> materials;
  // Files ending in .smdl go to the skinned reader with a skeleton to fill; every other file goes
  // to the static reader.
  if (path.ends_with(".smdl")) {
    std::vector<SkinnedVertex> vertices;
    SkeletonData skeleton;
    Loader::LoadSkinnedModel(path, vertices, indices, subsets, materials, &skeleton);
  } else {
    std::vector<ModelVertex> vertices;
    Loader::LoadStaticModel(path, vertices, indices, subsets, materials);
  }
}

class LoaderRejectionTest : public ::testing::TestWithParam<Rejection> {};

TEST_P(LoaderRejectionTest, StopsAtTheFaultyLineAndNamesIt) {
  const Rejection& r = GetParam();
  TempFolder folder;
  // The copy keeps the fixture's extension so that Load hands it to the same reader the fixture
  // was written for.
  const std::string extension = std::string(r.fixture).ends_with(".smdl") ? ".smdl" : ".mdl";
  const std::string path = WriteVariant(folder, r.fixture, std::string("bad") + extension, r.line, r.replacement);
  // Built from the copy's real path, so a match also shows that the report names the file that was
  // read.
  const std::string expected =
      "DETAILS: " + EscapeRegex(path + ", line " + std::to_string(r.reportedLine) + ": " + r.fault);
  // Death test: the check must end the child with exit code 1, and the output must show the failed
  // expression and then, after any number of lines, the DETAILS text.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the check prints to stdout; the matcher reads stderr
        Load(path);
      },
      ::testing::ExitedWithCode(1), "The expression !bFileReads failed\\.(.|\n)*" + expected);
}

// One character more than the 255 a name may hold.
const std::string kLongName(256, 'w');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    StaticFile, LoaderRejectionTest,
    ::testing::Values(
        Rejection{"UnknownLabel", "box.mdl", 4, "  Normals: 0 0 1", 4, "expected \"Normal:\""},
        Rejection{"NotANumber", "box.mdl", 3, "  Position: 0 0 zero", 3, "expected a number"},
        Rejection{"EightIsNotOctal", "box.mdl", 26, "  Index: 08", 26, "expected \"MaterialIndex:\""},
        Rejection{"IntegerWiderThan32Bits", "box.mdl", 26, "  Index: 0x100000000", 26,
                  "expected an integer that fits 32 bits"},
        Rejection{"NegativeCount", "box.mdl", 1, "Vertices: -1", 1, "a negative count -1"},
        Rejection{"CountBeyondTheFile", "box.mdl", 19, "Faces: 1000000", 19,
                  "a count of 1000000 that the rest of the file cannot hold"},
        Rejection{"VertexIndexPastTheVerticesAfterTheCut", "box.mdl", 23, "  Indices: 65540 2 3", 23,
                  "vertex index 4 of 4 vertices"},
        Rejection{"NegativeVertexIndex", "box.mdl", 21, "  Indices: 0 -1 2", 21, "vertex index 65535 of 4 vertices"},
        Rejection{"MaterialIndexPastTheMaterials", "box.mdl", 34, "  MaterialIndex: 2", 34,
                  "material index 2 of 2 materials"},
        Rejection{"NegativeMaterialIndex", "box.mdl", 27, "  MaterialIndex: -1", 27,
                  "material index -1 of 2 materials"},
        Rejection{"FacesPastTheIndices", "box.mdl", 36, "  FaceStartIndex: 4", 35,
                  "1 faces from index 4 lie outside the 6 indices"},
        Rejection{"NegativeFaceCount", "box.mdl", 28, "  FaceCount: -1", 28,
                  "-1 faces from index 0 lie outside the 6 indices"},
        Rejection{"MapNameOver255Characters", "box.mdl", 48, "  DiffuseName: " + kLongName, 48,
                  "expected a name of at most 255 characters"},
        Rejection{"FileCutShort", "box.mdl", 53, "  Specular: 0 0", 53, "expected a number"}),
    [](const ::testing::TestParamInfo<Rejection>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    SkinnedFile, LoaderRejectionTest,
    ::testing::Values(
        Rejection{"BoneIndexPastTheBones", "rig.smdl", 14, "Bone Indices: 2 0 0 0 0", 14, "bone index 2 of 2 bones"},
        Rejection{"NegativeBoneIndex", "rig.smdl", 7, "Bone Indices: 0 0 -1 0 0", 7, "a negative bone index -1"},
        Rejection{"ParentAfterItsChild", "rig.smdl", 44, "Parent Bone Index: 1", 44,
                  "parent 1 of bone 0 is not -1 or an earlier bone"},
        Rejection{"ParentIsItself", "rig.smdl", 47, "Parent Bone Index: 1", 47,
                  "parent 1 of bone 1 is not -1 or an earlier bone"},
        Rejection{"ParentBelowMinusOne", "rig.smdl", 47, "Parent Bone Index: -2", 47,
                  "parent -2 of bone 1 is not -1 or an earlier bone"},
        Rejection{"OffsetMatrixShort", "rig.smdl", 48, "Bone Offset Matrix: 1 0 0 0 0 1 0 0 0 0 1 0 5 6 7", 49,
                  "expected a number"},
        Rejection{"BoneNameOver255Characters", "rig.smdl", 46, "Bone: " + kLongName, 46,
                  "expected a name of at most 255 characters"},
        Rejection{"ClipSectionMisspelt", "rig.smdl", 49, "Animation Clip: 3", 49, "expected \"Animation Clips:\""},
        Rejection{"ClipNameOver255Characters", "rig.smdl", 51, "Name: " + kLongName, 51,
                  "expected a name of at most 255 characters"},
        Rejection{"FewerBoneAnimationsThanBones", "rig.smdl", 54, "Bone Animations: 1", 54,
                  "1 bone animations for 2 bones"},
        Rejection{"MoreBoneAnimationsThanBones", "rig.smdl", 54, "Bone Animations: 3", 54,
                  "3 bone animations for 2 bones"},
        Rejection{"KeysOutOfOrder", "rig.smdl", 74, "Time Marker: 0", 74,
                  "key time 0.000000 does not follow 0.000000"}),
    [](const ::testing::TestParamInfo<Rejection>& caseInfo) { return std::string(caseInfo.param.name); });

// A path with no file behind it stops at the open check before any line is read, so the expected
// message has no line number.
TEST(LoaderOpenTest, AMissingFileFailsTheOpenCheck) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Load("Assets/Models/Static/nowhere.mdl");
      },
      ::testing::ExitedWithCode(1), "The expression !pFile failed\\.(.|\n)*DETAILS: File failed to open");
}

}  // namespace
