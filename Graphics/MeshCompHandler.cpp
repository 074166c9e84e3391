// Mesh components: the shared records of the built-in shapes and the level mesh lists.
#include "Graphics/MeshCompHandler.h"

#include <cstdint>
#include <vector>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ImmutableBuffer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/BuiltInMeshes.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

// Each record holds its own buffer references, so they are released here; the records themselves
// go with the vector.
MeshCompHandler::~MeshCompHandler() {
  for (MeshRecord& record : cntMeshes_) {
    D3D10::SafeRelease(record.VertexBuffer);
    D3D10::SafeRelease(record.IndexBuffer);
  }
}

void MeshCompHandler::CreateMeshComponent(gpu::Device* device, const DataHandle<Database>& object,
                                          const std::string& objectName) {
  if (!object.IsValid()) return;
  // Returns when the mesh reader finds no "Mesh" component of the object's own; nothing is listed
  // then.
  if (content::OwnComponent(*object, content::kMeshReader) == nullptr) return;
  DataHandle<Database> mesh = object->GetHandle<Database>(KeyId(KEY_Mesh));
  // The level being loaded is already the current one during a level switch.
  const DataHandle<Database> level = levels::FindCurrentLevel();
  DataHandle<Database> list = listing_.ListOf(level);
  HP_FAIL_IF_TEXT(!list.IsValid(), "!dhdCurrMeshList.IsValid()", listing_.MissingListDetails(level).c_str());
  // The assertion may return, so a missing list is also guarded here.
  if (!list.IsValid()) return;
  // The object is listed before its "Filename" is checked, so even a mesh that fails the check
  // below has an entry that a later destruction takes out.
  listing_.Add(level, list, mesh, objectName);

  if (!HP_HOLDS_KEPT(content::kMeshReader, *mesh)) return;
  const std::string& fileName = *mesh->GetHandle<std::string>(KeyId(KEY_Filename));
  uint32_t index = 0;
  if (!FindMesh(fileName.c_str(), index))
    index = CreateBuiltInMesh(fileName.c_str(), device, content::WhoNames(*object, "Mesh", KEY_Filename));
  mesh->Add<unsigned>(index, "MeshIndex");
}

void MeshCompHandler::DestroyMeshComponent(gpu::Device*, const std::string& objectName, const std::string& levelName) {
  listing_.Remove(objectName, levelName);
}

void MeshCompHandler::CreateSkyMesh(gpu::Device* device) {
  // One sky record serves every level: a new one per level start would only pile up copies.
  if (iSkyMesh_ >= 0) return;
  const uint32_t index = CreateBuiltInMesh("CubeMap.mesh", device);
  // A failed build returns UINT32_MAX, which is not below the size, so iSkyMesh_ stays -1 and a
  // later call tries again.
  if (index < cntMeshes_.size()) iSkyMesh_ = static_cast<int32_t>(index);
}

bool MeshCompHandler::FindMesh(const char* name, uint32_t& index) const {
  // A linear search in which names are compared as std::string against the C string, byte for
  // byte.
  for (size_t i = 0; i < cntMeshes_.size(); ++i) {
    if (cntMeshes_[i].Name == name) {
      index = static_cast<uint32_t>(i);
      return true;
    }
  }
  return false;
}

uint32_t MeshCompHandler::CreateBuiltInMesh(const char* name, gpu::Device* device, const std::string& namedBy) {
  ProceduralMeshBuilder::MeshArrays shape;
  if (!MakeBuiltInMesh(name, shape)) {
    // The fixed text first, then the name that is none of the shapes and who gave it.
    const std::string details =
        "This is for user generated mesh data at the moment and you can only allocate a grid! \"" + std::string(name) +
        "\" is no built-in mesh" + content::NamedBy(namedBy);
    ReportAssertion("true", details.c_str(), __FILE__, __LINE__);
    return UINT32_MAX;
  }

  MeshRecord record;
  // Sizes are in bytes, the element count times the element size; for example, 36 indices give 36
  // * 4 = 144 bytes.
  record.VertexBuffer = D3D10::CreateImmutableBuffer(device, shape.vertices.data(),
                                                     static_cast<uint32_t>(shape.vertices.size() * sizeof(ModelVertex)),
                                                     gpu::BindVertexBuffer);
  record.IndexBuffer = D3D10::CreateImmutableBuffer(device, shape.indices.data(),
                                                    static_cast<uint32_t>(shape.indices.size() * sizeof(uint32_t)),
                                                    gpu::BindIndexBuffer);
  // This counts indices, not triangles: 36 indices draw 12 triangles.
  record.IndexCount = static_cast<uint32_t>(shape.indices.size());
  record.Name = name;
  cntMeshes_.push_back(record);
  // Records are only appended, so a returned position stays valid; the third record gets 2.
  return static_cast<uint32_t>(cntMeshes_.size() - 1);
}

const MeshRecord* MeshCompHandler::SkyMesh() const {
  // The pointer lasts only until the next append, which may move the vector's storage.
  return iSkyMesh_ < 0 ? nullptr : &cntMeshes_[static_cast<size_t>(iSkyMesh_)];
}
