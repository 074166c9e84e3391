// Call-level tests of the renderer's frame on the recording device: the camera, the order of the passes, the
// glow post effect's pass table and the composition, in a copy of the game's working folder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Core/ObjectAnnouncement.h"
#include "Graphics/ContentObjects.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Glow.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "RendererFixture.h"
#include "Support/SceneObjects.h"
#include "Support/WorkingFolder.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::DirectX10Interface;
using D3D10::DrawQuadEffect;
using D3D10::EffectRegistry;
using Strings = std::vector<std::string>;

const char* const kQuadFx = ".\\shaders\\PostProcessing.fx";

class FrameTest : public RendererFixture {
 protected:
  DataHandle<Database> AddLevel(const std::string& name) { return scene_objects::AddLevel(*root_, name); }
  void AddMainCamera(const DataHandle<Database>& level, XMFLOAT3 position, XMFLOAT3 view) {
    scene_objects::AddMainCamera(level, position, view);
  }

  void Unpause() { *root_->GetHandle<bool>("isGamePaused") = false; }

  PostEffect_Glow& Glow() {
    return *static_cast<PostEffect_Glow*>(EffectRegistry::DrawQuadFX->vecAll_[DrawQuadEffect::GLOW]);
  }

  // Names the renderer's targets and their colour views as the log shows them.
  void NameTargets() {
    DirectX10Interface& r = *renderer_;
    // clang-format off
    const std::pair<const char*, RenderTexture*> textures[] = {
        {"scene", &r.SceneTexture()}, {"hud", &r.HudTexture()},  {"glowA", &r.GlowTextureA()},
        {"glowB", &r.GlowTextureB()}, {"rt0", &Glow().Target(0)}, {"rt1", &Glow().Target(1)},
        {"rt2", &Glow().Target(2)},   {"rt3", &Glow().Target(3)}, {"rt4", &Glow().Target(4)}};
    // clang-format on
    for (const auto& [label, texture] : textures) {
      names_[Recorder().NameOf(texture->GetColorTarget())] = label;
      names_[Recorder().NameOf(texture->GetColorMap())] = label;
    }
    names_[Recorder().NameOf(r.GetBackBufferView())] = "back";
    names_["null"] = "null";
  }

  // One glowing box under one light, drawn into the shadow map, the scene and the glow map: the
  // renderer started, the level announced and one frame rendered, its calls in the log alone.
  DirectX10Interface& RenderGlowingBoxFrame() {
    DirectX10Interface& renderer = StartRenderer();
    DataHandle<Database> level = AddLevel("Arena");
    DataHandle<Database> box =
        scene_objects::AddMeshObject(level, "Box", "Box.mesh", {0, 0, 5}, {1, 1, 1}, {1, 1, 1, 1});
    scene_objects::AddGlow(box, {1, 0, 0});
    scene_objects::AddDirectionalLight(level, "Sun", {0, -1, 0});
    bus_->SendImmediate("LoadShaders");
    scene_objects::AnnounceLevel(*bus_, level, "Arena");
    Unpause();
    NameTargets();
    renderer.Update(0.016f);
    Recorder().ClearLog();
    renderer.Render(0.016f);
    return renderer;
  }

  std::string Label(const std::string& name) {
    auto found = names_.find(name);
    return found == names_.end() ? "?" + name : found->second;
  }

  // The frame as targets, quad-effect inputs, technique applications and the present:
  // "target scene", "gTexture=rt0", "gBlendFactor=0.8", "BlurHorizontalTech", "present".
  Strings Trace(bool withInputs) {
    Strings trace;
    const std::string quadSet = std::string("EffectSet ") + kQuadFx + " ";
    const std::string quadResource = std::string("EffectSetResource ") + kQuadFx + " ";
    const std::string quadApply = std::string("EffectApply ") + kQuadFx + " ";
    for (const std::string& line : Recorder().Log()) {
      if (line.rfind("SetRenderTargets [", 0) == 0) {
        trace.push_back("target " + Label(line.substr(18, line.find(']') - 18)));
      } else if (line.rfind(quadApply, 0) == 0) {
        trace.push_back(line.substr(quadApply.size(), line.find('/') - quadApply.size()));
      } else if (line.rfind("EffectApply ", 0) == 0) {
        // Another effect: named by its file ("EffectApply .\\shaders\\basic.fx Tech/P0" gives "basic.fx").
        const size_t file = line.rfind('\\', line.find(' ', 12)) + 1;
        trace.push_back(line.substr(file, line.find(' ', file) - file));
      } else if (withInputs && line.rfind(quadResource, 0) == 0) {
        trace.push_back(line.substr(quadResource.size(), line.find('[') - quadResource.size()) + "=" +
                        Label(line.substr(line.find("= ") + 2)));
      } else if (withInputs && line.rfind(quadSet + "gBlendFactor", 0) == 0) {
        trace.push_back("gBlendFactor=" + line.substr(line.find("= ") + 2));
      } else if (line.rfind("Present ", 0) == 0) {
        trace.push_back("present");
      }
    }
    return trace;
  }

  // The last "gWorldViewProj" written into the quad effect, as the log prints its numbers.
  std::string LastQuadTransform() {
    const Strings sets = LinesStartingWith(std::string("EffectSet ") + kQuadFx + " gWorldViewProj");
    return sets.empty() ? "" : sets.back().substr(sets.back().find("= ") + 2);
  }

  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
  std::map<std::string, std::string> names_;
};

// clang-format off
// The glow's pass table once a previous glow map exists (glowA drawn this frame, glowB last frame).
const Strings kGlowWithPrevious = {
    "target rt0",   "gTexture=glowA",    "BlurHorizontalTech", "target rt1",       "gTexture=rt0",   "BlurVerticalTech",
    "target rt2",   "gTexture=rt1",      "BlurHorizontalTech", "target rt3",       "gTexture=rt2",   "BlurVerticalTech",
    "target glowA", "gBlendFactor=0.8",  "gTexture=rt3",       "gTexture2=glowB",  "AddTech",        "target rt4",
    "gBlendFactor=2", "gTexture=scene",  "gGlowTexture=glowA", "GlowTech"};
// clang-format on

TEST_F(FrameTest, PassesRunInOrderThroughTheGlowToTheComposition) {
  DirectX10Interface& renderer = RenderGlowingBoxFrame();
  // clang-format off
  const Strings expected = {"target null", "ShadowMap.fx", "target back", "target scene", "basic.fx",
                            "target glowA", "GlowMap.fx",
                            "target rt0",  "BlurHorizontalTech", "target rt1", "BlurVerticalTech",
                            "target rt2",  "BlurHorizontalTech", "target rt3", "BlurVerticalTech",
                            "target glowA", "AddTech", "target rt4", "GlowTech",
                            "target hud",  "target back", "DrawImageTech", "DrawImageAlphaBlendTech", "present"};
  // clang-format on
  EXPECT_EQ(Trace(false), expected);
  EXPECT_EQ(renderer.PostResult(), &Glow().Target(4));
  // The post effect's passes each draw the quad once, and so do the two composition passes;
  // none is skipped for a layout or a program.
  const Strings quadDraws = LinesStartingWith("DrawIndexed 6 0 0");
  EXPECT_EQ(quadDraws.size(), 8u);
  for (const std::string& draw : LinesStartingWith("DrawIndexed"))
    EXPECT_EQ(draw.find("skipped"), std::string::npos) << draw;
}

// A buffer bound with another stride than its record's size draws garbage while every call succeeds.
TEST_F(FrameTest, VertexBuffersAreBoundWithTheSizeOfTheirRecords) {
  DirectX10Interface& renderer = RenderGlowingBoxFrame();
  uint32_t boxRecord = 0;
  ASSERT_TRUE(renderer.Meshes().FindMesh("Box.mesh", boxRecord));
  const struct {
    const char* what;
    gpu::Buffer* buffer;
    size_t recordBytes;
  } cases[] = {{"the box's record", renderer.Meshes().Meshes()[boxRecord].VertexBuffer, sizeof(ModelVertex)},
               {"the full-screen quad", renderer.QuadVertexBuffer(), sizeof(PosNormalTexVertex)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bound = "SetVertexBuffers 0 [" + Recorder().NameOf(c.buffer) + "/";
    const Strings lines = LinesStartingWith(bound);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line, bound + std::to_string(c.recordBytes) + "/0]");
  }
}

TEST_F(FrameTest, GlowPassTableCombinesWithThePreviousMapOnlyWhenThereIsOne) {
  DirectX10Interface& renderer = StartRenderer();
  AddLevel("Arena");
  NameTargets();
  // Before the first unpaused update no glow map is chosen, so there is nothing to carry over.
  Recorder().ClearLog();
  renderer.Render(0.016f);
  Strings trace = Trace(true);
  Strings glow(std::find(trace.begin(), trace.end(), "target rt0"),
               std::find(trace.begin(), trace.end(), "target hud"));
  // clang-format off
  const Strings withoutPrevious = {
      "target rt0", "gTexture=null", "BlurHorizontalTech", "target rt1",     "gTexture=rt0",   "BlurVerticalTech",
      "target rt2", "gTexture=rt1",  "BlurHorizontalTech", "target rt3",     "gTexture=rt2",   "BlurVerticalTech",
      "target rt4", "gBlendFactor=2", "gTexture=scene",    "gGlowTexture=rt3", "GlowTech"};
  // clang-format on
  EXPECT_EQ(glow, withoutPrevious);
  // This frame's map alone: blurred and added to the scene, nothing carried into it.
  Glow().SetGlowMaps(&renderer.GlowTextureA(), nullptr);
  Recorder().ClearLog();
  EXPECT_EQ(Glow().Apply(renderer.GetDevice(), &renderer.SceneTexture()), &Glow().Target(4));
  Strings currentOnly = withoutPrevious;
  currentOnly[1] = "gTexture=glowA";
  EXPECT_EQ(Trace(true), currentOnly);
  // Two unpaused frames: glowA, then glowB with glowA as the previous map.
  Unpause();
  renderer.Update(0.016f);
  Recorder().ClearLog();
  renderer.Render(0.016f);
  trace = Trace(true);
  glow.assign(std::find(trace.begin(), trace.end(), "target rt0"), std::find(trace.begin(), trace.end(), "target hud"));
  EXPECT_EQ(glow, kGlowWithPrevious);
  renderer.Update(0.016f);
  EXPECT_EQ(renderer.CurrentGlowTexture(), &renderer.GlowTextureB());
  EXPECT_EQ(renderer.PreviousGlowTexture(), &renderer.GlowTextureA());
}

TEST_F(FrameTest, PausedUpdateKeepsTheGlowTargetsAndTheCamera) {
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  AddMainCamera(level, {0, 10, -20}, {0, 0, 1});
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  *root_->GetHandle<bool>("isGamePaused") = true;
  renderer.Update(0.016f);
  EXPECT_EQ(renderer.CurrentGlowTexture(), nullptr);
  EXPECT_EQ(renderer.GetEyePosition().y, 0.0f);
  EXPECT_EQ(*level.GetHandle<Database>("CurrentCamera").GetHandle<double>("PositionY"), 0.0);
  Unpause();
  renderer.Update(0.016f);
  EXPECT_EQ(renderer.CurrentGlowTexture(), &renderer.GlowTextureA());
  EXPECT_EQ(renderer.PreviousGlowTexture(), &renderer.GlowTextureB());
  EXPECT_EQ(renderer.GetEyePosition().y, 10.0f);
}

struct CameraCase {
  const char* what;
  XMFLOAT3 view;
  XMFLOAT3 expectedView, expectedUp;  // what "CurrentCamera" receives
  bool viewMoves;                     // false: the previous view matrix stays
};

TEST_F(FrameTest, CurrentCameraFollowsTheMainCamera) {
  const float h = 0.70710678f;
  const CameraCase cases[] = {
      {"ahead", {0, 0, 1}, {0, 0, h}, {0, h, 0}, true},
      {"straight down", {0, -1, 0}, {0, -h, 0}, {0, 0, 0}, false},
      {"straight up", {0, 2, 0}, {0, 0.8944272f, 0}, {0, 0, 0}, false},
      {"nowhere", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
  };
  DirectX10Interface& renderer = StartRenderer();
  Unpause();
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.what);
    DataHandle<Database> level = AddLevel("Arena");
    // A known view to tell "kept" from "replaced": along -x from the origin.
    AddMainCamera(level, {0, 0, 0}, {-1, 0, 0});
    bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
    renderer.Update(0.016f);
    const XMMATRIX before = renderer.GetView();
    AddMainCamera(level, {0, 10, -20}, c.view);
    renderer.Update(0.016f);
    DataHandle<Database> camera = level.GetHandle<Database>("CurrentCamera");
    const double expected[9] = {0,
                                10,
                                -20,
                                c.expectedView.x,
                                c.expectedView.y,
                                c.expectedView.z,
                                c.expectedUp.x,
                                c.expectedUp.y,
                                c.expectedUp.z};
    const char* keys[9] = {"PositionX", "PositionY", "PositionZ", "ViewX", "ViewY", "ViewZ", "UpX", "UpY", "UpZ"};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(*camera.GetHandle<double>(keys[i]), expected[i], 1e-5) << keys[i];
    EXPECT_EQ(renderer.GetEyePosition().z, -20.0f);
    const XMMATRIX& view = renderer.GetView();
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) ASSERT_TRUE(std::isfinite(view(row, col)));
    if (c.viewMoves) {
      // Ten units ahead along +z lies on the view axis, ten units in front (-z in a right-handed view).
      const XMVECTOR ahead = XMVector3TransformCoord(XMVectorSet(0, 10, -10, 1), view);
      EXPECT_NEAR(XMVectorGetX(ahead), 0.0f, 1e-5f);
      EXPECT_NEAR(XMVectorGetY(ahead), 0.0f, 1e-5f);
      EXPECT_NEAR(XMVectorGetZ(ahead), -10.0f, 1e-4f);
    } else {
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(view(row, col), before(row, col));
    }
  }
}

TEST_F(FrameTest, LevelWithoutMainCameraKeepsTheLastView) {
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  AddMainCamera(level, {0, 10, -20}, {0, 0, 1});
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  Unpause();
  renderer.Update(0.016f);
  const XMMATRIX before = renderer.GetView();
  AddLevel("Menu");
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Menu")));
  renderer.Update(0.016f);
  EXPECT_EQ(renderer.GetView()(3, 1), before(3, 1));
  EXPECT_EQ(renderer.GetEyePosition().z, -20.0f);
  EXPECT_EQ(*root_->GetHandle<Database>("Levels")
                 .GetHandle<Database>("Menu")
                 .GetHandle<Database>("CurrentCamera")
                 .GetHandle<double>("PositionZ"),
            0.0);
}

void ExpectSameMatrix(const XMMATRIX& actual, const XMMATRIX& expected) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_EQ(actual(row, col), expected(row, col)) << row << ", " << col;
}

// A main camera lacking a key the renderer reads keeps the last good view, eye and record, and
// says so once; made again (or its level loaded again) it says so again.
TEST_F(FrameTest, ABrokenMainCameraKeepsTheLastGoodViewAndSaysSoOnce) {
  const content::Reader& reader = content::kCameraReader;
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  Unpause();
  for (const ContentBreak& broken : BreaksOf(reader, true)) {
    SCOPED_TRACE(broken.Name());
    DataHandle<Database> camera = scene_objects::AddMainCamera(level, {0, 10, -20}, {0, 0, 1});
    AddReaderParts(*camera, reader);
    // Announced as its level loaded again announces it: what was said of it before is said anew.
    AnnounceObject(msg::msgLevelObjectCreated, camera, "MainCamera", "Arena");
    renderer.Update(0.016f);
    const XMMATRIX before = renderer.GetView();
    broken.Apply(*camera);
    testing::internal::CaptureStdout();
    renderer.Update(0.016f);
    renderer.Update(0.016f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ArenaLine(broken, reader, "MainCamera"));
    ExpectSameMatrix(renderer.GetView(), before);
    EXPECT_EQ(renderer.GetEyePosition().z, -20.0f);
    EXPECT_EQ(*level.GetHandle<Database>("CurrentCamera").GetHandle<double>("PositionY"), 10.0);
  }
}

// Broken from the first frame: the view the renderer started with stays.
TEST_F(FrameTest, AMainCameraBrokenFromTheStartKeepsTheDefaultView) {
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  DataHandle<Database> camera = scene_objects::AddMainCamera(level, {0, 10, -20}, {0, 0, 1});
  camera.GetHandle<Database>("Camera")->Remove("viewY");
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  Unpause();
  const XMMATRIX start = renderer.GetView();
  testing::internal::CaptureStdout();
  renderer.Update(0.016f);
  renderer.Render(0.016f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Renderer: object \"MainCamera\" in level \"Arena\": its \"Camera\" has no double \"viewY\"; not "
            "followed\n");
  ExpectSameMatrix(renderer.GetView(), start);
  EXPECT_EQ(renderer.GetEyePosition().y, 0.0f);
}

struct FitCase {
  unsigned clientWidth, clientHeight;
  float sx, sy;
};

TEST_F(FrameTest, CompositionFitsTheRenderAspectIntoTheClientArea) {
  // clang-format off
  const FitCase cases[] = {
      {1600, 900, 1.0f, 1.0f},       // the same aspect: the picture fills the window
      {1000, 1000, 1.0f, 0.5625f},   // bars above and below
      {1920, 800, 0.7407407f, 1.0f}, // bars left and right
      {0, 0, 1.0f, 1.0f},            // minimised: no division by zero
  };
  // clang-format on
  DirectX10Interface& renderer = StartRenderer();
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.clientWidth);
    float sx = 0, sy = 0;
    DirectX10Interface::FitRenderAspect(c.clientWidth, c.clientHeight, 1280, 720, sx, sy);
    EXPECT_NEAR(sx, c.sx, 1e-6f);
    EXPECT_NEAR(sy, c.sy, 1e-6f);
    bus_->SendImmediate("SetClientWindow", MakeAbstractPointer(c.clientWidth), MakeAbstractPointer(c.clientHeight));
    bus_->SendImmediate("OnResize");
    Recorder().ClearLog();
    renderer.Render(0.016f);
    const std::string m = LastQuadTransform();
    float logged[16] = {};
    ASSERT_EQ(std::sscanf(m.c_str(), "%f %f %f %f %f %f", &logged[0], &logged[1], &logged[2], &logged[3], &logged[4],
                          &logged[5]),
              6)
        << m;
    EXPECT_NEAR(logged[0], c.sx, 1e-5f);
    EXPECT_NEAR(logged[5], c.sy, 1e-5f);
  }
}

struct OverMenuCase {
  double value;
  Strings composition;  // from the back buffer's binding on
};

TEST_F(FrameTest, SceneOverMenuDrawsTheHudFullAndTheSceneInsetOnlyForExactlyOne) {
  const OverMenuCase cases[] = {
      {1.0, {"target back", "gTexture=hud", "DrawImageTech", "gTexture=rt4", "DrawImageTech", "present"}},
      {0.999, {"target back", "gTexture=rt4", "DrawImageTech", "gTexture=hud", "DrawImageAlphaBlendTech", "present"}},
      {0.0, {"target back", "gTexture=rt4", "DrawImageTech", "gTexture=hud", "DrawImageAlphaBlendTech", "present"}},
  };
  DirectX10Interface& renderer = StartRenderer(1000, 1000);
  NameTargets();
  for (const OverMenuCase& c : cases) {
    SCOPED_TRACE(c.value);
    *root_->GetHandle<Database>("GlobalVariables").GetHandle<double>("DrawSceneOverMenu") = c.value;
    Recorder().ClearLog();
    renderer.Render(0.016f);
    const Strings trace = Trace(true);
    const auto last = std::find(trace.rbegin(), trace.rend(), "target back");
    EXPECT_EQ(Strings(last.base() - 1, trace.end()), c.composition);
    // The inset: half the fitted size, moved right by a tenth and down by three tenths of it.
    const std::string expected =
        c.value == 1.0 ? "0.5 0 0 0 0 0.28125 0 0 0 0 1 0 0.1 -0.16875 0 1" : "1 0 0 0 0 0.5625 0 0 0 0 1 0 0 0 0 1";
    EXPECT_EQ(LastQuadTransform(), expected);
  }
}

}  // namespace
}  // namespace graphics_test
