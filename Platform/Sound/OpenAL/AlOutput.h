// The OpenAL device and context of one system, and loopback mixing (internal to the layer).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Sound/Result.h"
#include "Platform/Sound/Types.h"

namespace snd {

// What init asks of the device.
struct OutputSettings {
  Output output = Output::Device;
  std::string deviceName;  // empty: the default device
  int sampleRate = 48000;
  SampleFormat format = SampleFormat::PcmFloat;
  int channels = 2;  // 1 or 2
  int sources = 100;
};

class AlOutput {
 public:
  AlOutput();
  ~AlOutput();
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  // Device count for these settings: 0 when the device init would open does not open.
  static int CountDevices(const OutputSettings& settings);

  // Opens the device and makes a current context. ErrNoDevice, ErrUnsupported (loopback or
  // float buffers missing) or ErrOutputInit on failure, with nothing left open.
  Result Open(const OutputSettings& settings);
  // Destroys the context and closes the device; safe when nothing is open.
  void Close();
  bool IsOpen() const;
  // Makes this context current when another system's is.
  void MakeCurrent();
  // Loopback only: mixes `frames` sample frames into `out` as interleaved floats.
  void Render(int frames, std::vector<float>* out);
  // The source resampler index closest to `resampler`; -1 when sources cannot choose.
  int ResamplerIndex(Resampler resampler) const;

 private:
  struct Handles;
  std::unique_ptr<Handles> h_;
};

}  // namespace snd
