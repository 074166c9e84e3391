// The game's own sound and song files, read by the audio system: the names the game flow plays exist and are heard.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AudioRig.h"

namespace audiotest {
namespace {

class AudioGameAssetsTest : public AudioSystemTest {
 protected:
  void SetUp() override {
    const char* source = std::getenv("HP_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::create_directories("Assets");
    std::filesystem::copy(std::filesystem::path(source) / "Game/Assets/Audio", "Assets/Audio",
                          std::filesystem::copy_options::recursive);
  }

  // Largest sample magnitude over `count` frames.
  float LoudestOver(int count) {
    float loudest = 0.0f;
    for (int i = 0; i < count; ++i)
      for (float s : Frame()) loudest = std::max(loudest, std::fabs(s));
    return loudest;
  }
};

TEST_F(AudioGameAssetsTest, EveryNameTheGameFlowPlaysIsCatalogued) {
  Start();
  for (const char* song : {"TitleTheme", "MenuTheme"}) {
    ASSERT_EQ(Audio().GetSongs().count(song), 1u) << song;
    EXPECT_FALSE(Audio().GetSongs().at(song)->GetStreams().empty()) << song;
  }
  for (const char* sound : {"Pause", "Hover", "Select", "Explosion", "PotatoPass", "PowerUp", "MissileLaunch"})
    EXPECT_EQ(Audio().GetSounds().count(sound), 1u) << sound;
  // Sounds with variants the audio system picks among.
  EXPECT_EQ(Audio().GetSounds().at("Hover").size(), 2u);
  EXPECT_EQ(Audio().GetSounds().at("Explosion").size(), 2u);
  EXPECT_EQ(Audio().GetSongs().at("MenuTheme")->GetStreams().size(), 2u);
}

TEST_F(AudioGameAssetsTest, TheTitleThemeStartsWithTheAudioSystemAndASoundIsHeardOverIt) {
  Start();  // queues "PlaySong"("TitleTheme", 1.0)
  const float music = LoudestOver(30);
  EXPECT_GT(music, 0.05f);
  Post("StopSong", std::string("TitleTheme"));
  Frame();
  EXPECT_EQ(LoudestOver(3), 0.0f) << "the song stopped";
  Post("PlaySound", std::string("Select"), true);
  EXPECT_GT(LoudestOver(20), 0.05f);  // a fifth of a second
  EXPECT_EQ(LoudestOver(30), 0.0f) << "the sound plays once and nothing else is left playing";
}

}  // namespace
}  // namespace audiotest
