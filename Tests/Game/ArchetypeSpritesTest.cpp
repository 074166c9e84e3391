// The six systems in-process on a level whose script makes HUD elements from archetypes mid-game, with a font and an
// image no level or menu names: drawn in each frame they live, made again after the level is loaded again.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/PerformanceCounter.h"
#include "FixtureLevel.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Support/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 600;  // frames in all, should the run lose its way

// The renderer draws on the recording device, whose call log shows what each frame drew.
gpu::Device* MakeRecordingDevice(HWND) { return new gpu::RecordingDevice(); }

std::int64_t gMicroseconds = 0;
std::int64_t FakeCount() { return gMicroseconds; }
std::int64_t FakeFrequency() { return 1000000; }

// The level script: on its fifth frame it makes the badge's text, its icon and an icon whose image
// has no file from their archetypes; on its tenth it destroys them, and the first time asks for
// its own level again, the second time ends the game.
std::string MakerScript() {
  const std::string made =
      "frame = 0\n"
      "made = {{'Badge', 'Badge0'}, {'BadgeIcon', 'BadgeIcon0'}, {'Lost', 'Lost0'}}\n";
  return made + fixture_level::kSceneStart +
         "function Update()\n"
         "  frame = frame + 1\n"
         "  local round = FindData('GlobalVariables.SpriteRound') or 0\n"
         "  if frame == 5 then\n"
         "    for _, m in ipairs(made) do SendImmediate('SCR:CreateObject', m[1], m[2]) end\n"
         "    SayHey(' made ' .. round)\n"
         "  elseif frame == 10 then\n"
         "    for _, m in ipairs(made) do SendImmediate('SCR:DestroyObject', m[2]) end\n"
         "    if round == 0 then\n"
         "      SetData('GlobalVariables.SpriteRound', 1)\n"
         "      SetData('NextLevel', 'SplashScreens')\n"
         "    else\n"
         "      SayHey(' done')\n"
         "      Send('ExitGameMSG')\n"
         "    end\n"
         "  end\n"
         "end\n"
         "function End() end\n";
}

// A HUD element of the archetype `name`: a text in `font`, or with `font` empty an image of `image`.
std::string HudArchetype(const std::string& name, const std::string& font, const std::string& image) {
  std::string hud = "<Database name=\"" + name + "\"><Database name=\"SpriteHUD\">";
  if (!font.empty())
    hud += "<int name=\"IsText\">1</int><string name=\"Font\">" + font +
           "</string><string name=\"Message\">AV</string><double name=\"PixelScale\">0.05</double>";
  else
    hud += "<int name=\"IsText\">0</int><string name=\"ImageFileName\">" + image +
           "</string><double name=\"Width\">0.1</double>";
  return hud +
         "<xmfloat4 name=\"Color\">1 1 1 1</xmfloat4><char name=\"HorizontalAlignment\">C</char>"
         "<char name=\"VerticalAlignment\">C</char><double name=\"ScreenPositionX\">0</double>"
         "<double name=\"ScreenPositionY\">0</double></Database></Database>";
}

// What the frames drew of the badge: in how many frames of each round its text and its icon were.
struct Drawn {
  int textFrames[2] = {0, 0};
  int iconFrames[2] = {0, 0};
  int frames = 0;
};
Drawn* gDrawn = nullptr;

// True when the frame's log draws with `view` bound as the sprite's texture.
bool DrawsWith(const std::vector<std::string>& log, gpu::RecordingDevice& device, const void* view) {
  const std::string setting = "Sprite.fx gFontTexture[0+1] = ", bound = setting + device.NameOf(view);
  bool boundNow = false;
  for (const std::string& line : log) {
    if (line.rfind("EffectSetResource ", 0) == 0 && line.find(setting) != std::string::npos)
      boundNow = line.size() >= bound.size() && line.compare(line.size() - bound.size(), bound.size(), bound) == 0;
    if (boundNow && line.rfind("DrawIndexed ", 0) == 0) return true;
  }
  return false;
}

// Each turn without a window message is a frame: what the last one drew is looked at, and the log
// is cleared for the next.
bool WatchingPeek(MSG* msg) {
  if (PeekMessage(msg)) return true;
  Drawn& drawn = *gDrawn;
  if (++drawn.frames > kFrameLimit) {
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  gMicroseconds += 16667;
  D3D10::DirectX10Interface* renderer = D3D10::DirectX10Interface::Instance();
  if (renderer == nullptr) return false;
  auto* device = static_cast<gpu::RecordingDevice*>(renderer->GetDevice());
  // The round the script is in, kept where a level loaded again leaves it; scripts write only
  // values that are there.
  const DataHandle<Database> globals = Root().GetHandle<Database>("GlobalVariables");
  if (!globals.IsValid()) return false;
  const unsigned roundKey = HashValue("SpriteRound");
  if (!globals->Holds<double>(roundKey)) globals->Add<double>(0.0, "SpriteRound");
  const int round = *globals->GetHandle<double>(roundKey) != 0.0 ? 1 : 0;
  const Font* font = renderer->Sprites().FindFont("Custom");
  const SpriteTexture* icon = renderer->Sprites().FindSprite("CustomBadge.png");
  if (font != nullptr && DrawsWith(device->Log(), *device, font->pTexture_)) ++drawn.textFrames[round];
  if (icon != nullptr && DrawsWith(device->Log(), *device, icon->pShaderResourceView)) ++drawn.iconFrames[round];
  device->ClearLog();
  return false;
}

std::size_t Count(const std::string& printed, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = printed.find(line + "\n"); at != std::string::npos; at = printed.find(line + "\n", at + 1))
    count += at == 0 || printed[at - 1] == '\n';
  return count;
}

// An archetype's HUD text and icon name a font and an image that no level or menu names: loaded
// with every level, both are drawn in each frame their objects live, in the first level and after
// it is loaded again, with no line. An icon naming an image with no file is said of the archetype
// once and of its object each time it is made.
TEST(ArchetypeSpritesTest, AnArchetypesHudTextAndImageMadeMidGameAreDrawnAndMadeAgainAfterAReload) {
  WorkingFolder folder(HP_GAME_FOLDER);
  fixture_level::Install();
  std::string level = fixture_level::Read(fixture_level::kLevelPath);
  const std::size_t script = level.find("RendererCheck.lua");
  ASSERT_NE(script, std::string::npos);
  level.replace(script, std::string("RendererCheck.lua").size(), "Maker.lua");
  WorkingFolder::Write(fixture_level::kLevelPath, level);
  WorkingFolder::Write("Scripts/Maker.lua", MakerScript());
  // Copies of the game's own files under names nothing else uses.
  std::string customFont = fixture_level::Read("Assets/Fonts/DejaVuSans.fnt");
  const std::size_t page = customFont.find("file=DejaVuSans.png");
  ASSERT_NE(page, std::string::npos);
  customFont.replace(page, std::string("file=DejaVuSans.png").size(), "file=CustomPage.png");
  WorkingFolder::Write("Assets/Fonts/Custom.fnt", customFont);
  fs::copy_file("Assets/Fonts/DejaVuSans.png", "Assets/Fonts/CustomPage.png");
  fs::copy_file("Assets/Sprites/PotatoIcon.png", "Assets/Sprites/CustomBadge.png");
  fixture_level::AddArchetypes(HudArchetype("Badge", "Custom", "") + HudArchetype("BadgeIcon", "", "CustomBadge.png") +
                               HudArchetype("Lost", "", "NoSuchBadge.png"));

  const PerformanceCounterSource previousCounter = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
  const D3D10::DeviceFactory previousFactory = D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
  Drawn drawn;
  gDrawn = &drawn;
  EngineHooks hooks;
  hooks.peekMessage = &WatchingPeek;
  hooks.sleep = [](std::uint32_t) {};
  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks);
  const std::string printed = testing::internal::GetCapturedStdout();
  gDrawn = nullptr;
  D3D10::DirectX10Interface::SetDeviceFactory(previousFactory);
  SetPerformanceCounterSource(previousCounter);

  EXPECT_EQ(result, 0);
  EXPECT_LE(drawn.frames, kFrameLimit) << "the script never ended the game";
  EXPECT_EQ(Count(printed, "Hey Guys! made 0"), 1u);
  EXPECT_EQ(Count(printed, "Hey Guys! made 1"), 1u);
  EXPECT_EQ(Count(printed, "Hey Guys! done"), 1u);
  // Made on the fifth frame, destroyed on the tenth: drawn in the frames between, each round.
  for (int round = 0; round < 2; ++round) {
    EXPECT_GE(drawn.textFrames[round], 4) << "round " << round;
    EXPECT_GE(drawn.iconFrames[round], 4) << "round " << round;
    EXPECT_LE(drawn.textFrames[round], 6) << "round " << round;
  }
  EXPECT_EQ(printed.find("was not loaded with its level"), std::string::npos) << printed;
  const std::string lost =
      "SpriteManager: image \"Assets/Sprites/NoSuchBadge.png\" cannot be opened (named by the \"SpriteHUD\" "
      "\"ImageFileName\" of ";
  EXPECT_EQ(Count(printed, lost + "archetype \"Lost\"); not drawn"), 1u) << printed;
  const std::string lostObject = "object \"Lost0\" in level \"SplashScreens\", made from archetype \"Lost\"";
  EXPECT_EQ(Count(printed, lost + lostObject + "); not drawn"), 2u) << printed;
  EXPECT_EQ(printed.find("The expression"), std::string::npos) << printed;
}

}  // namespace
