// The GPU buffers of one model's geometry with its subset table; draws one subset at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

// One contiguous run of triangles drawn with one material. Drawing reads FaceStartIndex (a
// location in the index buffer) and FaceCount (triangles); the rest is the model code's.
struct Subset {
  int32_t Index = -1;  // the subset's number as the model file writes it
  int32_t MaterialIndex = 0;
  int32_t VertexStartIndex = 0;
  int32_t VertexCount = 0;
  int32_t FaceStartIndex = 0;
  int32_t FaceCount = 0;
};

// Vertex buffer (slot 0), 16-bit index buffer and, for instanced drawing, a buffer of world
// matrices (slot 1). The model builders fill it once; the caller sets the effect pass, input
// layout and topology before each draw. Owns one reference to each buffer.
class Mesh {
 public:
  // Matrices the instance buffer made by CreateInstanceBuffer first holds; it grows on demand.
  static constexpr uint32_t kMaxInstances = 500;

  // No buffers, 16-bit indices, strides 0, no subsets.
  Mesh();
  // Releases the three buffers (those that exist).
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Creates the immutable vertex buffer of `count` vertices of `stride` bytes and sets
  // uVertexStride_. A failed creation (for example no vertices) leaves the buffer null.
  void CreateVertexBuffer(gpu::Device* device, const void* vertices, uint32_t count, uint32_t stride);
  // Creates the immutable index buffer from `count` 16-bit indices. A failed creation
  // leaves the buffer null; nothing is reported.
  void SetIndices(gpu::Device* device, const uint16_t* indices, uint32_t count);
  // Creates the dynamic, CPU-written instance buffer of kMaxInstances world matrices and sets
  // uInstanceStride_ to 64. A failed creation leaves the buffer null.
  void CreateInstanceBuffer(gpu::Device* device);
  // Replaces the subset table with a copy of `subsets`.
  void SetSubsetTable(const std::vector<Subset>& subsets);

  // Binds the vertex and index buffers and draws subset `subsetIndex` once. An index past
  // the table fails the engine check "Subset index is out of range!" (buffers already
  // bound). A subset whose faces lie outside the index buffer is not drawn (printed once).
  void Draw(gpu::Device* device, uint32_t subsetIndex);
  // Binds vertex and instance buffers and the index buffer and draws the subset for
  // `instanceCount` instances, at most as many as the instance buffer holds (printed once
  // when more are asked for). Same subset checks as Draw.
  void DrawInstanced(gpu::Device* device, uint32_t subsetIndex, uint32_t instanceCount);
  // Replaces the instance buffer's contents (write-discard) with `count` world matrices. More
  // than it holds replace it by one at least twice as large first; only when that cannot be
  // made (no device, creation refused) are the matrices past its end dropped, with a line
  // printed once. Does nothing without an instance buffer.
  void UpdateInstances(gpu::Device* device, const DirectX::XMFLOAT4X4* worlds, uint32_t count);

  // World matrices the instance buffer holds (0 without one).
  uint32_t InstanceCapacity() const;
  // Indices the index buffer holds (0 without one).
  uint32_t IndexCount() const;
  const std::vector<Subset>& Subsets() const { return cntSubsets_; }

  // Written directly by the model builders; owned (one reference each).
  gpu::Buffer* pVertexBuffer_ = nullptr;
  gpu::Buffer* pIndexBuffer_ = nullptr;
  gpu::Buffer* pInstanceBuffer_ = nullptr;
  gpu::Format fmtIndex_ = gpu::Format::R16_Uint;  // indices are always 16-bit
  uint32_t uVertexStride_ = 0;
  uint32_t uInstanceStride_ = 0;

 private:
  // A dynamic, CPU-written vertex buffer of `capacity` world matrices; null when refused.
  static gpu::Buffer* CreateInstanceStore(gpu::Device* device, uint32_t capacity);
  // Replaces the instance buffer by one holding at least `count` matrices; false, the old
  // buffer kept, when the new one cannot be made.
  bool GrowInstanceBuffer(gpu::Device* device, uint32_t count);
  // The subset to draw, or null (after the engine check, or printed once) when it cannot be.
  const Subset* DrawableSubset(uint32_t subsetIndex);

  std::vector<Subset> cntSubsets_;
  bool bWarnedRange_ = false;
  bool bWarnedInstances_ = false;
};
