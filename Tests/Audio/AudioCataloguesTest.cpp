// The catalogues read from Assets/Audio: which entries exist, their files in listing order,
// sounds decoded versus streamed, and the random choice among a song's files.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioRig.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/System.h"

namespace audiotest {
namespace {

using std::string;

// Adds a way to tell which written tone a catalogued sound carries. It plays the sound on its own
// and reads the level of each known tone.
class AudioCatalogueTest : public AudioSystemTest {
 protected:
  // Frequency heard when `sound` plays alone for one frame.
  double HeardFrequency(snd::Sound* sound) {
    // A fresh channel that the sound system fills in; playing through it skips the catalogues'
    // random choice of variant.
    snd::Channel channel;
    EXPECT_EQ(Audio().GetSoundSystem()->playSound(sound, false, &channel), snd::Result::Ok);
    // One frame mixes the sound so that Level can measure it.
    Frame();
    // Stopping the channel keeps this sound out of the next measurement.
    channel.stop();
    // Gives the first tone heard at more than half the written amplitude.
    for (double tone : {kToneA, kToneB, kToneC, kToneD, kToneE, kToneF, kToneG, kToneH}) {
      if (Level(tone) > kAmplitude * 0.5) return tone;
    }
    // Returned when no known tone is heard; no expected tone matches it.
    return 0.0;
  }
};

// Only a folder holding files directly becomes an entry. A loose file, a dot-named folder or file,
// an inner folder and an empty folder add nothing. Files are taken in listing order, not in the
// order they were written.
TEST_F(AudioCatalogueTest, SubFoldersWithFilesMakeEntriesInListingOrder) {
  WriteTone("Assets/Audio/Sounds/Hover/b.wav", kToneE, 2);
  WriteTone("Assets/Audio/Sounds/Hover/a.wav", kToneD, 2);
  WriteTone("Assets/Audio/Sounds/Hover/Inner/c.wav", kToneF, 2);  // a folder in a sound's folder
  WriteTone("Assets/Audio/Sounds/Hover/.dot.wav", kToneF, 2);
  WriteTone("Assets/Audio/Sounds/loose.wav", kToneF, 2);  // a file in the root
  WriteTone("Assets/Audio/Sounds/.hidden/x.wav", kToneF, 2);
  std::filesystem::create_directories("Assets/Audio/Sounds/Empty");
  WriteTone("Assets/Audio/VO/Line/one.wav", kToneG, 2);
  WriteTone("Assets/Audio/VO/loose.wav", kToneF, 2);
  std::filesystem::create_directories("Assets/Audio/VO/Empty/Deeper");
  Start();

  const VariantCatalogue& sounds = Audio().GetSounds();
  // One entry proves that "Empty", ".hidden" and loose.wav made none.
  ASSERT_EQ(sounds.size(), 1u);
  const std::vector<SoundVariant>& hover = sounds.at("Hover");
  ASSERT_EQ(hover.size(), 2u);
  // a.wav was written second but comes first: hover[0] is kToneD.
  EXPECT_EQ(HeardFrequency(hover[0].GetSound()), kToneD);
  EXPECT_EQ(HeardFrequency(hover[1].GetSound()), kToneE);
  EXPECT_FALSE(hover[0].GetSound()->isStream()) << "sounds are decoded into memory";

  const VariantCatalogue& voices = Audio().GetVO();
  ASSERT_EQ(voices.size(), 1u);
  ASSERT_EQ(voices.at("Line").size(), 1u);
  EXPECT_TRUE(voices.at("Line")[0].GetSound()->isStream()) << "voice-overs are streamed";
  EXPECT_EQ(HeardFrequency(voices.at("Line")[0].GetSound()), kToneG);
  // The song catalogue is read only from a Music folder.
  EXPECT_TRUE(Audio().GetSongs().empty()) << "no music folder, no songs";
}

// Music differs from sounds: every entry is a song, even a plain file, whose paths and streams
// then stay empty. Dot-named entries are still skipped.
TEST_F(AudioCatalogueTest, EveryMusicEntryIsASongAndEverythingInItOneOfItsFiles) {
  WriteTone("Assets/Audio/Music/TitleTheme/3.wav", kToneC, 2);
  WriteTone("Assets/Audio/Music/TitleTheme/1.wav", kToneA, 2);
  WriteTone("Assets/Audio/Music/TitleTheme/2.wav", kToneB, 2);
  WriteTone("Assets/Audio/Music/Plain.wav", kToneD, 2);
  WriteTone("Assets/Audio/Music/.secret/x.wav", kToneD, 2);
  WriteTone("Assets/Audio/Music/TitleTheme/.x.wav", kToneD, 2);
  Start();
  Frame();
  Audio().StopAll();  // the title theme of the start would sound along

  const SongCatalogue& songs = Audio().GetSongs();
  // Two songs, TitleTheme and Plain.wav, so ".secret" made none.
  ASSERT_EQ(songs.size(), 2u);
  const Song& title = *songs.at("TitleTheme");
  EXPECT_EQ(title.GetName(), "TitleTheme");
  EXPECT_EQ(title.GetPaths(),
            (std::vector<string>{"Assets/Audio/Music/TitleTheme/1.wav", "Assets/Audio/Music/TitleTheme/2.wav",
                                 "Assets/Audio/Music/TitleTheme/3.wav"}));
  // Three streams, so ".x.wav" is not one of the files.
  ASSERT_EQ(title.GetStreams().size(), 3u);
  EXPECT_TRUE(title.GetStreams()[0]->isStream());
  EXPECT_EQ(HeardFrequency(title.GetStreams()[0]), kToneA);
  EXPECT_EQ(HeardFrequency(title.GetStreams()[2]), kToneC);
  const Song& plain = *songs.at("Plain.wav");
  EXPECT_TRUE(plain.GetPaths().empty());
  EXPECT_TRUE(plain.GetStreams().empty());
}

// Each request plays the file rand() names among the song's files.
TEST_F(AudioCatalogueTest, SongFileIsChosenWithRand) {
  const double tones[] = {kToneA, kToneB, kToneC};
  WriteTone("Assets/Audio/Music/TitleTheme/1.wav", tones[0], 2);
  WriteTone("Assets/Audio/Music/TitleTheme/2.wav", tones[1], 2);
  WriteTone("Assets/Audio/Music/TitleTheme/3.wav", tones[2], 2);
  Start();
  bus_.ProcessMessages(-1);  // the start's own request, stopped by the first StopSong
  // The expected picks are drawn first. Reseeding then makes the audio system's own rand() calls
  // repeat the same sequence, provided nothing else calls rand() between them.
  std::srand(20261213);
  std::vector<int> expected;
  for (int i = 0; i < 24; ++i) expected.push_back(std::rand() % 3);
  std::srand(20261213);
  std::vector<int> counts(3, 0);
  for (int index : expected) {
    // Stopping first leaves only the newly chosen file sounding.
    Post("StopSong", string("TitleTheme"));
    Post("PlaySong", string("TitleTheme"), 0.0);
    Frame();
    // For example, when expected[i] is 2, the third file (kToneC) sounds at full amplitude.
    EXPECT_NEAR(Level(tones[index]), kAmplitude, 0.01);
    ++counts[index];
  }
  for (int count : counts) EXPECT_GT(count, 0) << "every file comes up in 24 requests";
}

// The same seeded check for a sound. Index 0 is 1.wav (kToneD) and index 1 is 2.wav (kToneE).
TEST_F(AudioCatalogueTest, SoundVariantIsChosenWithRand) {
  WriteTone("Assets/Audio/Sounds/Hover/1.wav", kToneD, 2);
  WriteTone("Assets/Audio/Sounds/Hover/2.wav", kToneE, 2);
  Start();
  bus_.ProcessMessages(-1);
  std::srand(7);
  std::vector<int> expected;
  for (int i = 0; i < 12; ++i) expected.push_back(std::rand() % 2);
  std::srand(7);
  for (int index : expected) {
    Post("PlaySound", string("Hover"), true);
    Frame();
    EXPECT_NEAR(Level(index == 0 ? kToneD : kToneE), kAmplitude, 0.01);
    // The other variant stays silent, so each request plays exactly one variant.
    EXPECT_LT(Level(index == 0 ? kToneE : kToneD), 0.002);
    // Stopping before the next frame keeps the next check to the new choice.
    Post("StopSound", string("Hover"));
  }
}

}  // namespace
}  // namespace audiotest
