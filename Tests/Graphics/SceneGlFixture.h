// Shared fixture of the lit-scene tests on the GL device: a level, the mesh handler, lights,
// render states and a small colour target with its depth buffer, seen by a camera looking at the origin.
#pragma once

#include <memory>
#include <string>

#include "Core/Database.h"
#include "Graphics/MeshCompHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DepthTarget.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderStateSet.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "SceneBuilder.h"
#include "Support/EngineGlTest.h"

namespace graphics_test {

class SceneGlFixture : public gpu::test::EngineGlTest {
 protected:
  // The colour target's width and height in pixels.
  static constexpr uint32_t kSize = 128;

  void SetUp() override {
    EngineGlTest::SetUp();
    scene_ = std::make_unique<SceneBuilder>(*root_);
  }
  // Loads the scene effects and makes the render states and the target; a derived fixture calls
  // it once its own content is in place.
  void PrepareDrawing() {
    LoadSceneEffects();
    states_->Init(device_.Get());
    target_ = MakeColorTarget(kSize, kSize);
    depth_ = D3D10::CreateDepthTarget(*device_, kSize, kSize, gpu::Format::R24G8_Typeless,
                                      gpu::Format::D24_Unorm_S8_Uint, gpu::Format::R24_Unorm_X8_Typeless);
  }
  // Releases the target and the drawing parts before the device goes; a derived fixture releases
  // its own parts first.
  void TearDown() override {
    D3D10::SafeRelease(depth_.depth);
    D3D10::SafeRelease(depth_.read);
    target_ = {};
    lights_.reset();
    meshes_.reset();
    textures_.reset();
    states_.reset();
    scene_.reset();
    EngineGlTest::TearDown();
  }

  // A directional light "Sun" with these colours, handed to the light manager.
  DataHandle<Database> AddSun(DirectX::XMFLOAT3 direction, DirectX::XMFLOAT4 ambient,
                              DirectX::XMFLOAT4 diffuse = DirectX::XMFLOAT4(1, 1, 1, 1)) {
    DataHandle<Database> object = scene_->AddObject("Sun");
    DataHandle<Database> light = SceneBuilder::AddDirectionalLight(object, direction);
    light->Add<DirectX::XMFLOAT4>(ambient, "Ambient");
    light->Add<DirectX::XMFLOAT4>(diffuse, "Diffuse");
    lights_->CreateLight(device_.Get(), object, "Sun");
    return object;
  }

  // Rasterizer, blend and depth-stencil state 0, as the renderer selects them before a pass.
  void ResetStates() {
    const float zero[4] = {0, 0, 0, 0};
    states_->SetRasterizerState(device_.Get(), 0);
    states_->SetBlendState(device_.Get(), 0, zero, 0xFFFFFFFFu);
    states_->SetDepthStencilState(device_.Get(), 0, 0);
  }

  // Binds the target with its depth buffer and clears them: opaque black, depth 1.
  void BeginTarget() {
    BindTarget(target_, depth_.depth);
    const float black[4] = {0, 0, 0, 1};
    device_->ClearRenderTargetView(target_.rtv.Get(), black);
    device_->ClearDepthStencilView(depth_.depth, gpu::ClearDepth | gpu::ClearStencil, 1.0f, 0);
  }

  // The camera at eye_ looking at the origin, y up, 60 degrees high.
  DirectX::XMMATRIX ViewProj() const {
    using namespace DirectX;
    return XMMatrixLookAtRH(XMVectorSet(eye_.x, eye_.y, eye_.z, 1), XMVectorSet(0, 0, 0, 1), XMVectorSet(0, 1, 0, 0)) *
           XMMatrixPerspectiveFovRH(XM_PI / 3, 1.0f, 0.5f, 200.0f);
  }

  // The pixel a world point lands on.
  gpu::test::Rgba PixelOf(DirectX::XMFLOAT3 p) {
    using namespace DirectX;
    const XMVECTOR ndc = XMVector3TransformCoord(XMVectorSet(p.x, p.y, p.z, 1), ViewProj());
    const auto x = static_cast<uint32_t>((XMVectorGetX(ndc) * 0.5f + 0.5f) * kSize);
    const auto y = static_cast<uint32_t>((0.5f - XMVectorGetY(ndc) * 0.5f) * kSize);
    return PixelAt(target_.texture.Get(), x, y);
  }

  std::unique_ptr<SceneBuilder> scene_;
  std::unique_ptr<TextureCache> textures_ = std::make_unique<TextureCache>();
  std::unique_ptr<MeshCompHandler> meshes_ = std::make_unique<MeshCompHandler>();
  std::unique_ptr<LightManager> lights_ = std::make_unique<LightManager>();
  std::unique_ptr<RenderStateSet> states_ = std::make_unique<RenderStateSet>();
  gpu::test::ColorTarget target_;
  D3D10::DepthTargetViews depth_;
  DirectX::XMFLOAT3 eye_{0, 0, -3};
};

}  // namespace graphics_test
