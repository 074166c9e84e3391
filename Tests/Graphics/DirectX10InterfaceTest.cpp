// Call-level tests of the renderer's start-up, swap chain, sizes and window state on the recording device.
#include <cmath>

#include "Graphics/GraphicsLibraryInterface.h"
#include "RendererFixture.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::DirectX10Interface;
using Strings = std::vector<std::string>;

// Wraps one value in an engine pointer and sends it at once, so a message with exactly one
// argument takes a single call; messages with no argument or with two call SendImmediate directly.
template <class T>
void Send(MessageHandler& bus, const std::string& name, T value) {
  bus.SendImmediate(name, MakeAbstractPointer(value));
}

TEST_F(RendererFixture, InitShowsTheWindowThenActivatesIt) {
  DirectX10Interface& renderer = StartRenderer();
  // The activation the renderer posts is answered by its own listener with one more "ShowWindow".
  EXPECT_EQ(Posted(), (Strings{"ShowWindow", "WindowActivated", "ShowWindow"}));
  // After start the renderer is reachable through the static Instance pointer and starts in full
  // screen.
  EXPECT_EQ(DirectX10Interface::Instance(), &renderer);
  EXPECT_TRUE(renderer.IsFullScreen());
  ASSERT_NE(renderer.GetBackBufferView(), nullptr);
  // The depth-stencil buffer follows the client size, 1280 wide by default here, not the render
  // size; its format carries 24 bits of depth and 8 of stencil.
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Width(), 1280u);
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->GetFormat(), gpu::Format::D24_Unorm_S8_Uint);
}

TEST_F(RendererFixture, SwapChainIsFullScreenSingleSampledOfTheClientSize) {
  DirectX10Interface& renderer = StartRenderer(1024, 600);
  // The one creation line packs the client size, a 60/1 refresh rate, the colour format, one
  // sample at quality 0, one buffer and windowed=0; the switch to full screen is then issued once,
  // on that same chain, with state 1.
  EXPECT_EQ(LinesStartingWith("CreateSwapChain "),
            Strings{"CreateSwapChain 1024x600 60/1 R8G8B8A8_UNORM samples=1/0 buffers=1 windowed=0"});
  EXPECT_EQ(LinesStartingWith("SetFullscreenState "),
            Strings{"SetFullscreenState " + Recorder().NameOf(renderer.GetSwapChain()) + " 1"});
}

TEST_F(RendererFixture, RenderTexturesAreOfTheRenderSizeWhateverTheClientSize) {
  DirectX10Interface& renderer = StartRenderer(640, 480);
  // With a 640x480 client, each of the four colour targets keeps the 1280x720 render size.
  for (RenderTexture* texture :
       {&renderer.SceneTexture(), &renderer.HudTexture(), &renderer.GlowTextureA(), &renderer.GlowTextureB()}) {
    ASSERT_NE(texture->GetColorTexture(), nullptr);
    EXPECT_EQ(texture->GetColorTexture()->Width(), 1280u);
    EXPECT_EQ(texture->GetColorTexture()->Height(), 720u);
    // Eleven levels is the full mip chain for 1280: halving 1280 reaches 1 after 10 steps, and the
    // top level makes 11.
    EXPECT_EQ(texture->GetColorTexture()->MipLevels(), 11u);
  }
  // Only the depth buffer follows the smaller client.
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Width(), 640u);
}

// One resolution text and the render size expected after it; a rejected text leaves the 1280x720
// default.
struct ResolutionCase {
  const char* text;
  unsigned width, height;  // expected render size afterwards
};

// Only exact lower-case names change the size: "800X450" with a capital X, "800x450 " with a
// trailing space and the empty string all leave 1280x720.
TEST_F(RendererFixture, ChangeResolutionAcceptsOnlyTheSevenExactNames) {
  // clang-format off
  const ResolutionCase cases[] = {
      {"800x450", 800, 450},  {"800X450", 1280, 720}, {"800x450 ", 1280, 720}, {"1920x1080", 1920, 1080},
      {"640x360", 640, 360},  {"", 1280, 720},        {"1280x720", 1280, 720},
  };
  // clang-format on
  for (const ResolutionCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts a fresh renderer, so a rejected text is checked against the default and not
    // against the previous case's size; the reset at the end destroys it before the next start.
    DirectX10Interface& renderer = StartRenderer();
    Send(*bus_, "ChangeResolution", std::string(c.text));
    EXPECT_EQ(renderer.RenderWidth(), c.width);
    EXPECT_EQ(renderer.RenderHeight(), c.height);
    EXPECT_EQ(renderer.SceneTexture().GetColorTexture()->Width(), c.width);
    EXPECT_EQ(renderer.HudTexture().GetColorTexture()->Height(), c.height);
    // The projection's aspect is the render size's, not the client's.
    const XMMATRIX& proj = renderer.GetProjection();
    // A perspective projection keeps proj(0,0) = proj(1,1) / aspect, so multiplying by
    // width/height must give proj(1,1) back; for 800x450 the aspect is 1.777…
    EXPECT_NEAR(proj(0, 0) * c.width / c.height, proj(1, 1), 1e-4f);
    EXPECT_NEAR(proj(2, 2), -1.001001f, 1e-6f);
    renderer_.reset();
  }
}

TEST_F(RendererFixture, MalformedResolutionAndClientMessagesAreIgnored) {
  DirectX10Interface& renderer = StartRenderer();
  testing::internal::CaptureStdout();
  // Each malformed send below prints one line naming the expected and received argument types and
  // changes nothing: a number instead of a string, no argument at all, one number, and two
  // numbers.
  Send(*bus_, "ChangeResolution", 800.0);
  bus_->SendImmediate("ChangeResolution");
  Send(*bus_, "SetClientWindow", 640.0);
  bus_->SendImmediate("SetClientWindow", MakeAbstractPointer(640.0), MakeAbstractPointer(480.0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Renderer: \"ChangeResolution\" ignored: expects (string), got (number)\n"
            "Renderer: \"ChangeResolution\" ignored: expects (string), got ()\n"
            "Renderer: \"SetClientWindow\" ignored: expects (engine value, engine value), got (number)\n"
            "Renderer: \"SetClientWindow\" ignored: expects (engine value, engine value), got (number, number)\n");
  EXPECT_EQ(renderer.RenderWidth(), 1280u);
  EXPECT_EQ(renderer.ClientWidth(), 1280u);
  EXPECT_EQ(renderer.ClientHeight(), 720u);
  // An argument past the name is not looked at.
  bus_->SendImmediate("ChangeResolution", MakeAbstractPointer(std::string("800x450")), MakeAbstractPointer(1.0));
  // The extra argument after the valid string is ignored, so 800x450 still applies.
  EXPECT_EQ(renderer.RenderWidth(), 800u);
}

TEST_F(RendererFixture, AClientSizeOfAnotherTypeIsIgnoredWithOneLine) {
  DirectX10Interface& renderer = StartRenderer();
  // The check sees only engine values; the sizes are read as the window's unsigned ones. A size
  // of a wider type, in either place, leaves both sizes as they were.
  testing::internal::CaptureStdout();
  // Both sizes are size_t here; the printed line names the first position as the one expecting
  // unsigned int.
  bus_->SendImmediate("SetClientWindow", MakeAbstractPointer(std::size_t{800}), MakeAbstractPointer(std::size_t{600}));
  // The first size is now of the right type and the second is not, so the printed line names the
  // second position instead.
  bus_->SendImmediate("SetClientWindow", MakeAbstractPointer(800u), MakeAbstractPointer(std::size_t{600}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Renderer: \"SetClientWindow\" ignored: expects (unsigned int, engine value), "
            "got (engine value, engine value)\n"
            "Renderer: \"SetClientWindow\" ignored: expects (engine value, unsigned int), "
            "got (engine value, engine value)\n");
  EXPECT_EQ(renderer.ClientWidth(), 1280u);
  EXPECT_EQ(renderer.ClientHeight(), 720u);
}

TEST_F(RendererFixture, ClientSizeTakesEffectAtTheNextResize) {
  DirectX10Interface& renderer = StartRenderer();
  Recorder().ClearLog();
  // Setting the client size updates ClientWidth at once but issues no ResizeBuffers; only
  // "OnResize" resizes the chain, the depth buffer and the viewport to the new size.
  bus_->SendImmediate("SetClientWindow", MakeAbstractPointer(800u), MakeAbstractPointer(600u));
  EXPECT_EQ(renderer.ClientWidth(), 800u);
  EXPECT_TRUE(LinesStartingWith("ResizeBuffers").empty());
  bus_->SendImmediate("OnResize");
  EXPECT_EQ(LinesStartingWith("ResizeBuffers"),
            Strings{"ResizeBuffers " + Recorder().NameOf(renderer.GetSwapChain()) + " 1 800x600 R8G8B8A8_UNORM"});
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Width(), 800u);
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Height(), 600u);
  EXPECT_EQ(renderer.GetScreenViewport().width, 800.0f);
  EXPECT_EQ(renderer.GetScreenViewport().height, 600.0f);
}

TEST_F(RendererFixture, MinimisedZeroClientSizeKeepsTheBuffers) {
  DirectX10Interface& renderer = StartRenderer();
  gpu::Texture2D* depth = renderer.GetDepthStencilBuffer();
  const float aspectEntry = renderer.GetProjection()(0, 0);
  Recorder().ClearLog();
  // A 0x0 client, as when minimised, triggers no resize and no texture creation at "OnResize"; the
  // depth buffer stays the same object and the projection keeps its entry.
  bus_->SendImmediate("SetClientWindow", MakeAbstractPointer(0u), MakeAbstractPointer(0u));
  bus_->SendImmediate("OnResize");
  EXPECT_TRUE(LinesStartingWith("ResizeBuffers").empty());
  EXPECT_TRUE(LinesStartingWith("CreateTexture2D").empty());
  EXPECT_EQ(renderer.GetDepthStencilBuffer(), depth);
  EXPECT_EQ(renderer.GetProjection()(0, 0), aspectEntry);
  // A frame in that state still draws into the last real size and presents.
  renderer.Render(0.016f);
  EXPECT_EQ(LinesStartingWith("Present").size(), 1u);
}

TEST_F(RendererFixture, FullScreenMessageTogglesAndShowsTheWindowEachTime) {
  DirectX10Interface& renderer = StartRenderer();
  Posted().clear();
  Recorder().ClearLog();
  const std::string oldChain = Recorder().NameOf(renderer.GetSwapChain());
  // Each "FullScreenMSG" flips the state. The first leaves full screen on the old chain and
  // creates a windowed one; the second returns to full screen.
  bus_->SendImmediate("FullScreenMSG");
  EXPECT_FALSE(renderer.IsFullScreen());
  EXPECT_FALSE(renderer.GetSwapChain()->GetFullscreenState());
  // The old chain leaves full screen before the windowed one replaces it.
  EXPECT_EQ(LinesStartingWith("SetFullscreenState"), Strings{"SetFullscreenState " + oldChain + " 0"});
  // The last ten characters of the newest creation line are exactly "windowed=1".
  EXPECT_EQ(LinesStartingWith("CreateSwapChain").back().substr(LinesStartingWith("CreateSwapChain").back().size() - 10),
            "windowed=1");
  bus_->SendImmediate("FullScreenMSG");
  EXPECT_TRUE(renderer.IsFullScreen());
  EXPECT_TRUE(renderer.GetSwapChain()->GetFullscreenState());
  Deliver();
  // Posts appear only after Deliver; each toggle adds one "ShowWindow".
  EXPECT_EQ(Posted(), (Strings{"ShowWindow", "ShowWindow"}));
}

TEST_F(RendererFixture, DeactivationInFullScreenGoesWindowedAndActivationRestores) {
  DirectX10Interface& renderer = StartRenderer();
  Posted().clear();
  // Losing focus in full screen drops to windowed but sets the flag that restores full screen on
  // the next activation.
  bus_->SendImmediate("WindowDeactivated");
  EXPECT_FALSE(renderer.IsFullScreen());
  EXPECT_TRUE(renderer.RestoresFullScreen());
  Deliver();
  EXPECT_EQ(Posted(), (Strings{"MinimizeWindow", "ShowWindow"}));
  Posted().clear();
  bus_->SendImmediate("WindowActivated");
  EXPECT_TRUE(renderer.IsFullScreen());
  EXPECT_TRUE(renderer.GetSwapChain()->GetFullscreenState());
  Deliver();
  // The activation itself (sent here, seen by the capture), then SetFullScreen's and its own show.
  EXPECT_EQ(Posted(), (Strings{"WindowActivated", "ShowWindow", "ShowWindow"}));
}

TEST_F(RendererFixture, DeactivationWhileWindowedChangesNothing) {
  DirectX10Interface& renderer = StartRenderer();
  // The renderer is made windowed first, so deactivation sets no restore flag and activation
  // creates no swap chain.
  bus_->SendImmediate("FullScreenMSG");
  Deliver();
  Posted().clear();
  Recorder().ClearLog();
  bus_->SendImmediate("WindowDeactivated");
  EXPECT_FALSE(renderer.RestoresFullScreen());
  bus_->SendImmediate("WindowActivated");
  EXPECT_FALSE(renderer.IsFullScreen());
  EXPECT_TRUE(LinesStartingWith("CreateSwapChain").empty());
  Deliver();
  EXPECT_EQ(Posted(), (Strings{"WindowActivated", "ShowWindow"}));
}

// A level name and whether the game is still paused after an activation.
struct PauseCase {
  const char* level;
  bool pausedAfter;
};

TEST_F(RendererFixture, ActivationUnpausesOnlyTheMenuLevels) {
  // clang-format off
  const PauseCase cases[] = {
      {"SplashScreens", false}, {"LevelTitleScreen", false}, {"LoadingScreen", false}, {"Arena", true},
      {"splashscreens", true},
  };
  // clang-format on
  StartRenderer();
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.level);
    // Each case sets the current level and pauses the game before activating. The match is
    // case-sensitive: "splashscreens" stays paused while "SplashScreens" does not.
    root_->Add<std::string>(c.level, "CurrentLevel");
    root_->Add<bool>(true, "isGamePaused");
    bus_->SendImmediate("WindowActivated");
    EXPECT_EQ(*root_->GetHandle<bool>("isGamePaused"), c.pausedAfter);
  }
}

TEST_F(RendererFixture, FieldOfViewIsClampedAndNegativeKeepsIt) {
  DirectX10Interface& renderer = StartRenderer();
  struct Case {
    float given, stored;
  } cases[] = {{5.0f, 3.14159265f}, {0.0f, 0.001f}, {1.0f, 1.0f}, {-3.0f, 1.0f}};
  for (const Case& c : cases) {
    renderer.SetFieldOfView(c.given);
    EXPECT_FLOAT_EQ(renderer.FieldOfView(), c.stored) << c.given;
    // proj(1,1) is the cotangent of half the field of view; for 1.0 that is cos(0.5)/sin(0.5) ≈
    // 1.8305. The tolerance is relative because at 0.001 the value is about 2000.
    const float h = std::cos(c.stored / 2) / std::sin(c.stored / 2);
    EXPECT_NEAR(renderer.GetProjection()(1, 1), h, std::fabs(h) * 1e-4f);
  }
}

TEST_F(RendererFixture, FailedPresentStopsDrawingUntilActivation) {
  DirectX10Interface& renderer = StartRenderer();
  Posted().clear();
  // An occluded present marks the renderer minimised. After that, neither Render nor "OnResize"
  // records any device call, and one "MinimizeWindow" is posted; activation clears the state, and
  // the next frame presents once.
  Recorder().SetPresentStatus(gpu::PresentStatus::Occluded);
  renderer.Render(0.016f);
  EXPECT_TRUE(renderer.IsMinimized());
  Recorder().ClearLog();
  renderer.Render(0.016f);
  bus_->SendImmediate("OnResize");
  EXPECT_TRUE(Recorder().Log().empty());
  Deliver();
  EXPECT_EQ(Posted(), Strings{"MinimizeWindow"});
  Recorder().SetPresentStatus(gpu::PresentStatus::Ok);
  bus_->SendImmediate("WindowActivated");
  EXPECT_FALSE(renderer.IsMinimized());
  renderer.Render(0.016f);
  EXPECT_EQ(LinesStartingWith("Present").size(), 1u);
}

TEST_F(RendererFixture, DestructionRemovesTheListenersAndThePointer) {
  StartRenderer();
  // After destruction Instance is null and each listed message has no listener left. The two sends
  // at the end must then pass without reaching the destroyed renderer.
  renderer_.reset();
  EXPECT_EQ(DirectX10Interface::Instance(), nullptr);
  for (const char* name :
       {"msgObjectDestroyed", "msgObjectCreated", "msgLevelObjectCreated", "msgUnloadLevel", "LevelInitializeComplete",
        "LoadShaders", "OnResize", "SetClientWindow", "FullScreenMSG", "WindowDeactivated", "msgSetWorldObjectAlpha",
        "SetObjectAlpha", "SetSpriteWorldObjectAlpha", "SetWorldObjectColor", "SetHUDObjectColor",
        "LoadRemainingShaders", "ChangeResolution", "ResourceReloaded"})
    EXPECT_EQ(bus_->GetListenerCount(name), 0u) << name;
  // Only the fixture's own capture listener is left.
  EXPECT_EQ(bus_->GetListenerCount("WindowActivated"), 1u);
  bus_->SendImmediate("FullScreenMSG");
  bus_->SendImmediate("ChangeResolution", MakeAbstractPointer(std::string("800x450")));
}

TEST_F(RendererFixture, NoDeviceShowsBothBoxesAndLeavesNoRenderer) {
  // With a factory that gives no device, InitRenderer fails. It prints the device failure before
  // the unsupported-card text and leaves no renderer; Update and Render on Graphics must then run
  // without one.
  D3D10::DirectX10Interface::SetDeviceFactory(&MakeNoDevice);
  testing::internal::CaptureStdout();
  Graphics graphics;
  EXPECT_FALSE(graphics.InitRenderer());
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t device = out.find("Direct3D10 Device Creation Failed.");
  const size_t card = out.find("Sorry, your graphics card is not supported");
  ASSERT_NE(device, std::string::npos);
  ASSERT_NE(card, std::string::npos);
  EXPECT_LT(device, card);
  EXPECT_EQ(graphics.GetRenderer(), nullptr);
  EXPECT_EQ(DirectX10Interface::Instance(), nullptr);
  graphics.Update(0.016f);  // no renderer: nothing to call
  graphics.Render(0.016f);
}

TEST_F(RendererFixture, CreateRendererReplacesTheOldRenderer) {
  Graphics graphics;
  ASSERT_TRUE(graphics.InitRenderer());
  EXPECT_EQ(graphics.RendererKind(), 1);
  RenderInterface* first = graphics.GetRenderer();
  ASSERT_NE(first, nullptr);
  // Creating a second renderer moves Instance to the new one, and "FullScreenMSG" has a single
  // listener, so the old renderer's listeners are gone.
  ASSERT_TRUE(graphics.CreateRenderer());
  EXPECT_EQ(DirectX10Interface::Instance(), graphics.GetRenderer());
  EXPECT_EQ(bus_->GetListenerCount("FullScreenMSG"), 1u);
}

TEST_F(RendererFixture, SystemPhasesPrintAndOwnTheGraphicsObject) {
  GraphicsInterface system;
  testing::internal::CaptureStdout();
  // Each phase prints its name in order. Start creates the graphics object with a renderer, and
  // Exit clears both static pointers before Unload.
  system.Load();
  system.Start();
  ASSERT_NE(GraphicsInterface::GetGraphics(), nullptr);
  EXPECT_NE(GraphicsInterface::GetGraphics()->GetRenderer(), nullptr);
  system.Update(0.016f);
  system.Exit();
  EXPECT_EQ(GraphicsInterface::GetGraphics(), nullptr);
  EXPECT_EQ(DirectX10Interface::Instance(), nullptr);
  system.Unload();
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t load = out.find("LoadGraphics\n"), start = out.find("StartGraphics\n");
  ASSERT_NE(load, std::string::npos) << out;
  ASSERT_NE(start, std::string::npos) << out;
  EXPECT_LT(load, start);
  EXPECT_NE(out.find("ExitGraphics\nUnloadGraphics\n"), std::string::npos) << out;
}

TEST_F(RendererFixture, FailedStartStillPrintsAndFramesDoNothing) {
  D3D10::DirectX10Interface::SetDeviceFactory(&MakeNoDevice);
  GraphicsInterface system;
  testing::internal::CaptureStdout();
  // A failed start prints the unsupported-card text directly before "StartGraphics", and Update
  // and Exit then run with no renderer.
  system.Start();
  system.Update(0.016f);
  system.Exit();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Sorry, your graphics card is not supported\nStartGraphics\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace graphics_test
