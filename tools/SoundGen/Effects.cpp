// The game's short sound effects, each built from a few synthesised notes and noise bursts.
#include <cstdint>
#include <initializer_list>

#include "tools/SoundGen/GameSounds.h"

namespace soundgen {
namespace {

// Every effect is scaled so its loudest sample reaches this level, however many layers were mixed
// into it.
constexpr double kEffectPeak = 0.8;
// Seconds faded at each end; at kSampleRate this rounds to 44 samples.
constexpr double kEdgeFade = 0.002;

// Each public effect returns through here: Normalise first sets the peak, then FadeEdges pulls the
// first and last samples down to zero so playback starts and stops without a click.
Samples Finish(Samples samples) {
  Normalise(samples, kEffectPeak);
  FadeEdges(samples, kEdgeFade);
  return samples;
}

// Notes of `wave` one after another, `step` seconds apart, each held `held`.
Samples Arpeggio(Wave wave, std::initializer_list<int> notes, double step, double held, const Envelope& envelope) {
  Samples out;
  // Notes start at 0, step, 2 × step and so on, and a release running past the next start simply
  // adds. With MakeSelect's 0.07 step, 0.06 hold and kBlip's 0.04 release, each note lasts 0.1 s,
  // so the two overlap for 0.03 s and the result is 0.17 s long. An empty list gives an empty
  // buffer.
  double at = 0.0;
  for (int note : notes) {
    MixInto(out, Note(wave, NoteFrequency(note), held, envelope), at);
    at += step;
  }
  return out;
}

// A short, bright envelope: 2 ms attack, 30 ms decay to half level, 40 ms release.
const Envelope kBlip{0.002, 0.03, 0.5, 0.04};
const Envelope kPluck{0.002, 0.08, 0.3, 0.08};

}  // namespace

Samples MakeHover(int variant) {
  // Any variant other than 0 gets the higher note.
  const int note = variant == 0 ? 84 : 86;  // C6 or D6
  Samples out = Note(Wave::Sine, NoteFrequency(note), 0.04, kBlip);
  // An octave above at 0.3 gain, held a little shorter, brightens the start.
  MixInto(out, Note(Wave::Sine, NoteFrequency(note + 12), 0.03, kBlip), 0.0, 0.3);
  return Finish(out);
}

Samples MakeSelect() { return Finish(Arpeggio(Wave::Square, {72, 79}, 0.07, 0.06, kBlip)); }

Samples MakePause() { return Finish(Arpeggio(Wave::Triangle, {79, 72}, 0.1, 0.09, kPluck)); }

Samples MakeExplosion(int variant) {
  // The variant picks both the noise seed and how bright the burst starts; any non-zero variant
  // gets the second pair.
  const uint32_t seed = variant == 0 ? 0x5eed01u : 0x5eed02u;
  const double cutoff = variant == 0 ? 2400.0 : 1600.0;
  // Noise whose cut-off falls from `cutoff` to 90 Hz over its 1.25 s, under a 70 Hz sine thump
  // that glides down to 28 Hz.
  Samples out = Noise(0.35, Envelope{0.002, 0.3, 0.45, 0.9}, cutoff, 90.0, seed);
  MixInto(out, Note(Wave::Sine, 70.0, 0.25, Envelope{0.002, 0.2, 0.5, 0.4}, 0.4), 0.0, 0.8);
  return Finish(out);
}

// A glide of 2.25 raises 400 Hz to 900 Hz across the 0.16 s note.
Samples MakePotatoPass() { return Finish(Note(Wave::Sine, 400.0, 0.12, kBlip, 2.25)); }

Samples MakePowerUp() { return Finish(Arpeggio(Wave::Square, {72, 76, 79, 84}, 0.06, 0.05, kBlip)); }

Samples MakeMissileLaunch() {
  // A hiss darkening from 4000 to 800 Hz, plus a saw falling from 300 to 120 Hz.
  Samples out = Noise(0.4, Envelope{0.01, 0.2, 0.5, 0.2}, 4000.0, 800.0, 0x31551eu);
  MixInto(out, Note(Wave::Saw, 300.0, 0.4, Envelope{0.01, 0.2, 0.4, 0.2}, 0.4), 0.0, 0.4);
  return Finish(out);
}

Samples MakeJump() { return Finish(Note(Wave::Square, 220.0, 0.1, kBlip, 2.0)); }

Samples MakeTick() {
  Samples out = Note(Wave::Sine, 1500.0, 0.01, Envelope{0.001, 0.005, 0.3, 0.01});
  // The same start and end cut-off keeps the filter fixed for the 5 ms click.
  MixInto(out, Noise(0.005, Envelope{0.001, 0.003, 0.2, 0.005}, 6000.0, 6000.0, 0x71c4u), 0.0, 0.5);
  return Finish(out);
}

Samples MakeMatchEnd() {
  Samples out = Arpeggio(Wave::Triangle, {67, 72, 76}, 0.15, 0.12, kPluck);
  // The final note starts at 0.45 s, as the third arpeggio note begins. It is layered from a
  // half-gain square and a full-gain triangle.
  MixInto(out, Note(Wave::Square, NoteFrequency(79), 0.5, Envelope{0.01, 0.1, 0.6, 0.3}), 0.45, 0.5);
  MixInto(out, Note(Wave::Triangle, NoteFrequency(79), 0.5, Envelope{0.01, 0.1, 0.6, 0.3}), 0.45);
  return Finish(out);
}

Samples MakeJoin() { return Finish(Arpeggio(Wave::Sine, {72, 76}, 0.08, 0.07, kBlip)); }

}  // namespace soundgen
