// Mesh drawing: the scene, glow and shadow passes over the current level's mesh list.
#include <cmath>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Print.h"
#include "Core/Vector4.h"
#include "Graphics/MeshCompHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightRecord.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

using D3D10::EffectRegistry;

namespace {

// Degrees to radians, pi / 180; spot outer angles are multiplied by it before the comparison.
constexpr float kDegreesToRadians = 0.017453292f;

// Gives the matrix's 16 floats row after row, in the form the effect's SetMatrix takes.
const float* Floats(const XMMATRIX& m) { return &m.r[0].f[0]; }

// FindPart is dereferenced unchecked; every caller first passes the object's Readable check.
XMMATRIX WorldMatrix(Database& object) { return scene::WorldMatrix(*content::FindPart(object, KEY_Transform)); }

// The view of the texture `part` names (its one key, a string the object's check found); a name
// that gives none, but for "none", is said once for the object, which is drawn without it.
gpu::ShaderResourceView* TextureOf(gpu::Device* device, TextureCache& textures, Database& object, Database& mesh,
                                   const content::Part& part) {
  // A texture part reads one key, which is its first need.
  const KnownKey key = part.needs.front().key;
  const DataHandle<std::string> held = GetEntryHandle<std::string>(mesh.Find(KeyId(key)));
  HP_FAIL_IF(!held.IsValid(), "The mesh reader checks every texture name the drawing reads");
  // Guards the case where the assertion above returns.
  if (!held.IsValid()) return nullptr;
  const std::string& name = *held;
  std::string why;
  gpu::ShaderResourceView* view = textures.Get(device, name.c_str(), &why);
  // A null view with an empty reason goes unreported; with a reason it is said once through
  // RefuseName, and drawing goes on without it.
  if (view == nullptr && !why.empty())
    content::RefuseName(content::kMeshReader, object, part.component, key, name, why, "drawn without it");
  return view;
}

// The default texture transform stretches every coordinate by 1.5; "TextureTransform" replaces it.
XMMATRIX TextureTransform(Database& object) {
  Database* t = content::Reads(object, content::kTextureTransformPart);
  // Example: with no "TextureTransform", u = 0.4 maps to 0.6.
  if (t == nullptr) return XMMatrixScaling(1.5f, 1.5f, 1.5f);
  // Scaling comes before translation: with scaleU 2 and translateU 0.5, u = 0.25 becomes 1.0.
  return XMMatrixScaling(scene::ReadFloat(*t, KeyId(KEY_scaleU)), scene::ReadFloat(*t, KeyId(KEY_scaleV)), 1.0f) *
         XMMatrixTranslation(scene::ReadFloat(*t, KeyId(KEY_translateU)), scene::ReadFloat(*t, KeyId(KEY_translateV)),
                             0.0f);
}

// True when the mesh reader's check of the object found `part` read.
bool MeshReads(content::PartsRead read, const content::Part& part) {
  return content::WasRead(content::kMeshReader, read, part);
}

// Picks the technique by the parts the mesh reader's check found read (textured, and which maps)
// and sets the maps it reads; maps it does not read keep the views an earlier object set.
const gpu::EffectTechnique& ChooseLitTechnique(gpu::Device* device, TextureCache& textures, Database& object,
                                               Database& mesh, content::PartsRead read) {
  D3D10::BasicEffect& fx = *EffectRegistry::BasicFX;
  // An untextured mesh takes NoTexturesTech and sets no map at all.
  if (!MeshReads(read, content::kMeshTexturePart)) return fx.NoTexturesTech;
  fx.DiffuseMap.SetResource(TextureOf(device, textures, object, mesh, content::kMeshTexturePart));
  const bool specular = MeshReads(read, content::kMeshSpecularMapPart);
  const bool normal = MeshReads(read, content::kMeshNormalMapPart);
  if (normal) fx.NormalMap.SetResource(TextureOf(device, textures, object, mesh, content::kMeshNormalMapPart));
  if (specular) fx.SpecularMap.SetResource(TextureOf(device, textures, object, mesh, content::kMeshSpecularMapPart));
  // With both maps read this picks TexSpecNormTech; with one, that map's technique; with neither,
  // TexTech.
  if (specular && normal) return fx.TexSpecNormTech;
  if (specular) return fx.TexSpecTech;
  if (normal) return fx.TexNormTech;
  return fx.TexTech;
}

// The scene pass's variables of one object; returns its technique.
const gpu::EffectTechnique& SetLitVariables(gpu::Device* device, TextureCache& textures, Database& mesh,
                                            Database& object, content::PartsRead read, const XMMATRIX& world,
                                            const XMMATRIX& worldViewProj) {
  D3D10::BasicEffect& fx = *EffectRegistry::BasicFX;
  // The matrices are all set before the technique is chosen; the choice itself only sets texture
  // views.
  fx.TexTransform.SetMatrix(Floats(TextureTransform(object)));
  fx.World.SetMatrix(Floats(world));
  // Normals use the inverse transpose, so non-uniform scales keep them perpendicular to the
  // surface.
  fx.WorldInvTranspose.SetMatrix(Floats(InverseTranspose(world)));
  fx.WorldViewProj.SetMatrix(Floats(worldViewProj));
  const gpu::EffectTechnique& technique = ChooseLitTechnique(device, textures, object, mesh, read);
  // The data's three colours replace the defaults, and Reserved keeps the constructor's value.
  Database& colours = *content::FindPart(object, KEY_Material);
  Material material;
  material.Ambient = scene::ReadFloat4(colours, KeyId(KEY_Ambient));
  material.Diffuse = scene::ReadFloat4(colours, KeyId(KEY_Diffuse));
  material.Specular = scene::ReadFloat4(colours, KeyId(KEY_Specular));
  // The 64 bytes go as one block, in Material's field order.
  fx.Mat.SetRawValue(&material, 0, sizeof(Material));
  // Only the presence of "IgnoreShadows" counts, whatever it holds.
  fx.HasShadow.SetFloat(object.GetType("IgnoreShadows") != META_MISSING ? 0.0f : 1.0f);
  return technique;
}

void SetGlowVariables(Database& object, const XMMATRIX& worldViewProj) {
  D3D10::RenderGlowMapEffect& fx = *EffectRegistry::GlowMapFX;
  fx.WorldViewProj.SetMatrix(Floats(worldViewProj));
  Database& glow = *content::FindPart(object, KEY_Glow);
  // Glow alpha is always 1; only r, g and b come from the data.
  const float colour[4] = {scene::ReadFloat(glow, KeyId(KEY_r)), scene::ReadFloat(glow, KeyId(KEY_g)),
                           scene::ReadFloat(glow, KeyId(KEY_b)), 1.0f};
  fx.GlowColor.SetFloatVector(colour);
}

// The glow texture of an object: its "TextureName" view, whatever "HasTexture" says; none
// without a name.
gpu::ShaderResourceView* GlowTexture(gpu::Device* device, TextureCache& textures, Database& object, Database& mesh,
                                     content::PartsRead read) {
  // An object whose check did not find the glow texture part gets a null view, so no texture is
  // bound.
  if (!MeshReads(read, content::kMeshGlowTexturePart)) return nullptr;
  return TextureOf(device, textures, object, mesh, content::kMeshGlowTexturePart);
}

void BindRecord(gpu::Device* device, const MeshRecord& record) {
  // One ModelVertex per stride, starting at offset 0, in input slot 0.
  const uint32_t stride = sizeof(ModelVertex), offset = 0;
  device->SetVertexBuffers(0, 1, &record.VertexBuffer, &stride, &offset);
  // R32_Uint matches the 32-bit indices the record was built with.
  device->SetIndexBuffer(record.IndexBuffer, gpu::Format::R32_Uint, 0);
}

// Applies each pass of `technique` and draws the record once per pass; `beforePass` runs first.
template <class BeforePass>
void DrawTechnique(gpu::Device* device, const gpu::EffectTechnique& technique, const MeshRecord& record,
                   BeforePass beforePass) {
  // A technique with N passes draws the record N times.
  const uint32_t passes = technique.GetDesc().passes;
  for (uint32_t p = 0; p < passes; ++p) {
    // beforePass runs ahead of Apply, so whatever it sets goes out with that pass.
    beforePass();
    technique.GetPassByIndex(p).Apply();
    device->DrawIndexed(record.IndexCount, 0, 0);
  }
}

// True when a spot light's horizontal cone leaves out an object at (x, z). Heights do not count;
// an object straight below or above the light is never left out.
bool OutsideSpotCone(const SpotLight& spot, float x, float z) {
  float dx = x - spot.Position.x, dz = z - spot.Position.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  // An object straight above or below the light would divide by zero here, so it is kept.
  if (length == 0.0f) return false;
  dx /= length;
  dz /= length;
  // The cosine between the light's direction, taken on x and z only, and the unit offset towards
  // the object.
  const float c = spot.Direction.x * dx + spot.Direction.z * dz;
  // Example: with the light at the origin pointing along +x and the object at (1, 1), c = 0.707
  // and acos is 45 degrees, so a 30 degree outer angle leaves the object out.
  return std::acos(c) > spot.OuterAngle * kDegreesToRadians;
}

}  // namespace

XMMATRIX InverseTranspose(const XMMATRIX& m) {
  XMMATRIX a = m;
  // In DirectX's row-vector matrices the fourth row holds the translation; setting it to (0, 0, 0,
  // 1) leaves only the linear part.
  a.r[3] = XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f);
  return XMMatrixTranspose(XMMatrixInverse(nullptr, a));
}

DataHandle<Database> MeshCompHandler::CurrentMeshList(int line) const {
  DataHandle<Database> level = levels::FindCurrentLevel();
  // The report carries the caller's line; an invalid level still goes on to FindComponentList,
  // which then yields a null list.
  if (!level.IsValid()) ReportAssertion("!dhCurLevel.IsValid()", "Current level not found", __FILE__, line);
  return levels::FindComponentList(level, KEY_Meshes);
}

const MeshRecord* MeshCompHandler::RecordOf(Database& mesh) {
  // Read unchecked; callers reach this only after Readable passes.
  const unsigned index = *mesh.GetHandle<unsigned>(KeyId(KEY_MeshIndex));
  if (index < cntMeshes_.size()) return &cntMeshes_[index];
  // The flag belongs to the handler, so only the first bad index among all objects is printed.
  if (!bReportedBadIndex_) {
    Print(PrintArea::MeshCompHandler, "\"%s\" has MeshIndex %u of %zu meshes; not drawn\n", mesh.GetFullPath().c_str(),
          index, cntMeshes_.size());
    bReportedBadIndex_ = true;
  }
  return nullptr;
}

void MeshCompHandler::Draw(gpu::Device* device, const XMMATRIX& viewProj, TextureCache& textures, bool glowPass) {
  if (!EffectRegistry::sceneEffectsLoaded) return;
  DataHandle<Database> list = CurrentMeshList(__LINE__);
  if (!list.IsValid()) return;
  // The layout is set once for all entries, since every record uses the ModelVertex layout.
  device->SetInputLayout(InputLayouts::PosNormalTexTan);
  Database::EntryList entries;
  // The entries are gathered into a local list before any drawing starts.
  list->GetEntries(entries);
  for (const auto& entry : entries) {
    DataHandle<Database> mesh = scene::ListedComponent(entry.second);
    // The listed component's parent is the object; an entry whose component is gone is skipped.
    Database* object = mesh.IsValid() ? mesh->GetParent() : nullptr;
    if (object == nullptr) continue;
    content::PartsRead read = 0;
    // Readable fills `read` with the parts it found, which decide the pass filter and the
    // technique below.
    if (!content::Readable(*object, content::kMeshReader, &read)) continue;
    // The glow pass draws only objects whose check found a "Glow" part.
    if (glowPass && !MeshReads(read, content::kGlowPart)) continue;
    const MeshRecord* record = RecordOf(*mesh);
    if (record == nullptr) continue;
    BindRecord(device, *record);
    const XMMATRIX world = WorldMatrix(*object);
    // Row vectors, so world comes first, then the camera's view and projection.
    const XMMATRIX worldViewProj = world * viewProj;
    if (glowPass) {
      SetGlowVariables(*object, worldViewProj);
      D3D10::RenderGlowMapEffect& fx = *EffectRegistry::GlowMapFX;
      DrawTechnique(device, fx.NonSkinnedTech, *record,
                    [&] { fx.DiffuseMap.SetResource(GlowTexture(device, textures, *object, *mesh, read)); });
    } else {
      const gpu::EffectTechnique& technique =
          SetLitVariables(device, textures, *mesh, *object, read, world, worldViewProj);
      DrawTechnique(device, technique, *record, [] {});
    }
  }
}

void MeshCompHandler::DrawShadows(gpu::Device* device, const XMMATRIX& lightViewProj, const SpotLight* spot) {
  if (!EffectRegistry::sceneEffectsLoaded) return;
  DataHandle<Database> list = CurrentMeshList(__LINE__);
  if (!list.IsValid()) return;
  device->SetInputLayout(InputLayouts::PosNormalTexTan);
  D3D10::BuildShadowMapEffect& fx = *EffectRegistry::BuildShadowMapFX;
  // Built once per call and shared by every object.
  const XMMATRIX shadowTexTransform = XMMatrixScaling(5.0f, 5.0f, 5.0f);
  Database::EntryList entries;
  list->GetEntries(entries);
  for (const auto& entry : entries) {
    DataHandle<Database> mesh = scene::ListedComponent(entry.second);
    Database* object = mesh.IsValid() ? mesh->GetParent() : nullptr;
    if (object == nullptr || !content::Readable(*object, content::kMeshReader)) continue;
    Database& transform = *content::FindPart(*object, KEY_Transform);
    // The cone test uses position alone and runs before any binding, so objects left out cost no
    // state change.
    if (spot != nullptr && OutsideSpotCone(*spot, scene::ReadFloat(transform, KeyId(KEY_PositionX)),
                                           scene::ReadFloat(transform, KeyId(KEY_PositionZ))))
      continue;
    const MeshRecord* record = RecordOf(*mesh);
    if (record == nullptr) continue;
    BindRecord(device, *record);
    const XMMATRIX world = WorldMatrix(*object);
    fx.World.SetMatrix(Floats(world));
    fx.WorldInvTranspose.SetMatrix(Floats(InverseTranspose(world)));
    fx.TexTransform.SetMatrix(Floats(shadowTexTransform));
    // Each object goes through the light's view and projection, not the camera's.
    fx.WorldViewProj.SetMatrix(Floats(world * lightViewProj));
    DrawTechnique(device, fx.BuildShadowMapTech, *record, [] {});
  }
}
