// Result codes of the sound layer and their printable texts.
#pragma once

namespace snd {

// What a sound-layer call returns. Only `Ok` is success; set-up and file-opening
// failures are meant to be fatal for the caller, playback failures may be ignored.
enum class Result {
  Ok = 0,
  ErrInvalidParam,   // an argument is out of range or null
  ErrInvalidHandle,  // the channel has stopped, ended or been stolen, or never existed
  ErrInitialized,    // a setting that only applies before init, or init twice
  ErrUninitialized,  // the call needs an initialised system
  ErrNoDevice,       // no sound device could be opened
  ErrOutputInit,     // the device opened but could not be set up for mixing
  ErrUnsupported,    // the sound library lacks a feature this call needs
  ErrFileNotFound,   // the file does not exist or cannot be read
  ErrFileBad,        // the file is not in a format the decoder reads, or is corrupt
  ErrFormat,         // the file decodes but has a channel layout we do not play
  ErrChannelAlloc,   // every channel is busy with a more important sound
  ErrMemory,         // the sound library could not allocate a buffer or source
  ErrInternal,       // the sound library reported an unexpected error
};

// A fixed one-line description of `result`; never null (unknown values get a generic text).
const char* ErrorString(Result result);

}  // namespace snd
