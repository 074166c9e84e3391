// Shared fixture of the sprite tests on the recording device: a small known font, images, sprite components, the log.
#pragma once

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteManager.h"
#include "Graphics/SceneRecordingFixture.h"
#include "SpriteTestImages.h"

namespace graphics_test {

// A font "Test" at line height 32 on the 32-pixel page of the game's font: 'A' and 'V' advance
// 16 pixels (half a line) with the quad 2 right of and 4 below the pen, 'W' advances 8, the byte
// 233 advances 24; kerning A then V is -2 pixels. Nothing else is listed.
inline const char kTestFont[] =
    "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\n"
    "page id=0 file=DejaVuSans.png\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=12 height=20 xoffset=2 yoffset=4 xadvance=16 page=0 chnl=15\n"
    "char id=86 x=16 y=0 width=12 height=20 xoffset=2 yoffset=4 xadvance=16 page=0 chnl=15\n"
    "char id=87 x=32 y=0 width=6 height=20 xoffset=1 yoffset=4 xadvance=8 page=0 chnl=15\n"
    "char id=233 x=48 y=0 width=20 height=20 xoffset=0 yoffset=0 xadvance=24 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

// The values of one recorded vector or scalar write ("EffectSet <file> <name>[0+1] = 1 2 3 4").
inline std::vector<float> WrittenValues(const std::string& line) {
  std::vector<float> values;
  const size_t equals = line.find(" =");
  if (equals == std::string::npos) return values;
  std::istringstream in(line.substr(equals + 2));
  float v = 0.0f;
  while (in >> v) values.push_back(v);
  return values;
}

class SpriteRecordingTest : public SceneRecordingTest {
 protected:
  // The renderer on the recording device, an empty current level "Arena", the test font written.
  void StartSprites() {
    Start(false);
    WorkingFolder::Write("Assets/Fonts/Test.fnt", kTestFont);
  }

  SpriteManager& Sprites() { return renderer_->Sprites(); }
  Database& Level() { return scene_->Level(); }

  // A HUD text element of an object at the origin.
  DataHandle<Database> AddHudText(const std::string& object, const std::string& message, char horizontal = 'L',
                                  char vertical = 'T', double x = -1, double y = -1, double pixelScale = 0.05,
                                  float alpha = 1.0f) {
    DataHandle<Database> hud = scene_->AddObject(object)->Add<Database>("SpriteHUD");
    hud->Add<int>(1, "IsText");
    hud->Add<std::string>("Test", "Font");
    hud->Add<std::string>(message, "Message");
    hud->Add<double>(pixelScale, "PixelScale");
    hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, alpha), "Color");
    hud->Add<char>(horizontal, "HorizontalAlignment");
    hud->Add<char>(vertical, "VerticalAlignment");
    hud->Add<double>(x, "ScreenPositionX");
    hud->Add<double>(y, "ScreenPositionY");
    return hud;
  }

  // A HUD image element of an object at the origin.
  DataHandle<Database> AddHudImage(const std::string& object, const std::string& file, char horizontal = 'C',
                                   char vertical = 'C', double x = 0, double y = 0, float alpha = 1.0f) {
    DataHandle<Database> hud = scene_->AddObject(object)->Add<Database>("SpriteHUD");
    hud->Add<int>(0, "IsText");
    hud->Add<std::string>(file, "ImageFileName");
    hud->Add<double>(0.5, "Width");
    hud->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, alpha), "Color");
    hud->Add<char>(horizontal, "HorizontalAlignment");
    hud->Add<char>(vertical, "VerticalAlignment");
    hud->Add<double>(x, "ScreenPositionX");
    hud->Add<double>(y, "ScreenPositionY");
    return hud;
  }

  // A world text element "A" of an object at `position`, one unit per line, left-top aligned.
  DataHandle<Database> AddWorldText(const std::string& object, DirectX::XMFLOAT3 position, bool billboarded,
                                    const std::string& message = "A") {
    DataHandle<Database> world =
        scene_->AddObject(object, position.x, position.y, position.z)->Add<Database>("SpriteWorld");
    world->Add<int>(1, "IsText");
    world->Add<std::string>("Test", "Font");
    world->Add<std::string>(message, "Message");
    world->Add<double>(1.0, "PixelScale");
    world->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 1), "Color");
    for (const char* key : {"RelativePositionX", "RelativePositionY", "RelativePositionZ", "RelativeRotationX",
                            "RelativeRotationY", "RelativeRotationZ"})
      world->Add<double>(0.0, key);
    world->Add<int>(billboarded ? 1 : 0, "IsBillboarded");
    world->Add<char>('L', "HorizontalAlignment");
    world->Add<char>('T', "VerticalAlignment");
    return world;
  }

  // What "LevelInitializeComplete" does for the current level (fonts and images, "CurrentCamera").
  void CompleteLevel() { bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena"))); }

  // Values of each recorded write of `variable` of the sprite effect, in order.
  std::vector<std::vector<float>> Writes(const std::string& variable) {
    std::vector<std::vector<float>> writes;
    for (const std::string& line : Recorder().Log())
      if (line.rfind("EffectSet ", 0) == 0 && line.find("Sprite.fx " + variable + "[") != std::string::npos)
        writes.push_back(WrittenValues(line));
    return writes;
  }

  // The last "gPosition" written before each indexed draw.
  std::vector<std::array<float, 4>> PositionsAtDraws() {
    std::vector<std::array<float, 4>> positions;
    std::array<float, 4> current = {-999, -999, -999, -999};
    for (const std::string& line : Recorder().Log()) {
      if (line.find("Sprite.fx gPosition[") != std::string::npos) {
        const std::vector<float> v = WrittenValues(line);
        if (v.size() == 4) current = {v[0], v[1], v[2], v[3]};
      }
      if (line.rfind("DrawIndexed ", 0) == 0) positions.push_back(current);
    }
    return positions;
  }

  // The sprite effect's 4 x 4 matrix variable as it holds now, row by row.
  DirectX::XMMATRIX MatrixVariable(const char* name) {
    const std::vector<uint8_t> bytes = VariableBytes(*D3D10::EffectRegistry::SpriteFX, name, 64);
    DirectX::XMMATRIX m = DirectX::XMMatrixIdentity();
    if (bytes.size() == 64) std::memcpy(&m.r[0].f[0], bytes.data(), 64);
    return m;
  }

  size_t Draws() { return LinesStartingWith("DrawIndexed ").size(); }
};

}  // namespace graphics_test
