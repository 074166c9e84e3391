// The synthesised sounds and songs: clean edges, seamless loops, distinct variants, repeatable output, and the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Support/SoundFiles.h"
#include "tools/SoundGen/GameSounds.h"

namespace {

using soundgen::Samples;
using soundgen::SoundFile;

float Peak(const Samples& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Root-mean-square difference of two buffers over the shorter one's length.
double Difference(const Samples& a, const Samples& b) {
  const size_t n = std::min(a.size(), b.size());
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return n == 0 ? 0.0 : std::sqrt(sum / n);
}

// Largest step between neighbouring samples inside the buffer.
float LargestStep(const Samples& samples) {
  float step = 0.0f;
  for (size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::fabs(samples[i] - samples[i - 1]));
  return step;
}

}  // namespace

namespace soundgen {
// Names the file in test output instead of dumping the record's bytes.
void PrintTo(const SoundFile& file, std::ostream* out) { *out << file.folder << '/' << file.entry << '/' << file.file; }
}  // namespace soundgen

namespace {

class EverySoundFileTest : public testing::TestWithParam<SoundFile> {};

TEST_P(EverySoundFileTest, IsAudibleFiniteAndFreeOfClicksAtItsEdges) {
  const SoundFile& file = GetParam();
  const Samples samples = file.make();
  ASSERT_GT(samples.size(), 100u);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
  EXPECT_GT(Peak(samples), 0.5f);
  EXPECT_LE(Peak(samples), 1.0f);
  if (file.loops) {
    // The end flows into the start: the step across the loop point is no larger than the steps inside.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), LargestStep(samples));
  } else {
    EXPECT_LT(std::fabs(samples.front()), 0.01f);
    EXPECT_LT(std::fabs(samples.back()), 0.01f);
  }
}

TEST_P(EverySoundFileTest, IsTheSameOnEveryRun) { EXPECT_EQ(GetParam().make(), GetParam().make()); }

TEST_P(EverySoundFileTest, TheBuildWroteItIntoTheGameFolderAsMonoWav) {
  const char* source = std::getenv("HP_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const SoundFile& file = GetParam();
  const std::filesystem::path path =
      std::filesystem::path(source) / "Game/Assets/Audio" / file.folder / file.entry / file.file;
  soundtest::FileContents read;
  ASSERT_TRUE(soundtest::ReadFile(path.string(), &read)) << path;
  EXPECT_EQ(read.channels, 1);
  EXPECT_EQ(read.rate, soundgen::kSampleRate);
  EXPECT_LT(Difference(read.samples, file.make()), 1e-3) << "the file holds what the table makes";
  EXPECT_EQ(read.samples.size(), file.make().size());
}

INSTANTIATE_TEST_SUITE_P(GameSounds, EverySoundFileTest, testing::ValuesIn(soundgen::GameSounds()),
                         [](const testing::TestParamInfo<SoundFile>& param) {
                           std::string name = param.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(SoundVariantsTest, VariantsOfOneEntrySoundDifferent) {
  const struct {
    Samples a, b;
  } pairs[] = {{soundgen::MakeHover(0), soundgen::MakeHover(1)},
               {soundgen::MakeExplosion(0), soundgen::MakeExplosion(1)},
               {soundgen::MakeMenuTheme(0), soundgen::MakeMenuTheme(1)}};
  for (const auto& pair : pairs) EXPECT_GT(Difference(pair.a, pair.b), 0.05);
}

TEST(SynthTest, EnvelopeRisesHoldsAndReleasesToSilence) {
  const soundgen::Envelope envelope{0.1, 0.1, 0.5, 0.2};
  EXPECT_DOUBLE_EQ(soundgen::EnvelopeLevel(envelope, 0.05, 1.0), 0.5);    // half-way up the attack
  EXPECT_DOUBLE_EQ(soundgen::EnvelopeLevel(envelope, 0.15, 1.0), 0.75);   // half-way down the decay
  EXPECT_DOUBLE_EQ(soundgen::EnvelopeLevel(envelope, 0.5, 1.0), 0.5);     // sustained
  EXPECT_NEAR(soundgen::EnvelopeLevel(envelope, 1.1, 1.0), 0.25, 1e-12);  // half-way through the release
  EXPECT_NEAR(soundgen::EnvelopeLevel(envelope, 1.2, 1.0), 0.0, 1e-12);
  EXPECT_EQ(soundgen::EnvelopeLevel(envelope, 1.3, 1.0), 0.0);
  // Released during the attack: the release starts from the level reached, not from the sustain.
  EXPECT_NEAR(soundgen::EnvelopeLevel(envelope, 0.15, 0.05), 0.25, 1e-12);
}

TEST(SynthTest, ANoteHasItsPitch) {
  // 441 Hz at 22050 Hz: exactly 50 samples a period, so the note repeats itself every 50 samples.
  const Samples note = soundgen::Note(soundgen::Wave::Sine, 441.0, 0.5, soundgen::Envelope{0.0001, 0.0001, 1.0, 0.0});
  ASSERT_GT(note.size(), 2000u);
  for (size_t i = 1000; i < 1100; ++i) EXPECT_NEAR(note[i], note[i + 50], 1e-3);
  EXPECT_GT(std::fabs(note[1012]), 0.9f);  // a quarter period in: the crest
}

}  // namespace
