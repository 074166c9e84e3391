// Small synthesiser for the game's sounds and songs: oscillators, envelopes, noise and mixing into mono buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

// Every file the generator writes uses this rate: plenty for synthesised sound, and small on disk.
inline constexpr int kSampleRate = 22050;

// Mono samples in [-1, 1] at kSampleRate.
using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, decay, sustain level and release of a note, in seconds (sustain is a level in [0, 1]).
struct Envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.05;
};

// Level of `envelope` at time t of a note held for `held` seconds (0 once the release has ended).
double EnvelopeLevel(const Envelope& envelope, double t, double held);

// One period of `wave` at phase in [0, 1).
double WaveValue(Wave wave, double phase);

// Seconds -> sample count at kSampleRate, rounded to nearest.
long SampleCount(double seconds);

// A note of `frequency` Hz held for `held` seconds, with its release appended; the glide moves
// the pitch linearly to frequency x glide over the whole note (1 = steady).
Samples Note(Wave wave, double frequency, double held, const Envelope& envelope, double glide = 1.0);

// White noise shaped by `envelope`, low-passed by a one-pole filter whose cut-off glides from
// `cutoffStart` to `cutoffEnd` Hz; the same seed gives the same noise.
Samples Noise(double held, const Envelope& envelope, double cutoffStart, double cutoffEnd, uint32_t seed);

// Adds `source` x gain into `target` starting at `offsetSeconds`, growing target as needed.
void MixInto(Samples& target, const Samples& source, double offsetSeconds, double gain = 1.0);

// Scales so the largest magnitude is `peak` (a silent buffer stays silent).
void Normalise(Samples& samples, double peak);

// Fades the first and last `seconds` linearly, so a sound never starts or stops with a click.
void FadeEdges(Samples& samples, double seconds);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

}  // namespace soundgen
