// Building static and skinned models on the recording device: buffers, material tables and
// views from the texture cache, the glow-map rule, and the skeleton handed over.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Graphics/Loader/ModelFixtures.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkinnedModel.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/StaticModel.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Support/WorkingFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using gpu::GpuRef;
using model_test::FixturePath;
using model_test::WriteVariant;

class ModelBuildTest : public ::testing::Test {
 protected:
  // Runs before each test body, so every model built in a test can look up
  // Assets/Textures/brick.png.
  void SetUp() override {
    // One real texture, so that a named map gives a view and "none" visibly does not.
    std::filesystem::create_directories("Assets/Textures");
    const unsigned char texel[4] = {200, 100, 50, 255};
    // stbi_write_png returns 0 on failure, and the ASSERT then stops the test before any model is
    // built; the last argument 4 is the row stride, one RGBA pixel of 4 bytes.
    ASSERT_NE(stbi_write_png("Assets/Textures/brick.png", 1, 1, 4, texel, 4), 0);
  }

  // Compares the recorded vertex buffer byte for byte with the model's CPU-side vertex array and
  // checks that the mesh's stride is the vertex size.
  template <class Vertex>
  void ExpectVertexBufferHolds(const Mesh& mesh, const std::vector<Vertex>& vertices) {
    ASSERT_NE(mesh.pVertexBuffer_, nullptr);
    const std::vector<uint8_t>* bytes = device_->BufferBytes(mesh.pVertexBuffer_);
    ASSERT_NE(bytes, nullptr);
    // The sizes must match before memcmp, so that it reads exactly the bytes of both arrays; for
    // box.mdl that is 4 × sizeof(Vertex).
    ASSERT_EQ(bytes->size(), vertices.size() * sizeof(Vertex));
    EXPECT_EQ(std::memcmp(bytes->data(), vertices.data(), bytes->size()), 0);
    EXPECT_EQ(mesh.uVertexStride_, sizeof(Vertex));
  }

  // Declared first, so it is constructed before device_ and textures_ and destroyed after them.
  WorkingFolder folder_;
  GpuRef<gpu::RecordingDevice> device_ = GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  TextureCache textures_;
};

TEST_F(ModelBuildTest, AStaticModelGetsItsBuffersAndTables) {
  StaticModel model(device_.Get(), textures_, FixturePath("box.mdl").c_str());
  ASSERT_EQ(model.Vertices.size(), 4u);
  ExpectVertexBufferHolds(*model.ModelMesh, model.Vertices);
  EXPECT_EQ(model.ModelMesh->IndexCount(), 6u);
  ASSERT_EQ(model.ModelMesh->Subsets().size(), 2u);
  // box.mdl splits its 6 indices into two subsets, and the second starts at 3.
  EXPECT_EQ(model.ModelMesh->Subsets()[1].FaceStartIndex, 3);
  EXPECT_EQ(model.ModelMesh->InstanceCapacity(), 500u);
  // 64 bytes is 16 four-byte floats per instance, with room for 500 instances, while no instance
  // world is filled in yet.
  EXPECT_EQ(model.ModelMesh->uInstanceStride_, 64u);
  EXPECT_TRUE(model.InstanceWorlds.empty());

  EXPECT_EQ(model.MaterialCount, 2u);
  ASSERT_EQ(model.Materials.size(), 2u);
  EXPECT_FLOAT_EQ(model.Materials[0].Specular.w, 16.0f);
  EXPECT_FLOAT_EQ(model.Materials[1].Diffuse.x, 1.0f);
}

TEST_F(ModelBuildTest, ThreeNoneMapsGiveThreeNullViewsAndNamedMapsAreLookedUp) {
  StaticModel model(device_.Get(), textures_, FixturePath("box.mdl").c_str());
  ASSERT_EQ(model.DiffuseMaps.size(), 2u);
  ASSERT_EQ(model.SpecularMaps.size(), 2u);
  ASSERT_EQ(model.NormalMaps.size(), 2u);
  EXPECT_EQ(model.DiffuseMaps[0], nullptr);
  EXPECT_EQ(model.SpecularMaps[0], nullptr);
  EXPECT_EQ(model.NormalMaps[0], nullptr);
  // A map named "none" never reaches the cache, but a named file that is missing is cached and
  // still gives a null view.
  EXPECT_FALSE(textures_.Contains("none"));
  // The second material names brick.png, which exists, and two files that do not.
  EXPECT_NE(model.DiffuseMaps[1], nullptr);
  // Asking the cache again returns the very view the model holds, so one name maps to one view.
  EXPECT_EQ(model.DiffuseMaps[1], textures_.Get(device_.Get(), "brick.png"));
  EXPECT_EQ(model.SpecularMaps[1], nullptr);
  EXPECT_TRUE(textures_.Contains("brick_spec.png"));
  EXPECT_EQ(model.NormalMaps[1], nullptr);
  EXPECT_TRUE(textures_.Contains("brick_norm.png"));
}

TEST_F(ModelBuildTest, AnEmptyFileBuildsAModelWithoutBuffers) {
  StaticModel still(device_.Get(), textures_, FixturePath("empty.mdl").c_str());
  EXPECT_EQ(still.MaterialCount, 0u);
  // An empty file still gives a mesh object, which is dereferenced here, but no vertex or index
  // buffer.
  EXPECT_EQ(still.ModelMesh->pVertexBuffer_, nullptr);
  EXPECT_EQ(still.ModelMesh->pIndexBuffer_, nullptr);
  EXPECT_TRUE(still.Materials.empty() && still.DiffuseMaps.empty());

  SkinnedModel skinned(device_.Get(), textures_, FixturePath("empty.smdl").c_str());
  EXPECT_EQ(skinned.MaterialCount, 0u);
  EXPECT_EQ(skinned.ModelMesh->pVertexBuffer_, nullptr);
  // An empty skinned file still gets a skeleton, with zero bones.
  EXPECT_EQ(skinned.Skeleton->BoneCount(), 0u);
  EXPECT_FALSE(skinned.HasTifDiffuseMap);
}

TEST_F(ModelBuildTest, ASkinnedModelGetsItsBuffersAndSkeletonButNoInstanceBuffer) {
  SkinnedModel model(device_.Get(), textures_, FixturePath("rig.smdl").c_str());
  ASSERT_EQ(model.Vertices.size(), 3u);
  ExpectVertexBufferHolds(*model.ModelMesh, model.Vertices);
  EXPECT_EQ(model.ModelMesh->IndexCount(), 3u);
  // Unlike the static mesh with its 500-instance buffer, a skinned mesh gets no instance buffer.
  EXPECT_EQ(model.ModelMesh->pInstanceBuffer_, nullptr);
  EXPECT_EQ(model.MaterialCount, 1u);
  ASSERT_NE(model.Skeleton, nullptr);
  EXPECT_EQ(model.Skeleton->BoneCount(), 2u);
  EXPECT_EQ(model.Skeleton->Animations.size(), 2u);
}

// A skinned model whose one diffuse map has the given name, and whether it glows.
struct GlowCase {
  const char* diffuseName;
  bool glows;
};

// Each parameter runs with a fresh fixture, so SetUp writes brick.png again for every case.
class GlowMapRuleTest : public ModelBuildTest, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(GlowMapRuleTest, OnlyAnExactTifEndingMarksTheModel) {
  TempFolder files;
  // Writes glow.smdl into `files` as a variant of rig.smdl that carries this case's DiffuseName
  // text.
  const std::string path =
      WriteVariant(files, "rig.smdl", "glow.smdl", 36, std::string("DiffuseName: ") + GetParam().diffuseName);
  SkinnedModel model(device_.Get(), textures_, path.c_str());
  ASSERT_EQ(model.MaterialCount, 1u);
  // The cases show that the ending is matched with case: "skin.TIF" and "skin.tiff" do not glow,
  // "tif" without its dot does not, and ".tif" alone does.
  EXPECT_EQ(model.HasTifDiffuseMap, GetParam().glows);
}

// Lets gtest print a case by its diffuse name in failure messages.
std::ostream& operator<<(std::ostream& out, const GlowCase& c) { return out << c.diffuseName; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, GlowMapRuleTest,
                         ::testing::Values(GlowCase{"skin.tif", true}, GlowCase{"skin.TIF", false},
                                           GlowCase{"skin.tiff", false}, GlowCase{"tif", false},
                                           GlowCase{".tif", true}, GlowCase{"none", false}),
                         [](const ::testing::TestParamInfo<GlowCase>& caseInfo) {
                           // gtest test names may hold only letters, digits and underscores, so
                           // every other character becomes '_'. For example "skin.tif" gives
                           // "skin_tif" and ".tif" gives "_tif", which keeps all six names
                           // distinct. The cast to unsigned char keeps isalnum defined for
                           // negative chars.
                           std::string name;
                           for (const char* c = caseInfo.param.diffuseName; *c != '\0'; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });
// clang-format on

}  // namespace
