// The game's two songs: a chord progression played by bass, pad, arpeggio and drums, folded into a seamless loop.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/SoundGen/GameSounds.h"

namespace soundgen {
namespace {

constexpr double kSongPeak = 0.7;

// A chord as MIDI notes of its root position, root first.
using Chord = std::array<int, 3>;

struct Arrangement {
  double beatsPerMinute;
  std::vector<Chord> bars;  // one chord a bar, four beats a bar
  Wave arpeggioWave;
  int arpeggioStepsPerBeat;  // 2 = eighths, 4 = sixteenths
  bool snare;
  uint32_t seed;
};

// Mixes anything that rings past the loop's end back onto its start, so the loop point is inaudible.
Samples FoldIntoLoop(Samples rendered, size_t loopLength) {
  Samples loop(rendered.begin(), rendered.begin() + static_cast<long>(std::min(loopLength, rendered.size())));
  loop.resize(loopLength, 0.0f);
  for (size_t i = loopLength; i < rendered.size(); ++i) loop[i % loopLength] += rendered[i];
  return loop;
}

void AddDrums(Samples& song, const Arrangement& arrangement, double beat, size_t beats) {
  const Samples kick = Note(Wave::Sine, 110.0, 0.08, Envelope{0.001, 0.08, 0.3, 0.08}, 0.35);
  const Samples snare = Noise(0.06, Envelope{0.001, 0.05, 0.3, 0.08}, 3500.0, 1500.0, arrangement.seed);
  const Samples hat = Noise(0.01, Envelope{0.001, 0.01, 0.2, 0.02}, 9000.0, 9000.0, arrangement.seed + 1);
  for (size_t b = 0; b < beats; ++b) {
    const double at = b * beat;
    if (b % 2 == 0) MixInto(song, kick, at, 0.9);
    if (arrangement.snare && b % 2 == 1) MixInto(song, snare, at, 0.35);
    MixInto(song, hat, at + beat / 2, 0.15);
  }
}

void AddBarOfHarmony(Samples& song, const Arrangement& arrangement, const Chord& chord, double barStart, double beat) {
  // Bass: root, root, fifth, root on the beats, two octaves down.
  const int bassNotes[4] = {chord[0] - 24, chord[0] - 24, chord[0] - 17, chord[0] - 24};
  for (int b = 0; b < 4; ++b)
    MixInto(song, Note(Wave::Triangle, NoteFrequency(bassNotes[b]), beat * 0.7, Envelope{0.005, 0.1, 0.7, 0.05}),
            barStart + b * beat, 0.5);
  // Pad: the chord held through the bar, soft attack.
  for (int note : chord)
    MixInto(song, Note(Wave::Sine, NoteFrequency(note), beat * 3.6, Envelope{0.25, 0.3, 0.7, 0.4}), barStart, 0.18);
  // Arpeggio: chord tones an octave up, cycling upward.
  const int steps = 4 * arrangement.arpeggioStepsPerBeat;
  const double step = beat / arrangement.arpeggioStepsPerBeat;
  for (int s = 0; s < steps; ++s) {
    const int note = chord[static_cast<size_t>(s % 3)] + 12 + (s % 6 >= 3 ? 12 : 0);
    MixInto(song, Note(arrangement.arpeggioWave, NoteFrequency(note), step * 0.5, Envelope{0.003, 0.05, 0.3, 0.05}),
            barStart + s * step, 0.12);
  }
}

Samples Render(const Arrangement& arrangement) {
  const double beat = 60.0 / arrangement.beatsPerMinute;
  const double bar = 4 * beat;
  Samples song;
  for (size_t i = 0; i < arrangement.bars.size(); ++i)
    AddBarOfHarmony(song, arrangement, arrangement.bars[i], i * bar, beat);
  AddDrums(song, arrangement, beat, arrangement.bars.size() * 4);
  Samples loop = FoldIntoLoop(std::move(song), static_cast<size_t>(SampleCount(arrangement.bars.size() * bar)));
  Normalise(loop, kSongPeak);
  return loop;
}

// C major triads by root (MIDI, around middle C).
constexpr Chord kC{60, 64, 67}, kG{55, 59, 62}, kAm{57, 60, 64}, kF{53, 57, 60}, kDm{62, 65, 69}, kEm{64, 67, 71};

}  // namespace

Samples MakeTitleTheme() { return Render({132.0, {kC, kG, kAm, kF, kC, kG, kF, kG}, Wave::Square, 4, true, 0x7171eu}); }

Samples MakeMenuTheme(int variant) {
  if (variant == 0) return Render({96.0, {kAm, kF, kC, kG, kAm, kF, kDm, kEm}, Wave::Triangle, 2, false, 0x3e4u});
  return Render({96.0, {kF, kG, kEm, kAm, kDm, kG, kC, kC}, Wave::Sine, 4, false, 0x3e5u});
}

}  // namespace soundgen
