// Building, binding and drawing a mesh's buffers, and refilling its instance matrices.
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"

#include <cstdint>
#include <cstring>

#include "Core/Assert.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ImmutableBuffer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"

using namespace DirectX;

namespace {

// Each instance is one world matrix, so byte widths and instance counts convert by this size; e.g.
// 100 instances take 6400 bytes.
constexpr uint32_t kMatrixBytes = sizeof(XMFLOAT4X4);
static_assert(kMatrixBytes == 64, "an instance is one packed 4 x 4 float matrix");

}  // namespace

Mesh::Mesh() = default;

Mesh::~Mesh() {
  D3D10::SafeRelease(pVertexBuffer_);
  D3D10::SafeRelease(pIndexBuffer_);
  D3D10::SafeRelease(pInstanceBuffer_);
}

void Mesh::CreateVertexBuffer(gpu::Device* device, const void* vertices, uint32_t count, uint32_t stride) {
  // Releasing first lets a mesh be rebuilt in place. The stride is stored for Draw and
  // DrawInstanced, which bind it with the buffer.
  D3D10::SafeRelease(pVertexBuffer_);
  uVertexStride_ = stride;
  pVertexBuffer_ = D3D10::CreateImmutableBuffer(device, vertices, count * stride, gpu::BindVertexBuffer);
}

void Mesh::SetIndices(gpu::Device* device, const uint16_t* indices, uint32_t count) {
  D3D10::SafeRelease(pIndexBuffer_);
  // The byte width is count * 2. IndexCount recovers the count from the buffer's own description,
  // so no separate count is stored.
  pIndexBuffer_ = D3D10::CreateImmutableBuffer(device, indices, count * sizeof(uint16_t), gpu::BindIndexBuffer);
}

void Mesh::CreateInstanceBuffer(gpu::Device* device) {
  D3D10::SafeRelease(pInstanceBuffer_);
  uInstanceStride_ = kMatrixBytes;
  // Starts at kMaxInstances. UpdateInstances may later replace it with a larger one through
  // GrowInstanceBuffer.
  pInstanceBuffer_ = CreateInstanceStore(device, kMaxInstances);
}

gpu::Buffer* Mesh::CreateInstanceStore(gpu::Device* device, uint32_t capacity) {
  gpu::BufferDesc desc;
  desc.byteWidth = capacity * kMatrixBytes;
  // Dynamic with CPU write access so UpdateInstances can map it with write-discard. It is created
  // without initial data.
  desc.usage = gpu::Usage::Dynamic;
  desc.bindFlags = gpu::BindVertexBuffer;
  desc.cpuAccessFlags = gpu::CpuAccessWrite;
  return device->CreateBuffer(desc, nullptr);
}

bool Mesh::GrowInstanceBuffer(gpu::Device* device, uint32_t count) {
  // Doubling keeps a slowly growing crowd from making a new buffer every frame.
  const uint64_t doubled = static_cast<uint64_t>(InstanceCapacity()) * 2;
  const uint64_t wanted = count > doubled ? count : doubled;
  if (device == nullptr || wanted > UINT32_MAX / kMatrixBytes) return false;
  gpu::Buffer* larger = CreateInstanceStore(device, static_cast<uint32_t>(wanted));
  // The old buffer is released only once the new one exists, so a failed creation keeps the
  // current capacity.
  if (larger == nullptr) return false;
  D3D10::SafeRelease(pInstanceBuffer_);
  pInstanceBuffer_ = larger;
  return true;
}

// Copies the table; every draw looks its subset up here by index.
void Mesh::SetSubsetTable(const std::vector<Subset>& subsets) { cntSubsets_ = subsets; }

uint32_t Mesh::InstanceCapacity() const {
  // Capacity comes from the buffer's byte width, so it stays correct after a grow. No buffer means
  // zero.
  return pInstanceBuffer_ ? pInstanceBuffer_->Desc().byteWidth / kMatrixBytes : 0;
}

uint32_t Mesh::IndexCount() const {
  return pIndexBuffer_ ? pIndexBuffer_->Desc().byteWidth / static_cast<uint32_t>(sizeof(uint16_t)) : 0;
}

const Subset* Mesh::DrawableSubset(uint32_t subsetIndex) {
  HP_FAIL_IF_TEXT(subsetIndex >= cntSubsets_.size(), "subsetIndex >= cntSubsets_.size()",
                  "Subset index is out of range!");
  if (subsetIndex >= cntSubsets_.size()) return nullptr;  // a test's handler may return

  // The subset table comes from a model file: a run outside the index buffer would make
  // the device read past it.
  const Subset& subset = cntSubsets_[subsetIndex];
  const int64_t start = subset.FaceStartIndex;
  const int64_t count = static_cast<int64_t>(subset.FaceCount) * 3;
  // E.g. 10 faces from index 30 use indices 30 to 59, so IndexCount must be at least 60.
  if (start < 0 || count < 0 || start + count > IndexCount()) {
    // Warns once per mesh so a subset refused every frame does not flood the log; the flag never
    // resets.
    if (!bWarnedRange_)
      Print(PrintArea::Mesh, "subset %u (%d faces from index %d) lies outside the %u indices; not drawn\n", subsetIndex,
            subset.FaceCount, subset.FaceStartIndex, IndexCount());
    bWarnedRange_ = true;
    return nullptr;
  }
  return &subset;
}

void Mesh::Draw(gpu::Device* device, uint32_t subsetIndex) {
  const uint32_t offset = 0;
  device->SetVertexBuffers(0, 1, &pVertexBuffer_, &uVertexStride_, &offset);
  device->SetIndexBuffer(pIndexBuffer_, fmtIndex_, 0);
  // Buffers are bound before the subset check, so a refused subset still leaves this mesh's
  // buffers bound.
  const Subset* subset = DrawableSubset(subsetIndex);
  if (subset == nullptr) return;
  device->DrawIndexed(static_cast<uint32_t>(subset->FaceCount) * 3, static_cast<uint32_t>(subset->FaceStartIndex), 0);
}

void Mesh::DrawInstanced(gpu::Device* device, uint32_t subsetIndex, uint32_t instanceCount) {
  gpu::Buffer* const buffers[2] = {pVertexBuffer_, pInstanceBuffer_};
  const uint32_t strides[2] = {uVertexStride_, uInstanceStride_};
  const uint32_t offsets[2] = {0, 0};
  device->SetVertexBuffers(0, 2, buffers, strides, offsets);
  device->SetIndexBuffer(pIndexBuffer_, fmtIndex_, 0);
  const Subset* subset = DrawableSubset(subsetIndex);
  if (subset == nullptr) return;

  // Instances past the buffer's end would be read from outside it.
  const uint32_t capacity = InstanceCapacity();
  // Clamped rather than refused: the first capacity instances are still drawn.
  if (instanceCount > capacity) {
    if (!bWarnedInstances_)
      Print(PrintArea::Mesh, "%u instances asked for, the instance buffer holds %u; the rest are not drawn\n",
            instanceCount, capacity);
    bWarnedInstances_ = true;
    instanceCount = capacity;
  }
  device->DrawIndexedInstanced(static_cast<uint32_t>(subset->FaceCount) * 3, instanceCount,
                               static_cast<uint32_t>(subset->FaceStartIndex), 0, 0);
}

void Mesh::UpdateInstances(gpu::Device* device, const XMFLOAT4X4* worlds, uint32_t count) {
  if (pInstanceBuffer_ == nullptr) return;
  // Grows only when the count exceeds capacity. If growing fails (no device, too large, or
  // creation fails), the count is cut to what fits, with one warning shared with DrawInstanced.
  if (count > InstanceCapacity() && !GrowInstanceBuffer(device, count)) {
    if (!bWarnedInstances_)
      Print(PrintArea::Mesh,
            "%u instances do not fit the instance buffer of %u and it cannot grow; the rest are dropped\n", count,
            InstanceCapacity());
    bWarnedInstances_ = true;
    count = InstanceCapacity();
  }
  // WriteDiscard hands back fresh memory, so each call writes all count matrices anew. A failed
  // map returns and skips the copy.
  void* mapped = pInstanceBuffer_->Map(gpu::MapType::WriteDiscard);
  if (mapped == nullptr) return;
  // A count of zero skips the copy, so worlds may then be null. The buffer is unmapped either way.
  if (count > 0) std::memcpy(mapped, worlds, static_cast<size_t>(count) * kMatrixBytes);
  pInstanceBuffer_->Unmap();
}
