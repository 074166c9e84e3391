// A sound system on the loopback device for tests, with the mixed output kept for checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Sound/System.h"
#include "Support/SoundFiles.h"

namespace soundtest {

// Peak of the absolute sample values of one channel of interleaved samples from `first` frame on.
float Peak(const std::vector<float>& samples, int channels, int channel, size_t first = 0);
// Strength of `frequency` in one channel (Goertzel), as an amplitude: a full sine of amplitude
// a gives about a.
double ToneLevel(const std::vector<float>& samples, int channels, int channel, double frequency, int rate);

// Set up as the audio system does (48 kHz float stereo, linear resampler, 100 channels) on
// the loopback device. Tests write files in `folder`, call Update() once per frame and read
// the frame or everything mixed so far.
class LoopbackTest : public testing::Test {
 protected:
  static constexpr int kRate = 48000;
  static constexpr int kFrame = kRate / 60;  // 800 sample frames per update

  void SetUp() override;
  void TearDown() override;

  // One update; returns its frame (interleaved stereo) and appends it to the recording.
  const std::vector<float>& Update();
  // `count` updates; returns what they mixed.
  std::vector<float> Updates(int count);

  snd::Sound* MakeSound(const std::string& path, bool stream, snd::Mode mode = snd::kModeDefault);
  snd::Channel Play(snd::Sound* sound, bool paused = false);
  static bool Playing(const snd::Channel& channel);

  TempFolder folder;
  snd::System* system = nullptr;
  std::vector<float> frame;
  std::vector<float> recording;
};

}  // namespace soundtest
