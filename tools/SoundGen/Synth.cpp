// Oscillators, envelopes, filtered noise and mixing for the sound generator.
#include "tools/SoundGen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator: the same seed writes the same file on every machine.
class NoiseSource {
 public:
  // A xorshift state of 0 would stay 0 forever, so a zero seed is replaced by 1.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1u) {}
  // Uniform in [-1, 1].
  double Next() {
    // A 32-bit xorshift step with shifts 13, 17 and 5; a non-zero state never becomes zero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state lies in 1 to 2^32 − 1, so dividing by 2147483647.5 gives (0, 2] and subtracting 1
    // gives (−1, 1].
    return state_ / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

}  // namespace

double EnvelopeLevel(const Envelope& envelope, double t, double held) {
  // Level during the hold: a linear rise over the attack, then a linear fall to sustain over the
  // decay, then flat. A zero attack or decay fails its comparison for any time ≥ 0, so that stage
  // is skipped without a division by zero. For example, kBlip at t = 0.017 s is 0.015 s into its
  // decay, giving 1 − 0.5 × 0.015 / 0.03 = 0.75.
  auto sustained = [&](double time) {
    if (time < envelope.attack) return time / envelope.attack;
    const double intoDecay = time - envelope.attack;
    if (intoDecay < envelope.decay) return 1.0 - (1.0 - envelope.sustain) * intoDecay / envelope.decay;
    return envelope.sustain;
  };
  if (t < 0.0) return 0.0;
  if (t < held) return sustained(t);
  const double intoRelease = t - held;
  // The release fades linearly from whatever level was reached at `held`, so a note released
  // during its attack fades from below 1; a zero release cuts straight to silence.
  if (envelope.release <= 0.0 || intoRelease >= envelope.release) return 0.0;
  return sustained(held) * (1.0 - intoRelease / envelope.release);
}

double WaveValue(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine: return std::sin(2.0 * kPi * phase);
    // Rises from −1 at phase 0 to 1 at phase 0.5, then falls back.
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * phase - 1.0;
  }
  // Reached only for a value outside the four enumerators.
  return 0.0;
}

long SampleCount(double seconds) { return std::lround(seconds * kSampleRate); }

Samples Note(Wave wave, double frequency, double held, const Envelope& envelope, double glide) {
  // Every buffer covers the hold plus the release, so the tail is never cut off.
  const double length = held + envelope.release;
  Samples out(static_cast<size_t>(SampleCount(length)));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Pitch moves linearly from `frequency` toward frequency × glide over `length`; MakeJump's
    // glide of 2 takes 220 Hz up toward 440 Hz.
    const double pitch = frequency * (1.0 + (glide - 1.0) * t / length);
    out[i] = static_cast<float>(WaveValue(wave, phase) * EnvelopeLevel(envelope, t, held));
    // Adding each sample's pitch into a running phase, rather than computing the phase from t,
    // keeps the wave continuous while the pitch glides; the floor keeps the phase in [0, 1).
    phase += pitch / kSampleRate;
    phase -= std::floor(phase);
  }
  return out;
}

Samples Noise(double held, const Envelope& envelope, double cutoffStart, double cutoffEnd, uint32_t seed) {
  const double length = held + envelope.release;
  Samples out(static_cast<size_t>(SampleCount(length)));
  NoiseSource source(seed);
  double filtered = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double cutoff = cutoffStart + (cutoffEnd - cutoffStart) * t / length;
    // The one-pole coefficient for the current cut-off: about 0.82 at 6000 Hz and about 0.025 at
    // 90 Hz. Low cut-offs therefore pass far less energy, which the effects' normalising
    // afterwards makes up for.
    const double alpha = 1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate);
    filtered += alpha * (source.Next() - filtered);
    out[i] = static_cast<float>(filtered * EnvelopeLevel(envelope, t, held));
  }
  return out;
}

void MixInto(Samples& target, const Samples& source, double offsetSeconds, double gain) {
  // A negative offset is clamped to the start.
  const size_t offset = static_cast<size_t>(std::max(0L, SampleCount(offsetSeconds)));
  // The target grows with zeros, so a source running past its end is kept whole.
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) target[offset + i] += static_cast<float>(source[i] * gain);
}

void Normalise(Samples& samples, double peak) {
  float largest = 0.0f;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // A silent buffer is left as is rather than divided by zero; quiet buffers are scaled up just as
  // loud ones are scaled down.
  if (largest == 0.0f) return;
  const double scale = peak / largest;
  for (float& s : samples) s = static_cast<float>(s * scale);
}

void FadeEdges(Samples& samples, double seconds) {
  // Capped at half the buffer, so the two fades never overlap.
  const size_t fade = std::min(samples.size() / 2, static_cast<size_t>(SampleCount(seconds)));
  for (size_t i = 0; i < fade; ++i) {
    // Gain runs from 0 at the outermost sample to just under 1, so the first and last samples
    // become zero.
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

// Twelve notes per octave: note 72 gives 440 × 2^(3/12) ≈ 523.3 Hz, and note 84 gives twice that.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace soundgen
