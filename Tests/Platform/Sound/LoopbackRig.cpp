// The loopback test fixture and the signal checks the sound-layer tests share.
#include "LoopbackRig.h"

#include <cmath>
#include <cstdlib>

namespace soundtest {

namespace {
// Tests never play through a real sound card: OpenAL's null driver unless the caller chose one.
// OpenAL reads the variable on its first call, after static initialisation.
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;
}  // namespace

// Indexes interleaved samples as frame*channels+channel and steps one frame at a time: with
// stereo, channel 1 and first 3, the walk starts at index 7. An empty vector or a first frame past
// the end gives 0.
float Peak(const std::vector<float>& samples, int channels, int channel, size_t first) {
  float peak = 0.0f;
  for (size_t i = first * channels + channel; i < samples.size(); i += channels) {
    peak = std::max(peak, std::fabs(samples[i]));
  }
  return peak;
}

// Goertzel filter at one frequency: at 440 Hz and 48000 Hz the coefficient is about 1.9967. After
// n samples the power below is the squared magnitude of that frequency's bin, about (a*n/2)^2 for
// a sine of amplitude a, so 2*sqrt(power)/n gives back about a.
double ToneLevel(const std::vector<float>& samples, int channels, int channel, double frequency, int rate) {
  double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
  double s1 = 0.0, s2 = 0.0;
  size_t n = 0;
  for (size_t i = channel; i < samples.size(); i += channels, ++n) {
    double s0 = samples[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // With no samples, 0 is returned rather than dividing by zero; the max below keeps rounding from
  // passing a slightly negative power to sqrt.
  if (n == 0) return 0.0;
  double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

void LoopbackTest::SetUp() {
  ASSERT_FALSE(folder.path().empty());
  ASSERT_EQ(snd::System::create(&system), snd::Result::Ok);
  ASSERT_EQ(system->setOutput(snd::Output::Loopback), snd::Result::Ok);
  ASSERT_EQ(system->setSoftwareFormat(kRate, snd::SampleFormat::PcmFloat, 0, 0, snd::Resampler::Linear),
            snd::Result::Ok);
  ASSERT_EQ(system->setSpeakerMode(snd::SpeakerMode::Stereo), snd::Result::Ok);
  ASSERT_EQ(system->init(100, 0), snd::Result::Ok);
}

// Tests that release the system themselves set it to null, and then TearDown releases nothing.
void LoopbackTest::TearDown() {
  if (system != nullptr) {
    EXPECT_EQ(system->release(), snd::Result::Ok);
  }
  system = nullptr;
}

// The frame is copied out of the pointer the system hands back into the member vector; the
// returned reference is overwritten by the next Update, so callers that keep frames copy them, as
// Updates does.
const std::vector<float>& LoopbackTest::Update() {
  EXPECT_EQ(system->update(), snd::Result::Ok);
  const float* samples = nullptr;
  int frames = 0, channels = 0;
  EXPECT_EQ(system->getLoopbackFrame(&samples, &frames, &channels), snd::Result::Ok);
  EXPECT_EQ(frames, kFrame);
  EXPECT_EQ(channels, 2);
  frame.assign(samples, samples + static_cast<size_t>(frames) * channels);
  recording.insert(recording.end(), frame.begin(), frame.end());
  return frame;
}

std::vector<float> LoopbackTest::Updates(int count) {
  std::vector<float> mixed;
  for (int i = 0; i < count; ++i) {
    const std::vector<float>& one = Update();
    mixed.insert(mixed.end(), one.begin(), one.end());
  }
  return mixed;
}

snd::Sound* LoopbackTest::MakeSound(const std::string& path, bool stream, snd::Mode mode) {
  snd::Sound* sound = nullptr;
  snd::Result result =
      stream ? system->createStream(path.c_str(), mode, &sound) : system->createSound(path.c_str(), mode, &sound);
  EXPECT_EQ(result, snd::Result::Ok) << path << ": " << snd::ErrorString(result);
  return sound;
}

snd::Channel LoopbackTest::Play(snd::Sound* sound, bool paused) {
  snd::Channel channel;
  EXPECT_EQ(system->playSound(sound, paused, &channel), snd::Result::Ok);
  return channel;
}

// The result of isPlaying is ignored: for an inert handle it reports false, as the channel tests
// check, so Playing reads false.
bool LoopbackTest::Playing(const snd::Channel& channel) {
  bool playing = false;
  channel.isPlaying(&playing);
  return playing;
}

}  // namespace soundtest
