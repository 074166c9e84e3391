// Mesh on the recording device: the buffers it makes, what a draw binds and issues, subset
// checks, and the bounds of the instance upload.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

using namespace DirectX;

namespace {

using gpu::GpuRef;

constexpr uint32_t kVertexCount = 8;
// At 3 indices per triangle, 60 indices make the 20 faces that the two subsets split.
constexpr uint32_t kIndexCount = 60;  // 20 triangles

std::string gExpression;
std::string gDetails;
std::string gFile;
// An assertion handler that stores the expression, details and file so a test can inspect a failed
// check. The line number is ignored.
void RecordAssertion(const char* expression, const char* details, const char* file, int) {
  gExpression = expression;
  gDetails = details;
  gFile = file;
}

class MeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gpu::ProgramDesc desc;
    desc.name = "mesh";
    desc.vertexSource = "void main() { gl_Position = vec4(0.0); }";
    desc.fragmentSource = "out vec4 c; void main() { c = vec4(1.0); }";
    // A minimal program is created and bound before any mesh call, so draws are issued with a
    // program in place.
    program_ = GpuRef<gpu::Program>::Adopt(device_->CreateProgram(desc, nullptr));
    device_->SetProgram(program_.Get());
  }

  // A mesh with its three buffers and two subsets: faces 0-9 and faces 10-19.
  void Build() {
    // The 44-byte vertices are all set to 7. Their contents play no part in what these tests
    // check.
    std::vector<uint8_t> vertices(kVertexCount * 44, 7);
    mesh_->CreateVertexBuffer(device_.Get(), vertices.data(), kVertexCount, 44);
    // Indices run i % 8, so every one stays inside the 8 vertices.
    for (uint32_t i = 0; i < kIndexCount; ++i) indices_.push_back(static_cast<uint16_t>(i % kVertexCount));
    mesh_->SetIndices(device_.Get(), indices_.data(), kIndexCount);
    mesh_->CreateInstanceBuffer(device_.Get());
    // The last two Subset fields are the start index and the face count. Subset 1 starts at index
    // 30, that is face 10 × 3.
    mesh_->SetSubsetTable({Subset{0, 0, 0, 8, 0, 10}, Subset{1, 1, 0, 8, 30, 10}});
    // The log is cleared so each test sees only the calls it makes itself.
    device_->ClearLog();
  }

  std::string Name(const void* object) const { return device_->NameOf(object); }
  std::vector<std::string> Log() const { return device_->Log(); }

  std::vector<XMFLOAT4X4> Matrices(uint32_t count) const {
    std::vector<XMFLOAT4X4> worlds(count);
    // The vector value-initialises every matrix to zeros, and m[0][0] = i + 1 tags each one so it
    // can be found in the buffer.
    for (uint32_t i = 0; i < count; ++i) worlds[i].m[0][0] = static_cast<float>(i + 1);
    return worlds;
  }
  // The first float of instance i as the instance buffer holds it.
  float InstanceValue(uint32_t i) const {
    const std::vector<uint8_t>& bytes = *device_->BufferBytes(mesh_->pInstanceBuffer_);
    float value;
    // Each instance takes 64 bytes, one 4×4 float matrix, so instance i begins at byte i × 64.
    std::memcpy(&value, bytes.data() + i * 64, sizeof value);
    return value;
  }

  GpuRef<gpu::RecordingDevice> device_ = GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  GpuRef<gpu::Program> program_;
  std::vector<uint16_t> indices_;
  std::unique_ptr<Mesh> mesh_ = std::make_unique<Mesh>();  // declared last: goes before the device
};

TEST_F(MeshTest, AFreshMeshHoldsNothingAndReleasesNothing) {
  EXPECT_EQ(mesh_->pVertexBuffer_, nullptr);
  EXPECT_EQ(mesh_->pIndexBuffer_, nullptr);
  EXPECT_EQ(mesh_->pInstanceBuffer_, nullptr);
  EXPECT_EQ(mesh_->fmtIndex_, gpu::Format::R16_Uint);
  EXPECT_EQ(mesh_->uVertexStride_, 0u);
  EXPECT_EQ(mesh_->uInstanceStride_, 0u);
  EXPECT_TRUE(mesh_->Subsets().empty());
  // The log is cleared first, so any Destroy issued by the reset would show up.
  device_->ClearLog();
  mesh_.reset();
  EXPECT_TRUE(Log().empty());
}

TEST_F(MeshTest, BuildingMakesImmutableGeometryAndADynamicBufferOfFiveHundredMatrices) {
  Build();
  const gpu::BufferDesc& vb = mesh_->pVertexBuffer_->Desc();
  // The vertex buffer is 8 × 44 = 352 bytes.
  EXPECT_EQ(vb.byteWidth, kVertexCount * 44);
  EXPECT_EQ(vb.usage, gpu::Usage::Immutable);
  EXPECT_EQ(vb.bindFlags, gpu::BindVertexBuffer);
  EXPECT_EQ(vb.cpuAccessFlags, 0u);
  EXPECT_EQ(mesh_->uVertexStride_, 44u);

  const gpu::BufferDesc& ib = mesh_->pIndexBuffer_->Desc();
  // The index buffer is 60 × 2 bytes for R16 indices, 120 in all.
  EXPECT_EQ(ib.byteWidth, kIndexCount * 2);
  EXPECT_EQ(ib.usage, gpu::Usage::Immutable);
  EXPECT_EQ(ib.bindFlags, gpu::BindIndexBuffer);
  EXPECT_EQ(ib.cpuAccessFlags, 0u);
  const std::vector<uint8_t>& uploaded = *device_->BufferBytes(mesh_->pIndexBuffer_);
  ASSERT_EQ(uploaded.size(), kIndexCount * 2);
  EXPECT_EQ(std::memcmp(uploaded.data(), indices_.data(), uploaded.size()), 0);
  EXPECT_EQ(mesh_->IndexCount(), kIndexCount);

  const gpu::BufferDesc& inst = mesh_->pInstanceBuffer_->Desc();
  // The instance buffer is 32000 = 500 matrices × 64 bytes.
  EXPECT_EQ(inst.byteWidth, 32000u);
  EXPECT_EQ(inst.usage, gpu::Usage::Dynamic);
  EXPECT_EQ(inst.bindFlags, gpu::BindVertexBuffer);
  EXPECT_EQ(inst.cpuAccessFlags, gpu::CpuAccessWrite);
  EXPECT_EQ(mesh_->uInstanceStride_, 64u);
  EXPECT_EQ(mesh_->InstanceCapacity(), 500u);
}

TEST_F(MeshTest, DestructionReleasesEveryBuffer) {
  Build();
  // The expected Destroy order is vertex, then index, then instance buffer.
  const std::vector<std::string> expected = {"Destroy " + Name(mesh_->pVertexBuffer_),
                                             "Destroy " + Name(mesh_->pIndexBuffer_),
                                             "Destroy " + Name(mesh_->pInstanceBuffer_)};
  mesh_.reset();
  EXPECT_EQ(Log(), expected);
}

TEST_F(MeshTest, ASubsetOfZeroVerticesLeavesTheVertexBufferEmpty) {
  // With null data and a count of 0, no buffer is made, but the stride is still recorded.
  mesh_->CreateVertexBuffer(device_.Get(), nullptr, 0, 44);
  EXPECT_EQ(mesh_->pVertexBuffer_, nullptr);
  EXPECT_EQ(mesh_->uVertexStride_, 44u);
}

TEST_F(MeshTest, DrawBindsSlotZeroAndTheIndicesThenDrawsTheSubsetsFaces) {
  Build();
  // Subset 1 is drawn as 10 faces × 3 = 30 indices, starting at index 30 with base vertex 0. Only
  // slot 0 is bound.
  mesh_->Draw(device_.Get(), 1);
  const std::vector<std::string> expected = {"SetVertexBuffers 0 [" + Name(mesh_->pVertexBuffer_) + "/44/0]",
                                             "SetIndexBuffer " + Name(mesh_->pIndexBuffer_) + " R16_UINT 0",
                                             "DrawIndexed 30 30 0"};
  EXPECT_EQ(Log(), expected);
}

TEST_F(MeshTest, DrawInstancedBindsBothSlotsAndDrawsEvenZeroInstances) {
  Build();
  // Zero instances still bind both slots and issue the draw.
  mesh_->DrawInstanced(device_.Get(), 0, 0);
  mesh_->DrawInstanced(device_.Get(), 1, 3);
  const std::string slots =
      "SetVertexBuffers 0 [" + Name(mesh_->pVertexBuffer_) + "/44/0 " + Name(mesh_->pInstanceBuffer_) + "/64/0]";
  const std::string indices = "SetIndexBuffer " + Name(mesh_->pIndexBuffer_) + " R16_UINT 0";
  const std::vector<std::string> expected = {slots, indices, "DrawIndexedInstanced 30 0 0 0 0",
                                             slots, indices, "DrawIndexedInstanced 30 3 30 0 0"};
  EXPECT_EQ(Log(), expected);
}

TEST_F(MeshTest, ASubsetIndexPastTheTableFailsTheCheckAfterBindingAndDrawsNothing) {
  Build();
  // The handler is swapped so the failed check is recorded for inspection. The previous handler is
  // restored after both loops.
  AssertHandler previous = SetAssertHandler(&RecordAssertion);
  for (bool instanced : {false, true}) {
    gExpression.clear();
    device_->ClearLog();
    if (instanced)
      mesh_->DrawInstanced(device_.Get(), 2, 1);
    else
      mesh_->Draw(device_.Get(), 2);
    EXPECT_EQ(gExpression, "subsetIndex >= cntSubsets_.size()");
    EXPECT_EQ(gDetails, "Subset index is out of range!");
    EXPECT_NE(gFile.find("Meshes/Mesh"), std::string::npos) << gFile;
    // The two binding calls are logged before the range check fails.
    ASSERT_EQ(Log().size(), 2u) << "buffers bound, no draw";
    EXPECT_EQ(Log()[1].rfind("SetIndexBuffer", 0), 0u);
  }
  SetAssertHandler(previous);
}

// Subset tables come from model files: runs outside the index buffer are refused.
struct BadSubset {
  const char* name;
  int32_t faceStart;
  int32_t faceCount;
};

void PrintTo(const BadSubset& c, std::ostream* os) { *os << c.name; }

class MeshBadSubsetTest : public MeshTest, public ::testing::WithParamInterface<BadSubset> {};

TEST_P(MeshBadSubsetTest, IsNotDrawnAndIsReportedOnce) {
  Build();
  // The cases: PastTheEnd needs 31 + 10 × 3 = 61 of 60 indices. Negative starts and counts are
  // refused. 0x7fffffff faces × 3 exceeds the int32 range yet must still be refused.
  mesh_->SetSubsetTable({Subset{0, 0, 0, 8, GetParam().faceStart, GetParam().faceCount}});
  testing::internal::CaptureStdout();
  mesh_->Draw(device_.Get(), 0);
  mesh_->DrawInstanced(device_.Get(), 0, 2);
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  // Draw and DrawInstanced each log two bindings, making 4 in all, and the single expected line
  // covers both calls.
  EXPECT_EQ(Log().size(), 4u) << "only the bindings";
  EXPECT_EQ(out, "Mesh: subset 0 (" + std::to_string(GetParam().faceCount) + " faces from index " +
                     std::to_string(GetParam().faceStart) + ") lies outside the 60 indices; not drawn\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, MeshBadSubsetTest,
                         ::testing::Values(BadSubset{"PastTheEnd", 31, 10}, BadSubset{"NegativeStart", -3, 1},
                                           BadSubset{"NegativeCount", 0, -1},
                                           BadSubset{"HugeCount", 0, 0x7fffffff}),
                         [](const ::testing::TestParamInfo<BadSubset>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

TEST_F(MeshTest, TheLastFaceOfTheIndexBufferStillDraws) {
  Build();
  // Start 57 plus 1 face × 3 ends exactly at index 60, which is still inside.
  mesh_->SetSubsetTable({Subset{0, 0, 0, 8, 57, 1}});
  mesh_->Draw(device_.Get(), 0);
  EXPECT_EQ(Log().back(), "DrawIndexed 3 57 0");
}

TEST_F(MeshTest, UpdateInstancesDiscardsAndWritesTheMatricesInOrder) {
  Build();
  mesh_->UpdateInstances(device_.Get(), Matrices(5).data(), 5);
  mesh_->UpdateInstances(device_.Get(), Matrices(3).data(), 3);
  const std::string name = Name(mesh_->pInstanceBuffer_);
  const std::vector<std::string> expected = {"Map " + name + " type=3", "Unmap " + name, "Map " + name + " type=3",
                                             "Unmap " + name};
  EXPECT_EQ(Log(), expected);
  // Slot 3 held 4.0 after the first update of 5 matrices. After the update of 3 it is expected to
  // read 0.
  EXPECT_EQ(InstanceValue(0), 1.0f);
  EXPECT_EQ(InstanceValue(2), 3.0f);
  EXPECT_EQ(InstanceValue(3), 0.0f) << "the earlier fifth matrix was discarded";
}

TEST_F(MeshTest, UpdateInstancesWithNoMatricesMapsAndUnmapsOnly) {
  Build();
  // A null pointer with a count of 0 still maps and unmaps once.
  mesh_->UpdateInstances(device_.Get(), nullptr, 0);
  const std::string name = Name(mesh_->pInstanceBuffer_);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Map " + name + " type=3", "Unmap " + name}));
}

TEST_F(MeshTest, MoreInstancesThanTheBufferHoldsGrowItAndAllAreDrawn) {
  Build();
  const std::vector<XMFLOAT4X4> worlds = Matrices(1200);
  testing::internal::CaptureStdout();
  // 600 matrices exceed the capacity of 500, so the buffer must grow before they are written.
  mesh_->UpdateInstances(device_.Get(), worlds.data(), 600);
  EXPECT_EQ(mesh_->InstanceCapacity(), 1000u);  // doubled, not just big enough for this frame
  EXPECT_EQ(device_->BufferBytes(mesh_->pInstanceBuffer_)->size(), 64000u);
  EXPECT_EQ(InstanceValue(0), 1.0f);
  EXPECT_EQ(InstanceValue(599), 600.0f);
  mesh_->DrawInstanced(device_.Get(), 0, 600);
  EXPECT_EQ(Log().back(), "DrawIndexedInstanced 30 600 0 0 0");
  mesh_->UpdateInstances(device_.Get(), worlds.data(), 1200);
  // 1200 exceeds 1000, so the capacity doubles again, to 2000 matrices or 128000 bytes.
  EXPECT_EQ(mesh_->InstanceCapacity(), 2000u);
  EXPECT_EQ(InstanceValue(1199), 1200.0f);
  std::fflush(stdout);
  // Growing the buffer prints nothing.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(MeshTest, InstancesPastABufferThatCannotGrowAreDroppedWithOneLine) {
  Build();
  const std::vector<XMFLOAT4X4> worlds = Matrices(600);
  testing::internal::CaptureStdout();
  // Without a device no larger buffer can be made: what fits is written, nothing past the end.
  mesh_->UpdateInstances(nullptr, worlds.data(), 600);
  // The 501 matrices overflow as well, yet the expected output below is a single line for both
  // calls.
  mesh_->UpdateInstances(nullptr, worlds.data(), 501);
  mesh_->DrawInstanced(device_.Get(), 0, 600);
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "Mesh: 600 instances do not fit the instance buffer of 500 and it cannot grow; the rest are dropped\n");
  EXPECT_EQ(device_->BufferBytes(mesh_->pInstanceBuffer_)->size(), 32000u);
  EXPECT_EQ(InstanceValue(0), 1.0f);
  EXPECT_EQ(InstanceValue(499), 500.0f);
  // The draw asked for 600 instances and issues the 500 the buffer holds.
  EXPECT_EQ(Log().back(), "DrawIndexedInstanced 30 500 0 0 0");
}

TEST_F(MeshTest, WithoutAnInstanceBufferUpdatesDoNothingAndDrawsHaveNoInstances) {
  std::vector<uint8_t> vertices(kVertexCount * 44);
  mesh_->CreateVertexBuffer(device_.Get(), vertices.data(), kVertexCount, 44);
  const uint16_t indices[3] = {0, 1, 2};
  mesh_->SetIndices(device_.Get(), indices, 3);
  mesh_->SetSubsetTable({Subset{0, 0, 0, 3, 0, 1}});
  device_->ClearLog();
  // No instance buffer was created, so the update logs no calls at all.
  mesh_->UpdateInstances(device_.Get(), Matrices(2).data(), 2);
  EXPECT_TRUE(Log().empty());
  testing::internal::CaptureStdout();
  mesh_->DrawInstanced(device_.Get(), 0, 2);
  // The output is captured only to keep it out of the test log. Its text is not checked.
  testing::internal::GetCapturedStdout();
  // One face gives 3 indices, drawn with 0 instances.
  EXPECT_EQ(Log().back(), "DrawIndexedInstanced 3 0 0 0 0");
}

}  // namespace
