// The audio test fixture: root database and bus, phases, frames and tone detection.
#include "AudioRig.h"

#include <cmath>
#include <filesystem>

#include "Audio/AudioOutput.h"
#include "Core/CoreServices.h"
#include "Core/KnownKeys.h"
#include "Platform/Sound/System.h"
#include "Support/SoundFiles.h"

namespace audiotest {

// The listeners are plain functions with no fixture pointer, so the counts live in globals. The
// fixture constructor zeroes them and Start attaches the listeners.
int gVOStarted = 0;
int gVOFinished = 0;

namespace {

void CountStarted(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { ++gVOStarted; }
void CountFinished(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { ++gVOFinished; }

// Strength of `frequency` in one side of interleaved stereo samples (Goertzel), as an amplitude.
double ToneLevel(const std::vector<float>& samples, double frequency) {
  // The Goertzel filter reads every other sample (the left side), so n counts stereo frames: 800
  // per frame. Over whole periods, power is about (A·n/2)², so 2·√power/n gives back A; for
  // example 0.2 for a tone at full volume.
  const double rate = 48000.0;
  const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
  double s1 = 0.0, s2 = 0.0;
  size_t n = 0;
  for (size_t i = 0; i < samples.size(); i += 2, ++n) {
    const double s0 = samples[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // An empty buffer, as left when no system instance exists, reads as level 0.
  if (n == 0) return 0.0;
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

}  // namespace

void WriteTone(const std::string& relativePath, double frequency, int frames) {
  const std::filesystem::path file(relativePath);
  // ASSERT_TRUE in a void helper returns only from this helper. The file lasts frames × 1/60 s,
  // for example 12 frames = 0.2 s.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(
      soundtest::WriteTone(relativePath, soundtest::FileType::Wav16, 2, frames * kFrameSeconds, frequency, kAmplitude));
}

AudioSystemTest::AudioSystemTest() {
  // Every test starts with a Systems database that holds the bus as its MessageHandler, and with
  // the title screen as the current level.
  InternKnownKeys();
  DataHandle<Database> systems = root_.Add<Database>("Systems");
  systems->Add<MessageHandler*>(&bus_, "MessageHandler");
  root_.Add<std::string>(std::string("LevelTitleScreen"), "CurrentLevel");
  gVOStarted = gVOFinished = 0;
}

AudioSystemTest::~AudioSystemTest() { Exit(); }

void AudioSystemTest::Start(snd::Output output) {
  SetAudioOutput(output);
  // Four slots are passed because Synchronize stops the program with fewer, as the death test
  // shows.
  void* args[4] = {&root_, &table_, nullptr, nullptr};
  audio_.Synchronize(args, 4);
  audio_.Load();
  bus_.AddListener("CurrentVOStarted", &CountStarted);
  bus_.AddListener("CurrentVOFinished", &CountFinished);
  audio_.Start();
  started_ = true;
}

void AudioSystemTest::Exit() {
  // Exit is skipped if Start never ran and runs only once, so a test can exit by itself before the
  // destructor calls it.
  if (!started_ || exited_) return;
  exited_ = true;
  audio_.Exit();
}

const std::vector<float>& AudioSystemTest::Frame() {
  bus_.ProcessMessages(-1);
  audio_.Update(static_cast<float>(kFrameSeconds));
  const float* samples = nullptr;
  int frames = 0, channels = 0;
  // The buffer is cleared before the instance check, so Level reads 0 once the system is gone.
  frame_.clear();
  if (AudioSys::Instance() == nullptr) return frame_;
  EXPECT_EQ(Audio().GetSoundSystem()->getLoopbackFrame(&samples, &frames, &channels), snd::Result::Ok);
  EXPECT_EQ(frames, kFrameSamples);
  EXPECT_EQ(channels, 2);
  frame_.assign(samples, samples + static_cast<size_t>(frames) * channels);
  return frame_;
}

bool AudioSystemTest::HeardThroughout(double frequency, int count) {
  bool heard = true;
  for (int i = 0; i < count; ++i) {
    Frame();
    // A frame counts as heard above 10 % of kAmplitude (0.02); the silent check below needs under
    // 2 % (0.004). All count frames always run, so later checks start from the same point whatever
    // the result.
    heard = heard && Level(frequency) > kAmplitude * 0.1;
  }
  return heard;
}

bool AudioSystemTest::SilentThroughout(double frequency, int count) {
  bool silent = true;
  for (int i = 0; i < count; ++i) {
    Frame();
    silent = silent && Level(frequency) < kAmplitude * 0.02;
  }
  return silent;
}

double AudioSystemTest::Level(double frequency) const { return ToneLevel(frame_, frequency); }

void AudioSystemTest::SetCurrentLevel(const std::string& level) { root_.Add<std::string>(level, "CurrentLevel"); }

}  // namespace audiotest
