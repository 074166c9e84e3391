// libsndfile behind the layer's decoder: open, read as stereo floats, rewind.
#include "Platform/Sound/Sndfile/Decoder.h"

#include <sndfile.h>
#include <unistd.h>

namespace snd {

Decoder::~Decoder() {
  if (file_ != nullptr) sf_close(file_);
}

Result Decoder::Open(const std::string& path, std::unique_ptr<Decoder>* out) {
  if (out == nullptr) return Result::ErrInvalidParam;
  // Cleared first so *out is null on every failure.
  out->reset();
  // Uses new rather than make_unique, because the constructor is private.
  std::unique_ptr<Decoder> decoder(new Decoder());
  decoder->path_ = path;
  Result result = decoder->OpenFile();
  if (result != Result::Ok) return result;
  *out = std::move(decoder);
  return Result::Ok;
}

Result Decoder::OpenFile() {
  SF_INFO info{};
  file_ = sf_open(path_.c_str(), SFM_READ, &info);
  if (file_ == nullptr) {
    // libsndfile gives one failure for both; tell a missing file from an unreadable one.
    return access(path_.c_str(), R_OK) != 0 ? Result::ErrFileNotFound : Result::ErrFileBad;
  }
  // A file with another channel count stays open here and is closed by the discarded decoder's
  // destructor.
  if (info.channels != 1 && info.channels != 2) return Result::ErrFormat;
  if (info.samplerate <= 0) return Result::ErrFileBad;
  channels_ = info.channels;
  sampleRate_ = info.samplerate;
  frames_ = info.frames;
  return Result::Ok;
}

int64_t Decoder::ReadStereo(float* out, int64_t frames) {
  if (file_ == nullptr || frames <= 0) return 0;
  if (channels_ == 2) {
    sf_count_t got = sf_readf_float(file_, out, frames);
    return got > 0 ? got : 0;
  }
  // Mono frames are read into scratch, then each sample is written to both sides: 3 frames become
  // 6 floats.
  scratch_.resize(static_cast<size_t>(frames));
  sf_count_t got = sf_readf_float(file_, scratch_.data(), frames);
  if (got <= 0) return 0;
  for (sf_count_t i = 0; i < got; ++i) {
    out[2 * i] = scratch_[i];
    out[2 * i + 1] = scratch_[i];
  }
  return got;
}

bool Decoder::Rewind() {
  if (file_ != nullptr && sf_seek(file_, 0, SEEK_SET) == 0) return true;
  // Some decoders cannot seek back; opening the file again starts it over.
  if (file_ != nullptr) sf_close(file_);
  file_ = nullptr;
  // Reopening reads the header again and refreshes the channel count, rate and frame count.
  return OpenFile() == Result::Ok;
}

void Decoder::ReadAll(std::vector<float>* samples) {
  constexpr int64_t kBlock = 16384;
  samples->clear();
  // The header's count only sizes the reservation; the loop below reads until the file runs short.
  if (frames_ > 0) samples->reserve(static_cast<size_t>(frames_) * 2);
  size_t used = 0;
  for (;;) {
    samples->resize(used + kBlock * 2);
    int64_t got = ReadStereo(samples->data() + used, kBlock);
    used += static_cast<size_t>(got) * 2;
    // A short block means the end: 20000 frames are read as 16384 then 3616, leaving 40000 floats.
    if (got < kBlock) break;
  }
  samples->resize(used);
}

}  // namespace snd
