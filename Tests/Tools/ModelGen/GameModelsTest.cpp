// The game's models as the build wrote them: current, loading with every texture, in the writing
// rules, covering the effects' technique table, and figures whose clips play sensibly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Core/Assert.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkinnedModel.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/StaticModel.h"
#include "ModelComparison.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "tools/ModelGen/GameModels.h"
#include "tools/ModelGen/ModelFileWriter.h"

namespace {

using namespace modelgen;
using namespace modelgen_test;
using namespace DirectX;
using gpu::GpuRef;

// Installed as the assert handler in SetUp, this turns a failed reader check into a non-fatal test
// failure naming the expression, its details and where it sits.
void FailOnReaderCheck(const char* expression, const char* details, const char* file, int line) {
  ADD_FAILURE() << "reader check " << expression << ": " << details << " (" << file << ":" << line << ")";
}

// Binary mode keeps the bytes exactly as on disk for the comparison with the writer's text; a file
// that cannot be opened gives empty text.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs in the game's working folder, where the models and their textures were generated.
class GameModelsTest : public ::testing::Test {
 protected:
  // HP_SOURCE_DIR must be set; the paths PathOf builds start with "Assets/Models/" and are
  // relative to its Game folder, so the working folder moves there first.
  void SetUp() override {
    const char* source = std::getenv("HP_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(source) / "Game");
    // The previous handler is kept so TearDown can put it back.
    previousHandler_ = SetAssertHandler(&FailOnReaderCheck);
  }
  void TearDown() override {
    // Undoes SetUp in reverse order; the error_code form means a failed return to the old folder
    // does not throw from TearDown.
    SetAssertHandler(previousHandler_);
    std::error_code ignored;
    std::filesystem::current_path(previousFolder_, ignored);
  }

  static std::string PathOf(const GameModel& model) { return "Assets/Models/" + GameModelPath(model); }

  // Builds the skinned model from its file, with nothing printed.
  std::unique_ptr<SkinnedModel> LoadSkinned(const char* name) {
    // An unknown name records a failure and gives null, which callers then assert against.
    const GameModel* model = FindGameModel(name);
    EXPECT_NE(model, nullptr) << name;
    if (model == nullptr) return nullptr;
    // Stdout is captured around the construction, so any output from the loader fails the test.
    testing::internal::CaptureStdout();
    auto built = std::make_unique<SkinnedModel>(device_.Get(), textures_, PathOf(*model).c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    return built;
  }

  std::filesystem::path previousFolder_;
  AssertHandler previousHandler_ = nullptr;
  // Each test gets a fresh recording device and texture cache, shared by every model it loads.
  GpuRef<gpu::RecordingDevice> device_ = GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  TextureCache textures_;
};

class EveryGameModelTest : public GameModelsTest, public ::testing::WithParamInterface<const char*> {};

// A map named in the file gives a view; "none" gives none.
void ExpectMapsLoaded(const std::vector<ModelMaterial>& materials, const std::vector<gpu::ShaderResourceView*>& diffuse,
                      const std::vector<gpu::ShaderResourceView*>& specular,
                      const std::vector<gpu::ShaderResourceView*>& normal) {
  // Materials and map views are matched by index; a map counts as named unless its name is exactly
  // "none", and its view must be non-null exactly when named.
  ASSERT_EQ(diffuse.size(), materials.size());
  for (size_t m = 0; m < materials.size(); ++m) {
    EXPECT_EQ(diffuse[m] != nullptr, materials[m].DiffuseName != "none") << materials[m].DiffuseName;
    EXPECT_EQ(specular[m] != nullptr, materials[m].SpecularMapName != "none") << materials[m].SpecularMapName;
    EXPECT_EQ(normal[m] != nullptr, materials[m].NormalMapName != "none") << materials[m].NormalMapName;
  }
}

// A model with makeStatic set is built as static, otherwise through makeSkinned; either way the
// file on disk must equal, byte for byte, what the writer makes now, and loading it must give back
// the written data.
TEST_P(EveryGameModelTest, TheBuiltFileIsCurrentAndLoadsWhatWasWrittenWithEveryTexture) {
  const GameModel* model = FindGameModel(GetParam());
  ASSERT_NE(model, nullptr);
  const std::string path = PathOf(*model);
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  // Capture starts before either branch and is read after the load, so output from loading fails
  // the test.
  testing::internal::CaptureStdout();
  if (model->makeStatic) {
    const StaticModelData written = model->makeStatic();
    EXPECT_EQ(ReadText(path), StaticModelText(written)) << path << " is not what the writer makes now";
    StaticModel loaded(device_.Get(), textures_, path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ExpectSameVertices(written.vertices, loaded.Vertices);
    ExpectSameIndices(written.indices, loaded.Indices);
    ExpectSameSubsets(written.subsets, loaded.Subsets);
    EXPECT_EQ(loaded.MaterialCount, written.materials.size());
    ExpectMapsLoaded(written.materials, loaded.DiffuseMaps, loaded.SpecularMaps, loaded.NormalMaps);
    // The static branch also checks that a GPU vertex buffer was made; the skinned one checks the
    // skeleton instead.
    EXPECT_NE(loaded.ModelMesh->pVertexBuffer_, nullptr);
  } else {
    const SkinnedModelData written = model->makeSkinned();
    EXPECT_EQ(ReadText(path), SkinnedModelText(written)) << path << " is not what the writer makes now";
    SkinnedModel loaded(device_.Get(), textures_, path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ExpectSameVertices(written.vertices, loaded.Vertices);
    ExpectSameIndices(written.indices, loaded.Indices);
    ExpectSameSubsets(written.subsets, loaded.Subsets);
    EXPECT_EQ(loaded.MaterialCount, written.materials.size());
    ExpectMapsLoaded(written.materials, loaded.DiffuseMaps, loaded.SpecularMaps, loaded.NormalMaps);
    ExpectSameSkeleton(written.skeleton, *loaded.Skeleton);
  }
}

// The labels whose values are integers, and those whose value is one name.
const std::set<std::string>& IntegerLabels() {
  // Each label set is built once, on its first call, and shared afterwards.
  static const std::set<std::string> labels = {"Vertices",
                                               "Faces",
                                               "Subsets",
                                               "Materials",
                                               "Bones",
                                               "Animation Clips",
                                               "Bone Animations",
                                               "Index",
                                               "MaterialIndex",
                                               "FaceCount",
                                               "FaceStartIndex",
                                               "VertexCount",
                                               "VertexStartIndex",
                                               "Indices",
                                               "Bone Indices",
                                               "Parent Bone Index",
                                               "Position Keyframes",
                                               "Rotation Keyframes",
                                               "Scale Keyframes"};
  return labels;
}
const std::set<std::string>& NameLabels() {
  static const std::set<std::string> labels = {"DiffuseName", "SpecularMapName", "NormalMapName", "Bone", "Name"};
  return labels;
}
const std::set<std::string>& FloatLabels() {
  static const std::set<std::string> labels = {"Position",
                                               "Normal",
                                               "Texture Coordinates",
                                               "Tangent",
                                               "Bone Weights",
                                               "Ambient",
                                               "Diffuse",
                                               "Specular",
                                               "Bone Offset Matrix",
                                               "Start Time",
                                               "End Time",
                                               "Time Marker",
                                               "Rotation Quaternion",
                                               "Scale"};
  return labels;
}

// Splits on any whitespace: "1 2 3" gives three tokens and an empty string gives none.
std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// Each line is either a bare section header such as "Vertex12" or a "label: values" pair; every
// label must belong to exactly one of the three sets.
TEST_P(EveryGameModelTest, TheTextKeepsTheWritingRules) {
  const GameModel* model = FindGameModel(GetParam());
  ASSERT_NE(model, nullptr);
  std::ifstream file(PathOf(*model));
  ASSERT_TRUE(file.is_open());
  // Decimal without leading zeros: "%i" would read "010" as 8.
  const std::regex integer("-?(0|[1-9][0-9]*)");
  // A header is a section word plus a decimal index without leading zeros: "Subset0" and
  // "Keyframe17" match, "Vertex01" and "Vertex" do not.
  const std::regex numbered("(Vertex|Face|Subset|Material|AnimationClip|BoneAnimation|Keyframe)(0|[1-9][0-9]*)");
  int lineNumber = 0, faces = 0, facesInSubsets = 0, indexEnd = 0;
  for (std::string line; std::getline(file, line);) {
    ++lineNumber;
    const std::string where = PathOf(*model) + ":" + std::to_string(lineNumber) + ": " + line;
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) {
      EXPECT_TRUE(std::regex_match(line, numbered)) << where;
      continue;
    }
    const std::string label = line.substr(0, colon);
    const std::vector<std::string> values = Tokens(line.substr(colon + 2));
    // An empty value list stops the test, since later steps read values[0].
    ASSERT_FALSE(values.empty()) << where;
    if (IntegerLabels().count(label)) {
      for (const std::string& v : values) EXPECT_TRUE(std::regex_match(v, integer)) << where;
    } else if (NameLabels().count(label)) {
      EXPECT_EQ(values.size(), 1u) << where;
      // A name is one token, so it holds no spaces, and at most 255 characters.
      EXPECT_LE(values[0].size(), 255u) << where;
    } else if (FloatLabels().count(label)) {
      for (const std::string& v : values) {
        char* end = nullptr;
        // strtof must consume the whole token and give a finite number: "1.5" and "-2e3" pass,
        // while "1.5f" and "inf" fail.
        const float f = std::strtof(v.c_str(), &end);
        EXPECT_TRUE(*end == '\0' && std::isfinite(f)) << where;
      }
    } else {
      ADD_FAILURE() << "unknown label: " << where;
    }
    // FaceStartIndex is a position in the index buffer: each subset starts where the last ended.
    if (label == "Faces") faces = std::stoi(values[0]);
    if (label == "FaceCount") facesInSubsets += std::stoi(values[0]);
    if (label == "FaceStartIndex") {
      EXPECT_EQ(std::stoi(values[0]), indexEnd) << where;
      indexEnd = 3 * facesInSubsets;
      EXPECT_LE(indexEnd, 3 * faces) << where;
    }
  }
  EXPECT_GT(lineNumber, 0);
  // Counts that sum to the total, with starts that chain, mean each face is drawn by exactly one
  // subset.
  EXPECT_EQ(facesInSubsets, faces) << "the subsets draw every face once";
}

// Every face winds so that its cross product points along its vertices' normals (the front
// side under the default rasterizer state), normals are unit length and tangents lie across them:
// a placement that mirrored a shape or bent its normals the wrong way would show here.
TEST_P(EveryGameModelTest, FacesWindOutwardAlongUnitNormals) {
  // Skinned vertices are reduced to position, normal, texture coordinate and tangent, so one loop
  // checks both kinds of model.
  const GameModel* model = FindGameModel(GetParam());
  ASSERT_NE(model, nullptr);
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;
  if (model->makeStatic) {
    const StaticModelData data = model->makeStatic();
    vertices = data.vertices;
    indices = data.indices;
  } else {
    const SkinnedModelData data = model->makeSkinned();
    for (const SkinnedVertex& v : data.vertices)
      vertices.push_back(ModelVertex{v.Position, v.Normal, v.TexCoord, v.Tangent});
    indices = data.indices;
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const XMVECTOR n = XMLoadFloat3(&vertices[i].Normal);
    // A normal must be within 1e-4 of unit length and within 1e-3 of perpendicular to its tangent.
    ASSERT_NEAR(XMVectorGetX(XMVector3Length(n)), 1.0f, 1e-4f) << "vertex " << i;
    ASSERT_NEAR(XMVectorGetX(XMVector3Dot(n, XMLoadFloat3(&vertices[i].Tangent))), 0.0f, 1e-3f) << "vertex " << i;
  }
  size_t faces = 0;
  // The loop steps one triangle at a time; a trailing group of fewer than three indices is not
  // read.
  for (size_t f = 0; f + 2 < indices.size(); f += 3) {
    const XMVECTOR p0 = XMLoadFloat3(&vertices[indices[f]].Position);
    // With p0 = (0,0,0), p1 = (1,0,0), p2 = (0,1,0) the cross product is (0,0,1), and normals all
    // (0,0,1) give a dot of 3, which passes; swapping p1 and p2 gives -3, which fails.
    const XMVECTOR cross = XMVector3Cross(XMLoadFloat3(&vertices[indices[f + 1]].Position) - p0,
                                          XMLoadFloat3(&vertices[indices[f + 2]].Position) - p0);
    if (XMVectorGetX(XMVector3Length(cross)) < 1e-7f) continue;  // a cone's apex has no area
    // Summing the three normals compares the face with its normals' average direction, so one
    // slightly bent normal does not fail a face.
    const XMVECTOR normals = XMLoadFloat3(&vertices[indices[f]].Normal) +
                             XMLoadFloat3(&vertices[indices[f + 1]].Normal) +
                             XMLoadFloat3(&vertices[indices[f + 2]].Normal);
    ASSERT_GT(XMVectorGetX(XMVector3Dot(cross, normals)), 0.0f) << "face " << f / 3;
    ++faces;
  }
  // At least one face with area must have been checked.
  EXPECT_GT(faces, 0u);
}

// The list is built when the suite is instantiated, one test per entry of GameModels().
std::vector<const char*> GameModelNames() {
  std::vector<const char*> names;
  for (const GameModel& model : GameModels()) names.push_back(model.name);
  return names;
}

// Each test is named after its model, so model names must be valid googletest names.
INSTANTIATE_TEST_SUITE_P(Models, EveryGameModelTest, ::testing::ValuesIn(GameModelNames()),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// The game's names for its models: the scripts' player figure, the potato, missiles, power-ups.
TEST_F(GameModelsTest, EveryModelTheGameNamesWasWritten) {
  // These paths are relative to the Game folder SetUp enters; only their existence is checked.
  for (const char* path :
       {"Assets/Models/Skinned/Tamsel.smdl", "Assets/Models/Static/Potato.mdl", "Assets/Models/Static/Missile.mdl",
        "Assets/Models/Static/PowerUp.mdl", "Assets/Models/Static/Crate.mdl"})
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

// The technique the effects pick for a material by which of its maps loaded.
std::string TechniqueOf(gpu::ShaderResourceView* diffuse, gpu::ShaderResourceView* specular,
                        gpu::ShaderResourceView* normal) {
  // Order decides: without a diffuse view the other maps are ignored, and both maps together are
  // checked before either alone.
  if (diffuse == nullptr) return "D3D10_NoTextures";
  if (specular && normal) return "D3D10_Tex_Spec_Norm";
  if (specular) return "D3D10_Tex_Spec";
  if (normal) return "D3D10_Tex_Norm";
  return "D3D10_Tex";
}

TEST_F(GameModelsTest, TheBeaconDrawsWithEveryTechniqueAndAGlowMap) {
  const std::string path = PathOf(*FindGameModel("Beacon"));
  StaticModel beacon(device_.Get(), textures_, path.c_str());
  std::set<std::string> techniques;
  for (const Subset& subset : beacon.Subsets) {
    // A subset's MaterialIndex picks the entry in each map list.
    const size_t m = static_cast<size_t>(subset.MaterialIndex);
    techniques.insert(TechniqueOf(beacon.DiffuseMaps[m], beacon.SpecularMaps[m], beacon.NormalMaps[m]));
  }
  // Comparing whole sets requires all five techniques and no others among the subsets.
  EXPECT_EQ(techniques, (std::set<std::string>{"D3D10_NoTextures", "D3D10_Tex_Spec_Norm", "D3D10_Tex_Spec",
                                               "D3D10_Tex_Norm", "D3D10_Tex"}));
  // The glow map is found as a name ending in ".tif" at the end of a line in the file text.
  EXPECT_NE(ReadText(path).find(".tif\n"), std::string::npos) << "one diffuse map is a glow map";
}

// Model-space positions of every vertex under the bone matrices (five weighted bones each).
std::vector<XMFLOAT3> Skin(const std::vector<SkinnedVertex>& vertices, const std::vector<XMFLOAT4X4>& bones) {
  // Each position is the weighted sum of its transforms under up to five bones; zero-weight slots
  // are skipped, so their bone indices are never read. With weights 0.75 and 0.25 moving the
  // vertex to (0,1,0) and (0,2,0), the result is (0,1.25,0).
  std::vector<XMFLOAT3> out;
  for (const SkinnedVertex& v : vertices) {
    XMVECTOR p = XMVectorZero();
    for (int i = 0; i < 5; ++i) {
      if (v.BoneWeights[i] == 0.0f) continue;
      const XMMATRIX bone = XMLoadFloat4x4(&bones[static_cast<size_t>(v.BoneIndices[i])]);
      p += XMVector3TransformCoord(XMLoadFloat3(&v.Position), bone) * v.BoneWeights[i];
    }
    XMFLOAT3 stored;
    XMStoreFloat3(&stored, p);
    out.push_back(stored);
  }
  return out;
}

struct Box3 {
  // Both corners start out of range, so the first Add sets both, and a box that took no points
  // keeps low above high.
  XMFLOAT3 low{1e9f, 1e9f, 1e9f};
  XMFLOAT3 high{-1e9f, -1e9f, -1e9f};
  void Add(const XMFLOAT3& p) {
    low = XMFLOAT3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = XMFLOAT3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
};

// The largest absolute difference between matching elements over every matrix; 0 when `a` is
// empty.
float LargestDifference(const std::vector<XMFLOAT4X4>& a, const std::vector<XMFLOAT4X4>& b) {
  float largest = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) largest = std::max(largest, std::fabs(a[i].m[r][c] - b[i].m[r][c]));
  return largest;
}

// The figure's bounds at rest, and posed at `share` (0 to 1) of a clip's length (false when its
// skeleton cannot pose it).
Box3 RestBounds(const SkinnedModel& figure) {
  Box3 rest;
  // Rest bounds use the stored positions with no bone applied.
  for (const SkinnedVertex& v : figure.Vertices) rest.Add(v.Position);
  return rest;
}
bool PosedBounds(const SkinnedModel& figure, const std::string& clip, float share, Box3& posed) {
  std::vector<XMFLOAT4X4> bones;
  // The pose time is the clip's end times `share`: 0.5 of a 2-second clip poses at 1 s. `posed` is
  // reset only after posing succeeds.
  if (!figure.Skeleton->GetFinalTransforms(clip, figure.Skeleton->GetClipEndTime(clip) * share, bones)) return false;
  posed = Box3{};
  for (const XMFLOAT3& p : Skin(figure.Vertices, bones)) posed.Add(p);
  return true;
}

// `bones` is the bone count the figure must have; `clips` are the clips each figure test plays.
struct FigureCase {
  const char* name;
  size_t bones;
  std::vector<std::string> clips;
};

// Lets googletest print the parameter as the figure's name.
void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }

class FigureTest : public GameModelsTest, public ::testing::WithParamInterface<FigureCase> {};

// Weights are whole, the clips exist, loop without a jump, and "Run" moves between two times.
TEST_P(FigureTest, ClipsLoopSeamlesslyAndRunMoves) {
  std::unique_ptr<SkinnedModel> figure = LoadSkinned(GetParam().name);
  ASSERT_NE(figure, nullptr);
  const SkeletonData& skeleton = *figure->Skeleton;
  EXPECT_EQ(skeleton.BoneCount(), GetParam().bones);
  EXPECT_LE(skeleton.BoneCount(), 96u) << "the skinning effect holds 96 bone matrices";
  EXPECT_TRUE(figure->HasTifDiffuseMap);
  for (const SkinnedVertex& v : figure->Vertices) {
    float sum = 0;
    // All five weight slots of each vertex must sum to 1 within 1e-5.
    for (float w : v.BoneWeights) sum += w;
    ASSERT_NEAR(sum, 1.0f, 1e-5f);
  }
  for (const std::string& clip : GetParam().clips) {
    ASSERT_EQ(skeleton.Animations.count(clip), 1u) << clip;
    const float end = skeleton.GetClipEndTime(clip);
    EXPECT_GT(end, 0.0f) << clip;
    std::vector<XMFLOAT4X4> first, last;
    ASSERT_TRUE(skeleton.GetFinalTransforms(clip, 0.0f, first));
    ASSERT_TRUE(skeleton.GetFinalTransforms(clip, end, last));
    // A pose at the clip's end matching its start to within 1e-4 per element means wrapping the
    // time back to 0 shows no jump.
    EXPECT_LT(LargestDifference(first, last), 1e-4f) << clip << " jumps when it loops";
  }
  std::vector<XMFLOAT4X4> start, stride;
  ASSERT_TRUE(skeleton.GetFinalTransforms("Run", 0.0f, start));
  ASSERT_TRUE(skeleton.GetFinalTransforms("Run", skeleton.GetClipEndTime("Run") * 0.25f, stride));
  // A quarter of the way through, some bone matrix element must differ from the start by more than
  // 0.1.
  EXPECT_GT(LargestDifference(start, stride), 0.1f) << "\"Run\" stands still";
}

// Through every clip the posed figure stays about as tall as at rest and near where it stood:
// offsets that did not undo the rest pose would throw the parts away from their bones.
TEST_P(FigureTest, PosedFiguresKeepTheirShape) {
  std::unique_ptr<SkinnedModel> figure = LoadSkinned(GetParam().name);
  ASSERT_NE(figure, nullptr);
  const Box3 rest = RestBounds(*figure);
  const float height = rest.high.y - rest.low.y;
  for (const std::string& clip : GetParam().clips) {
    // Seventeen samples, from 0/16 to 16/16, include both ends of each clip.
    for (int step = 0; step <= 16; ++step) {
      Box3 posed;
      ASSERT_TRUE(PosedBounds(*figure, clip, static_cast<float>(step) / 16.0f, posed));
      const std::string when = clip + " at step " + std::to_string(step);
      // With a rest height of 2.0 the posed height must lie between 1.4 and 2.7; sideways the box
      // may reach 0.6 beyond the rest box, and its bottom at most 0.3 below the rest bottom.
      EXPECT_GT(posed.high.y - posed.low.y, 0.7f * height) << when;
      EXPECT_LT(posed.high.y - posed.low.y, 1.35f * height) << when;
      EXPECT_GT(posed.low.x, rest.low.x - 0.6f) << when;
      EXPECT_LT(posed.high.x, rest.high.x + 0.6f) << when;
      EXPECT_GT(posed.low.z, rest.low.z - 0.6f) << when;
      EXPECT_LT(posed.high.z, rest.high.z + 0.6f) << when;
      EXPECT_GT(posed.low.y, rest.low.y - 0.3f) << when;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FigureTest,
    ::testing::Values(FigureCase{"Tamsel", 7, {"Idle", "Run", "Celebrate", "CarryIdle", "CarryRun"}},
                      FigureCase{"Wiggler", 4, {"Idle", "Run"}}),
    [](const ::testing::TestParamInfo<FigureCase>& param) { return std::string(param.param.name); });

// The player who has the potato holds it up over its head: through "CarryIdle" and "CarryRun" the
// hands stand well over the head, through "Idle" and "Run" nothing does.
TEST_F(GameModelsTest, TamselHoldsItsHandsOverItsHeadOnlyInTheCarryClips) {
  std::unique_ptr<SkinnedModel> figure = LoadSkinned("Tamsel");
  ASSERT_NE(figure, nullptr);
  const Box3 rest = RestBounds(*figure);
  // Nine samples per clip: in a carry clip the top must rise more than 0.25 over the rest top at
  // each sample, in the others stay under 0.1 above it.
  for (const auto& [clip, up] : {std::pair{"Idle", false}, {"Run", false}, {"CarryIdle", true}, {"CarryRun", true}}) {
    for (int step = 0; step <= 8; ++step) {
      Box3 posed;
      ASSERT_TRUE(PosedBounds(*figure, clip, static_cast<float>(step) / 8.0f, posed));
      if (up)
        EXPECT_GT(posed.high.y, rest.high.y + 0.25f) << clip << " at step " << step;
      else
        EXPECT_LT(posed.high.y, rest.high.y + 0.1f) << clip << " at step " << step;
    }
  }
}

// The Wiggler bends: the vertices around its joints follow two bones.
TEST_F(GameModelsTest, TheWigglersBodyIsSharedBetweenBonesAtItsJoints) {
  std::unique_ptr<SkinnedModel> wiggler = LoadSkinned("Wiggler");
  ASSERT_NE(wiggler, nullptr);
  std::set<std::pair<int, int>> sharedPairs;
  for (const SkinnedVertex& v : wiggler->Vertices)
    if (v.BoneWeights[0] > 0.0f && v.BoneWeights[1] > 0.0f) sharedPairs.insert({v.BoneIndices[0], v.BoneIndices[1]});
  // Exactly the neighbouring pairs along a chain of four bones, the Wiggler's bone count above,
  // and no others.
  EXPECT_EQ(sharedPairs, (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

}  // namespace
