// Setting up the sound system: version, devices, settings order, failures and file errors.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "LoopbackRig.h"

namespace soundtest {
namespace {

using snd::Result;

// Creates a system and releases it at the end of the scope.
struct ScopedSystem {
  // A failed create is reported but not fatal; system then stays null and the destructor skips
  // release.
  ScopedSystem() { EXPECT_EQ(snd::System::create(&system), Result::Ok); }
  // Release is checked at the end of the scope, so each test using this also checks that the
  // system releases cleanly after whatever it did.
  ~ScopedSystem() {
    if (system != nullptr) {
      EXPECT_EQ(system->release(), Result::Ok);
    }
  }
  // Lets the holder be used like the system pointer itself.
  snd::System* operator->() const { return system; }
  snd::System* system = nullptr;
};

TEST(SoundSystemTest, ReportsItsVersion) {
  ScopedSystem system;
  unsigned version = 0;
  ASSERT_EQ(system->getVersion(&version), Result::Ok);
  EXPECT_EQ(version, snd::kVersion);
  // Null output pointers are refused with ErrInvalidParam, by getVersion and by create alike.
  EXPECT_EQ(system->getVersion(nullptr), Result::ErrInvalidParam);
  EXPECT_EQ(snd::System::create(nullptr), Result::ErrInvalidParam);
}

// A device that cannot be opened counts no driver and makes init fail, with nothing left open.
TEST(SoundSystemTest, MissingDeviceGivesNoDriversAndInitFails) {
  ScopedSystem system;
  // A driver name that matches no device leaves zero drivers to choose from.
  ASSERT_EQ(system->setDriverName("Hot Potato Missing Device"), Result::Ok);
  int drivers = -1;
  ASSERT_EQ(system->getNumDrivers(&drivers), Result::Ok);
  EXPECT_EQ(drivers, 0);
  ASSERT_EQ(system->setSoftwareFormat(48000, snd::SampleFormat::PcmFloat, 0, 0, snd::Resampler::Linear), Result::Ok);
  ASSERT_EQ(system->setSpeakerMode(snd::SpeakerMode::Stereo), Result::Ok);
  // Init returns ErrNoDevice, and after that the system acts as if never initialised: update and
  // createSound answer ErrUninitialized, and no sound is handed out.
  EXPECT_EQ(system->init(100, 0), Result::ErrNoDevice);
  EXPECT_EQ(system->update(), Result::ErrUninitialized);
  snd::Sound* sound = nullptr;
  EXPECT_EQ(system->createSound("anything.wav", snd::kModeDefault, &sound), Result::ErrUninitialized);
  EXPECT_EQ(sound, nullptr);
}

// With the null driver (as in CI) the default device opens and plays in real time; ended
// plays are freed by update.
TEST(SoundSystemTest, DefaultDevicePlaysAndEndsPlays) {
  TempFolder folder;
  std::string path = (folder / "short.wav");
  ASSERT_TRUE(WriteTone(path, FileType::Wav16, 1, 0.05, 440.0, 0.5f));
  ScopedSystem system;
  int drivers = 0;
  ASSERT_EQ(system->getNumDrivers(&drivers), Result::Ok);
  // Skipped rather than failed on a machine with neither a sound device nor the null driver.
  if (drivers == 0) GTEST_SKIP() << "no sound device and no null driver";
  ASSERT_EQ(system->init(100, 0), Result::Ok);
  const float* samples = nullptr;
  int frames = 0, channels = 0;
  // Loopback frames exist only with the loopback output; on a device the call returns
  // ErrUnsupported.
  EXPECT_EQ(system->getLoopbackFrame(&samples, &frames, &channels), Result::ErrUnsupported);
  snd::Sound* sound = nullptr;
  ASSERT_EQ(system->createSound(path.c_str(), snd::kModeDefault, &sound), Result::Ok);
  snd::Channel channel;
  ASSERT_EQ(system->playSound(sound, false, &channel), Result::Ok);
  bool playing = true;
  // The device plays in real time, so update is polled against a five-second wall-clock limit
  // rather than a fixed number of updates.
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (playing && std::chrono::steady_clock::now() < limit) {
    ASSERT_EQ(system->update(), Result::Ok);
    channel.isPlaying(&playing);
  }
  EXPECT_FALSE(playing) << "a 50 ms sound is over within the time limit";
  int count = -1;
  // Zero playing channels shows that update freed the ended play, not just stopped it.
  ASSERT_EQ(system->getChannelsPlaying(&count), Result::Ok);
  EXPECT_EQ(count, 0);
}

TEST(SoundSystemTest, SettingsOnlyBeforeInitAndInitOnce) {
  ScopedSystem system;
  // Zero channels and kMaxChannels + 1 channels are both refused, and so are a 1000 Hz rate and 3
  // output channels below.
  EXPECT_EQ(system->init(0, 0), Result::ErrInvalidParam);
  EXPECT_EQ(system->init(snd::kMaxChannels + 1, 0), Result::ErrInvalidParam);
  EXPECT_EQ(system->setSoftwareFormat(1000, snd::SampleFormat::PcmFloat, 0, 0, snd::Resampler::Linear),
            Result::ErrInvalidParam);
  EXPECT_EQ(system->setSoftwareFormat(48000, snd::SampleFormat::PcmFloat, 3, 0, snd::Resampler::Linear),
            Result::ErrInvalidParam);
  // With the loopback output, exactly one driver is counted.
  ASSERT_EQ(system->setOutput(snd::Output::Loopback), Result::Ok);
  int drivers = 0;
  ASSERT_EQ(system->getNumDrivers(&drivers), Result::Ok);
  EXPECT_EQ(drivers, 1);
  ASSERT_EQ(system->init(100, 0), Result::Ok);
  // After a successful init, a second init and every setter return ErrInitialized, so settings can
  // only change before init.
  EXPECT_EQ(system->init(100, 0), Result::ErrInitialized);
  EXPECT_EQ(system->setOutput(snd::Output::Device), Result::ErrInitialized);
  EXPECT_EQ(system->setDriverName(nullptr), Result::ErrInitialized);
  EXPECT_EQ(system->setSpeakerMode(snd::SpeakerMode::Mono), Result::ErrInitialized);
  EXPECT_EQ(system->setSoftwareFormat(44100, snd::SampleFormat::Pcm16, 0, 0, snd::Resampler::Cubic),
            Result::ErrInitialized);
  // A null channel output is accepted elsewhere (the format test plays that way), but a null sound
  // is refused.
  EXPECT_EQ(system->playSound(nullptr, false, nullptr), Result::ErrInvalidParam);
}

// One file that cannot be played: make builds it in the test folder and returns its path, and
// expected is the code that createSound and createStream must both return.
struct FileCase {
  const char* name;
  std::function<std::string(const TempFolder&)> make;  // returns the path to open
  Result expected;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FileErrorTest : public LoopbackTest, public testing::WithParamInterface<FileCase> {};

// Files that cannot be played are errors for sounds and streams alike, and leave no sound.
TEST_P(FileErrorTest, OpeningFailsWithItsCode) {
  std::string path = GetParam().make(folder);
  for (bool stream : {false, true}) {
    // The out pointer starts as a non-null dummy (the fixture's address), so the null check below
    // proves that a failure writes nullptr rather than leaving the old value.
    snd::Sound* sound = reinterpret_cast<snd::Sound*>(this);
    Result result = stream ? system->createStream(path.c_str(), snd::kModeDefault, &sound)
                           : system->createSound(path.c_str(), snd::kModeDefault, &sound);
    EXPECT_EQ(result, GetParam().expected) << (stream ? "stream: " : "sound: ") << snd::ErrorString(result);
    EXPECT_EQ(sound, nullptr);
  }
}

const FileCase kFileErrors[] = {
    {"MissingFile", [](const TempFolder& f) { return (f / "missing.wav"); }, Result::ErrFileNotFound},
    {"TextFile",
     [](const TempFolder& f) {
       // The temporary ofstream is destroyed at the end of the statement, so the text is written
       // out and the file closed before the path is returned.
       std::ofstream((f / "text.wav")) << "not a sound file, just some text\n";
       return (f / "text.wav");
     },
     Result::ErrFileBad},
    {"EmptyFile",
     [](const TempFolder& f) {
       // Opening a stream and closing it at once leaves a zero-byte file.
       std::ofstream((f / "empty.ogg"));
       return (f / "empty.ogg");
     },
     Result::ErrFileBad},
    {"Folder",
     [](const TempFolder& f) {
       // A directory at the path gives ErrFileBad, not ErrFileNotFound.
       std::filesystem::create_directory((f / "sub"));
       return (f / "sub");
     },
     Result::ErrFileBad},
    {"FourChannels",
     [](const TempFolder& f) {
       // A well-formed 16-bit WAV of 480 frames that is refused with ErrFormat because it has four
       // channels.
       WriteFile((f / "quad.wav"), FileType::Wav16, 4, 48000, 480, [](long, int) { return 0.1f; });
       return (f / "quad.wav");
     },
     Result::ErrFormat},
};

INSTANTIATE_TEST_SUITE_P(Files, FileErrorTest, testing::ValuesIn(kFileErrors),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LoopbackTest, NullArgumentsAndBadModesAreRefused) {
  snd::Sound* sound = nullptr;
  // A null path, a null out pointer, and LoopOff combined with LoopNormal are each refused with
  // ErrInvalidParam.
  EXPECT_EQ(system->createSound(nullptr, snd::kModeDefault, &sound), Result::ErrInvalidParam);
  std::string path = (folder / "tone.wav");
  ASSERT_TRUE(WriteTone(path, FileType::Wav16, 1, 0.1, 440.0, 0.5f));
  EXPECT_EQ(system->createSound(path.c_str(), snd::kModeDefault, nullptr), Result::ErrInvalidParam);
  EXPECT_EQ(system->createStream(path.c_str(), snd::kModeLoopOff | snd::kModeLoopNormal, &sound),
            Result::ErrInvalidParam);
  // A sound of another system is not played here.
  ScopedSystem other;
  ASSERT_EQ(other->setOutput(snd::Output::Loopback), Result::Ok);
  ASSERT_EQ(other->init(4, 0), Result::Ok);
  snd::Sound* foreign = nullptr;
  ASSERT_EQ(other->createSound(path.c_str(), snd::kModeDefault, &foreign), Result::Ok);
  snd::Channel channel;
  // The sound belongs to other, so playing it on system fails, and the channel is left as one that
  // does not play.
  EXPECT_EQ(system->playSound(foreign, false, &channel), Result::ErrInvalidParam);
  EXPECT_FALSE(Playing(channel));
}

// Every play of a stream reads its file anew; once the file is gone the play fails and takes
// no channel from anyone.
TEST_F(LoopbackTest, StreamWhoseFileVanishedFailsAndStealsNothing) {
  std::string path = (folder / "gone.wav");
  std::string other = (folder / "stays.wav");
  ASSERT_TRUE(WriteTone(path, FileType::Wav16, 1, 1.0, 440.0, 0.5f));
  ASSERT_TRUE(WriteTone(other, FileType::Wav16, 1, 1.0, 440.0, 0.5f));
  snd::Sound* stream = MakeSound(path, true);
  snd::Sound* filler = MakeSound(other, false);
  std::vector<snd::Channel> channels;
  // A hundred plays of filler fill channels first, so the failing play has channels it could take.
  for (int i = 0; i < 100; ++i) channels.push_back(Play(filler));
  // The stream was created before the file went away, so the failure at play time shows that each
  // play of a stream reopens its file.
  ASSERT_TRUE(std::filesystem::remove(path));
  snd::Channel channel;
  EXPECT_EQ(system->playSound(stream, false, &channel), Result::ErrFileNotFound);
  EXPECT_FALSE(Playing(channel));
  // Every filler play is still running after the failed play.
  for (const snd::Channel& playing : channels) EXPECT_TRUE(Playing(playing));
}

// A file with no samples is a sound that ends at once, also when asked to loop forever.
TEST_F(LoopbackTest, EmptySoundEndsAtOnceEvenLooping) {
  std::string path = (folder / "nothing.wav");
  // Zero frames: a WAV with a header and no samples.
  ASSERT_TRUE(WriteFile(path, FileType::Wav16, 1, 48000, 0, [](long, int) { return 0.0f; }));
  for (bool stream : {false, true}) {
    // Even looping forever, a sound with no samples must end within one update.
    snd::Channel channel = Play(MakeSound(path, stream, snd::kModeLoopNormal));
    Update();
    EXPECT_FALSE(Playing(channel)) << (stream ? "stream" : "sound");
    EXPECT_EQ(Peak(frame, 2, 0), 0.0f);
  }
}

TEST(SoundResultTest, EveryCodeHasItsOwnText) {
  std::set<std::string> texts;
  // Codes 0 through ErrInternal are walked in turn; each needs non-null text longer than five
  // characters, and the set catches two codes that share a text.
  for (int code = 0; code <= static_cast<int>(Result::ErrInternal); ++code) {
    const char* text = snd::ErrorString(static_cast<Result>(code));
    ASSERT_NE(text, nullptr);
    EXPECT_GT(std::string(text).size(), 5u);
    EXPECT_TRUE(texts.insert(text).second) << "repeated text: " << text;
  }
  // A value outside the listed codes still gets a non-empty string.
  EXPECT_STRNE(snd::ErrorString(static_cast<Result>(999)), "");
}

}  // namespace
}  // namespace soundtest
