// Plain settings and flags of the sound layer (no library types).
#pragma once

#include <cstdint>

namespace snd {

// Mode flags of a sound or a channel. Only the loop bits matter for playback.
using Mode = unsigned;
constexpr Mode kModeDefault = 0x0;     // the sound's own defaults: plays once
constexpr Mode kModeLoopOff = 0x1;     // play once, whatever the loop count
constexpr Mode kModeLoopNormal = 0x2;  // repeat from the start, loop-count times more (-1 forever)

// Sample format asked of the mixer.
enum class SampleFormat { Pcm16, PcmFloat };

// Speaker layout of the mix.
enum class SpeakerMode { Mono, Stereo };

// How sounds at another sample rate are resampled.
enum class Resampler { Nearest, Linear, Cubic, Sinc };

// Where the mix goes: the default (or a named) device, or a loopback device that mixes one
// frame (1/60 s of samples) per update into memory, for tests.
enum class Output { Device, Loopback };

// Priority bounds: 0 is most important, 256 least; new sounds default to 128.
constexpr int kPriorityMost = 0;
constexpr int kPriorityLeast = 256;
constexpr int kPriorityDefault = 128;

// Version of this layer as 0xMMMMmmpp; `System::getVersion` reports it and callers compare
// with the value they were built against.
constexpr unsigned kVersion = 0x00010000;

// Most channels one system can mix.
constexpr int kMaxChannels = 1024;

}  // namespace snd
