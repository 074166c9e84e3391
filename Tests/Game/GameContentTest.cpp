// The game's content refers only to what it ships: every sound a script plays, every archetype a
// script creates, every script file a level, archetype or menu names and every font and image a
// level or menu draws with exists in Game/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Every first capture of `pattern` in the files below `folder` whose names end with `extension`,
// with the file it came from.
std::vector<std::pair<std::string, std::string>> Captures(const fs::path& folder, const std::string& extension,
                                                          const std::regex& pattern) {
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
    const std::string text = ReadText(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
      found.emplace_back((*it)[1], entry.path().filename().string());
  }
  return found;
}

const fs::path kGame = HP_GAME_FOLDER;

TEST(GameContentTest, EverySoundAScriptPlaysIsInTheSoundCatalogue) {
  const auto sounds = Captures(kGame / "Scripts", ".lua", std::regex(R"(Send\('PlaySound', '([^']+)')"));
  ASSERT_FALSE(sounds.empty());
  for (const auto& [sound, script] : sounds) {
    const fs::path folder = kGame / "Assets/Audio/Sounds" / sound;
    EXPECT_TRUE(fs::is_directory(folder) && !fs::is_empty(folder)) << script << " plays \"" << sound << "\"";
  }
}

TEST(GameContentTest, EveryArchetypeAScriptCreatesIsInTheArchetypeFile) {
  const std::string archetypes = ReadText(kGame / "Assets/GameObjects/Archetypes.xml");
  const auto created = Captures(kGame / "Scripts", ".lua", std::regex(R"('SCR:CreateObject', '([^']+)')"));
  ASSERT_FALSE(created.empty());
  for (const auto& [archetype, script] : created) {
    EXPECT_NE(archetypes.find("\n\t<Database name=\"" + archetype + "\">"), std::string::npos)
        << script << " creates \"" << archetype << "\"";
  }
}

TEST(GameContentTest, EveryScriptALevelOrArchetypeNamesIsInTheScriptFolder) {
  const std::regex fileName(R"(<string name="FileName">([^<]+)</string>)");
  auto named = Captures(kGame / "Assets/Levels", ".xml", fileName);
  const auto byArchetypes = Captures(kGame / "Assets/GameObjects", ".xml", fileName);
  named.insert(named.end(), byArchetypes.begin(), byArchetypes.end());
  ASSERT_FALSE(named.empty());
  for (const auto& [script, file] : named)
    EXPECT_TRUE(fs::is_regular_file(kGame / "Scripts" / script)) << file << " names \"" << script << "\"";
}

// The menus' own fonts and images are loaded with every level, so no level needs to name them.
TEST(GameContentTest, EveryFontAndImageIsShipped) {
  const std::regex font(R"(<string name="Font">([^<]+)</string>)");
  const std::regex image(R"(<string name="ImageFileName">([^<]+)</string>)");
  for (const char* folder : {"Assets/Levels", "Assets/GameObjects"}) {
    const auto fonts = Captures(kGame / folder, ".xml", font);
    ASSERT_FALSE(fonts.empty()) << folder;
    for (const auto& [name, file] : fonts)
      EXPECT_TRUE(fs::is_regular_file(kGame / "Assets/Fonts" / (name + ".fnt")))
          << file << " draws with \"" << name << "\"";
    for (const auto& [name, file] : Captures(kGame / folder, ".xml", image))
      EXPECT_TRUE(fs::is_regular_file(kGame / "Assets/Sprites" / name)) << file << " shows \"" << name << "\"";
  }
}

}  // namespace
