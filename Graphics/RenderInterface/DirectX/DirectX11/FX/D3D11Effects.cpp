// Reading a packed effect file into an effect, and the BasicV5 name look-ups.
#include "Graphics/RenderInterface/DirectX/DirectX11/FX/D3D11Effects.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "Core/Assert.h"
#include "Core/Print.h"

namespace D3D11 {

Effect::Effect(gpu::Device* device, const std::wstring& fileName) {
  const std::filesystem::path path(fileName);
  // The file is opened at its end (ate), so tellg gives its size.
  std::ifstream fin(path, std::ios::binary | std::ios::ate);
  HP_FAIL_IF(!fin.is_open(), "shader failed to open or was not found...");
  if (!fin.is_open()) return;  // a test's check handler returned
  const std::streamoff size = fin.tellg();
  // If tellg fails it returns a negative value, which gives an empty buffer instead of a huge
  // allocation.
  std::vector<char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  // Rewinds to the start before the whole file is read.
  fin.seekg(0);
  fin.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  fin.close();
  // Without a device the file is still read, but pFX_ stays null and IsValid is false.
  if (device == nullptr) return;
  std::string errors;
  // The path doubles as the effect's name in the builder's messages.
  pFX_ = gpu::Effect::CreateFromMemory(*device, bytes.data(), bytes.size(), path.string(), &errors);
  if (pFX_ == nullptr)
    Print(PrintArea::Direct3D11, "the effect \"%s\" did not build:\n%s\n", path.string().c_str(), errors.c_str());
}

Effect::~Effect() {
  if (pFX_ != nullptr) pFX_->Release();
  pFX_ = nullptr;
}

namespace {

// A null effect gives a default, invalid handle, so BasicEffect's look-ups run without failing
// even when the build failed.
gpu::EffectTechnique Technique(gpu::Effect* fx, const char* name) {
  return fx != nullptr ? fx->GetTechniqueByName(name) : gpu::EffectTechnique();
}

gpu::EffectVariable Variable(gpu::Effect* fx, const char* name) {
  return fx != nullptr ? fx->GetVariableByName(name) : gpu::EffectVariable();
}

}  // namespace

// The Effect base constructor runs first, so pFX_ is already set, or null, before any look-up.
BasicEffect::BasicEffect(gpu::Device* device, const std::wstring& fileName) : Effect(device, fileName) {
  // Each name must match a technique in the packed file; a name that does not match gives a handle
  // that does not work.
  Light1Tech = Technique(pFX_, "Light1");
  Light2Tech = Technique(pFX_, "Light2");
  Light3Tech = Technique(pFX_, "Light3");
  Light0TexTech = Technique(pFX_, "Light0Tex");
  Light1TexTech = Technique(pFX_, "Light1Tex");
  Light2TexTech = Technique(pFX_, "Light2Tex");
  Light3TexTech = Technique(pFX_, "Light3Tex");
  Light0TexAlphaClipTech = Technique(pFX_, "Light0TexAlphaClip");
  Light1TexAlphaClipTech = Technique(pFX_, "Light1TexAlphaClip");
  Light2TexAlphaClipTech = Technique(pFX_, "Light2TexAlphaClip");
  Light3TexAlphaClipTech = Technique(pFX_, "Light3TexAlphaClip");
  Light1FogTech = Technique(pFX_, "Light1Fog");
  Light2FogTech = Technique(pFX_, "Light2Fog");
  Light3FogTech = Technique(pFX_, "Light3Fog");
  Light0TexFogTech = Technique(pFX_, "Light0TexFog");
  Light1TexFogTech = Technique(pFX_, "Light1TexFog");
  Light2TexFogTech = Technique(pFX_, "Light2TexFog");
  Light3TexFogTech = Technique(pFX_, "Light3TexFog");
  Light0TexAlphaClipFogTech = Technique(pFX_, "Light0TexAlphaClipFog");
  Light1TexAlphaClipFogTech = Technique(pFX_, "Light1TexAlphaClipFog");
  Light2TexAlphaClipFogTech = Technique(pFX_, "Light2TexAlphaClipFog");
  Light3TexAlphaClipFogTech = Technique(pFX_, "Light3TexAlphaClipFog");

  // The As* calls give typed views, so Render can call SetFloat and SetFloatVector directly.
  WorldViewProj = Variable(pFX_, "gWorldViewProj").AsMatrix();
  World = Variable(pFX_, "gWorld").AsMatrix();
  WorldInvTranspose = Variable(pFX_, "gWorldInvTranspose").AsMatrix();
  TexTransform = Variable(pFX_, "gTexTransform").AsMatrix();
  EyePosW = Variable(pFX_, "gEyePosW").AsVector();
  FogColor = Variable(pFX_, "gFogColor").AsVector();
  FogStart = Variable(pFX_, "gFogStart").AsScalar();
  FogRange = Variable(pFX_, "gFogRange").AsScalar();
  // DirLights and Mat stay untyped and are written as raw bytes with SetRawValue, as Render does
  // for the 192-byte light array.
  DirLights = Variable(pFX_, "gDirLights");
  Mat = Variable(pFX_, "gMaterial");
  DiffuseMap = Variable(pFX_, "gDiffuseMap").AsShaderResource();
}

}  // namespace D3D11
