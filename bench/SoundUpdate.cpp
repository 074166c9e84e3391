// Cost of one sound-system update (one loopback frame) with many channels playing.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Sound/System.h"

namespace {

// Writes a stereo 48 kHz tone of `seconds` length in `format` to the temporary folder and returns
// its path; when the file cannot be opened, nothing is written and an empty path comes back.
std::string WriteTone(const char* name, int format, double seconds) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return "";
  // Frames times two channels: 1.0 s gives 96,000 floats.
  std::vector<float> samples(static_cast<size_t>(seconds * 48000) * 2);
  // i / 2 gives both channels of a frame the same sample.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.05f * static_cast<float>(i / 2));
  // The count is in frames, hence half the float count.
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
  sf_close(file);
  return path;
}

// range(0): channels playing, half decoded sounds, half streams (OGG), all looping.
void BM_UpdateWithChannels(benchmark::State& state) {
  // A one-second PCM file for decoded sounds and a three-second Vorbis file for streams.
  std::string wav = WriteTone("hp_bench_sound.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0);
  std::string ogg = WriteTone("hp_bench_stream.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 3.0);
  snd::System* system = nullptr;
  snd::System::create(&system);
  system->setOutput(snd::Output::Loopback);
  system->setSoftwareFormat(48000, snd::SampleFormat::PcmFloat, 0, 0, snd::Resampler::Linear);
  // On a failed init the benchmark is skipped and the system released before returning.
  if (system->init(100, 0) != snd::Result::Ok) {
    state.SkipWithError("no loopback device");
    system->release();
    return;
  }
  snd::Sound* sound = nullptr;
  snd::Sound* stream = nullptr;
  system->createSound(wav.c_str(), snd::kModeLoopNormal, &sound);
  system->createStream(ogg.c_str(), snd::kModeLoopNormal, &stream);
  // Even channels play the decoded sound and odd ones the stream, so 10 channels are five of each.
  for (int i = 0; i < state.range(0); ++i) system->playSound(i % 2 == 0 ? sound : stream, false, nullptr);
  for (auto _ : state) system->update();
  // Each update counts as 800 items, one 60 fps frame of samples at 48 kHz.
  state.SetItemsProcessed(state.iterations() * (48000 / 60));
  // The system is released before the files it reads are removed.
  system->release();
  std::remove(wav.c_str());
  std::remove(ogg.c_str());
}
BENCHMARK(BM_UpdateWithChannels)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
