// Printable texts of the sound layer's result codes.
#include "Platform/Sound/Result.h"

namespace snd {

const char* ErrorString(Result result) {
  // No default case, so values outside the enumerators fall through to the text below.
  switch (result) {
    case Result::Ok: return "No errors.";
    case Result::ErrInvalidParam: return "An invalid parameter was passed to this function.";
    // One code covers every way a handle stops resolving: stopped, ended, stolen, or its system
    // gone.
    case Result::ErrInvalidHandle: return "The channel has stopped, ended or been stolen, or the handle is not valid.";
    case Result::ErrInitialized: return "This setting must be made before the system is initialised.";
    case Result::ErrUninitialized: return "The sound system is not initialised.";
    case Result::ErrNoDevice: return "No sound device could be opened.";
    case Result::ErrOutputInit: return "The sound device could not be set up for mixing.";
    case Result::ErrUnsupported: return "The sound library does not support this feature.";
    case Result::ErrFileNotFound: return "The sound file was not found or could not be read.";
    case Result::ErrFileBad: return "The sound file is corrupt or not in a supported format.";
    case Result::ErrFormat: return "The sound has a channel layout that cannot be played (mono and stereo only).";
    // Returned by Play when every slot is busy and the least important play outranks the new
    // sound.
    case Result::ErrChannelAlloc: return "No free channel, and every playing channel is more important.";
    case Result::ErrMemory: return "The sound library ran out of memory.";
    case Result::ErrInternal: return "The sound library reported an unexpected error.";
  }
  // Reached only for a value cast from outside the enumeration, so callers never get null.
  return "Unknown sound-layer result.";
}

}  // namespace snd
