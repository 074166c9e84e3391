// The audio system driven through its phases and messages on the loopback output, with tone
// files written into a temporary working folder and the mixed frames read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/AudioLibraryInterface.h"
#include "Audio/AudioSys.h"
#include "Core/AbstractPointer.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Support/Pools.h"
#include "Support/WorkingFolder.h"

namespace audiotest {

// Tone frequencies: multiples of 60 Hz, so each 800-sample frame holds whole periods, plays
// that start on frame boundaries stay in phase, and the tones do not leak into each other.
constexpr double kToneA = 600, kToneB = 840, kToneC = 1080, kToneD = 1320, kToneE = 1560, kToneF = 1800, kToneG = 2040,
                 kToneH = 2280;
// Amplitude of every tone file; a play at volume v is heard at kAmplitude x v.
constexpr float kAmplitude = 0.2f;
// One mixed frame (1/60 s at 48 kHz).
constexpr int kFrameSamples = 800;
constexpr double kFrameSeconds = 1.0 / 60.0;

// How many "CurrentVOStarted" / "CurrentVOFinished" have been delivered since the test's Start.
extern int gVOStarted;
extern int gVOFinished;

// Writes a stereo tone file of `frames` mixed frames' length (folders made as needed).
void WriteTone(const std::string& relativePath, double frequency, int frames);

class AudioSystemTest : public PoolTest {
 protected:
  AudioSystemTest();
  ~AudioSystemTest() override;

  // Synchronize, Load and Start on `output` (the loopback output unless a test needs the device).
  void Start(snd::Output output = snd::Output::Loopback);
  // Exit (once).
  void Exit();
  // One frame as the main loop runs it: deliver the queue, then the audio update. Returns the
  // frame that update mixed (interleaved stereo).
  const std::vector<float>& Frame();
  // `count` frames; true when `frequency` was heard in every one of them.
  bool HeardThroughout(double frequency, int count);
  // `count` frames; true when `frequency` was silent in every one of them.
  bool SilentThroughout(double frequency, int count);
  // Level of `frequency` in the last frame (left side).
  double Level(double frequency) const;

  // Posts a message with the given argument values (strings as std::string).
  template <class... Ts>
  void Post(const std::string& name, const Ts&... values) {
    bus_.PostMessage(name, MakeAbstractPointer(values)...);
  }

  AudioSys& Audio() const { return *AudioSys::Instance(); }
  void SetCurrentLevel(const std::string& level);

  WorkingFolder folder_;
  Database root_;
  MessageHandler bus_;
  AudioInterface audio_;
  std::vector<float> frame_;
  bool started_ = false;
  bool exited_ = false;
};

}  // namespace audiotest
