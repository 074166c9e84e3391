// Reads a sound file through libsndfile as interleaved stereo floats (internal to the layer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Sound/Result.h"

struct sf_private_tag;

namespace snd {

// One open file. Mono files come out with the sample on both sides, so every sound
// mixes at the same level on both speakers.
class Decoder {
 public:
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Opens `path`. ErrFileNotFound when it cannot be read, ErrFileBad when the decoder does not
  // recognise it, ErrFormat when it is neither mono nor stereo.
  static Result Open(const std::string& path, std::unique_ptr<Decoder>* out);

  int FileChannels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  // Frame count the file header announces (may be an estimate for compressed files).
  int64_t AnnouncedFrames() const { return frames_; }

  // Decodes up to `frames` frames into `out` (2 floats per frame). Returns the frames
  // written; 0 at the end of the file or on a read error.
  int64_t ReadStereo(float* out, int64_t frames);
  // Back to the first frame. Returns false when the file can neither seek nor be reopened.
  bool Rewind();
  // Decodes the rest of the file into `samples` (interleaved stereo).
  void ReadAll(std::vector<float>* samples);

 private:
  Decoder() = default;
  Result OpenFile();

  std::string path_;
  sf_private_tag* file_ = nullptr;
  int channels_ = 0;
  int sampleRate_ = 0;
  int64_t frames_ = 0;
  std::vector<float> scratch_;  // mono samples before they are doubled
};

}  // namespace snd
