// Mesh components: the shared records of the built-in shapes and the level mesh lists.
#include "Graphics/MeshCompHandler.h"

#include <cstring>

#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"

MeshCompHandler::~MeshCompHandler() {
  for (MeshRecord& record : cntMeshes_) {
    D3D10::SafeRelease(record.VertexBuffer);
    D3D10::SafeRelease(record.IndexBuffer);
  }
}

bool MeshCompHandler::FindMesh(const char* name, uint32_t& index) const {
  for (size_t i = 0; i < cntMeshes_.size(); ++i) {
    if (cntMeshes_[i].Name == name) {
      index = static_cast<uint32_t>(i);
      return true;
    }
  }
  return false;
}

const MeshRecord* MeshCompHandler::SkyMesh() const {
  return iSkyMesh_ < 0 ? nullptr : &cntMeshes_[static_cast<size_t>(iSkyMesh_)];
}

XMMATRIX InverseTranspose(const XMMATRIX& m) {
  XMMATRIX a = m;
  a.r[3] = XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f);
  return XMMatrixTranspose(XMMatrixInverse(nullptr, a));
}
