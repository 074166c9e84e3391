// Playback on the loopback device: formats, exact samples of sounds and streams, volume,
// mute and pause as heard in the mix.
#include <gtest/gtest.h>

#include <cmath>

#include "LoopbackRig.h"

namespace soundtest {
namespace {

using snd::Result;

struct FormatCase {
  const char* name;
  FileType type;
  int channels;
  double frequency;
  // The tolerance applies both to the peak and to the level measured at the tone's frequency, so
  // lossy entries get more slack on both.
  float tolerance;   // lossy codecs change the level a little
  int rate = 48000;  // other rates are resampled to the mix rate
};

// Lets gtest name a case by its name field in failure output instead of printing the struct's
// bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatTest : public LoopbackTest, public testing::WithParamInterface<std::tuple<FormatCase, bool>> {};

// Every file type plays at its level and frequency on both speakers, as a sound and as a stream.
TEST_P(FormatTest, PlaysAtItsLevelAndFrequency) {
  const auto& [format, stream] = GetParam();
  // CanWrite is asked first, so a libsndfile without that encoder shows as a skipped case rather
  // than a failing WriteTone.
  if (!CanWrite(format.type, format.channels)) GTEST_SKIP() << "this libsndfile cannot write " << format.name;
  std::string path = (folder / (std::string("tone_") + format.name));
  // The tone is 0.5 s at amplitude 0.5, written at the case's own rate, so the rate read back must
  // be the file's (for example 44100), not the 48000 of the mix.
  ASSERT_TRUE(WriteTone(path, format.type, format.channels, 0.5, format.frequency, 0.5f, format.rate));
  snd::Sound* sound = MakeSound(path, stream);
  ASSERT_NE(sound, nullptr);
  int channels = 0, rate = 0;
  // getFormat reports the file's channel count, so a mono file reads 1 here although it is heard
  // on both sides below.
  ASSERT_EQ(sound->getFormat(&channels, &rate), Result::Ok);
  EXPECT_EQ(channels, format.channels);
  EXPECT_EQ(rate, format.rate);
  EXPECT_EQ(sound->isStream(), stream);

  snd::Channel channel = Play(sound);
  Updates(4);  // past any encoder delay at the start
  // Twelve updates of 800 frames are 9600 frames, a fifth of a second, well inside the 0.5 s tone,
  // so the channel must still be playing afterwards.
  std::vector<float> mixed = Updates(12);
  for (int side = 0; side < 2; ++side) {
    // A mono file must reach each side at the full written amplitude of 0.5, not half of it.
    EXPECT_NEAR(Peak(mixed, 2, side), 0.5f, format.tolerance) << "side " << side;
    EXPECT_NEAR(ToneLevel(mixed, 2, side, format.frequency, kRate), 0.5, format.tolerance) << "side " << side;
    // The level at 1.5 times the tone's frequency must stay under 0.02, so noise or distortion
    // that still peaks near 0.5 does not pass.
    EXPECT_LT(ToneLevel(mixed, 2, side, format.frequency * 1.5, kRate), 0.02) << "side " << side;
  }
  EXPECT_TRUE(Playing(channel));
}

// The Ogg and MP3 entries are lossy and get 0.06 against 0.01 for lossless ones; the last two have
// rates other than 48000, so they go through the resampler.
const FormatCase kFormats[] = {
    {"wav16_mono", FileType::Wav16, 1, 440.0, 0.01f},
    {"wavfloat_stereo", FileType::WavFloat, 2, 600.0, 0.01f},
    {"flac_mono", FileType::Flac, 1, 750.0, 0.01f},
    {"flac_stereo", FileType::Flac, 2, 900.0, 0.01f},
    {"ogg_mono", FileType::Ogg, 1, 1000.0, 0.06f},
    {"ogg_stereo", FileType::Ogg, 2, 1200.0, 0.06f},
    {"mp3_mono", FileType::Mp3, 1, 1500.0, 0.06f},
    {"wav16_stereo_44k1", FileType::Wav16, 2, 1100.0, 0.02f, 44100},
    {"ogg_mono_22k05", FileType::Ogg, 1, 800.0, 0.06f, 22050},
};

// Each format runs once as a sound and once as a stream, with names such as wav16_mono_sound or
// ogg_stereo_stream.
INSTANTIATE_TEST_SUITE_P(Files, FormatTest, testing::Combine(testing::ValuesIn(kFormats), testing::Bool()),
                         [](const auto& caseInfo) {
                           return std::string(std::get<0>(caseInfo.param).name) +
                                  (std::get<1>(caseInfo.param) ? "_stream" : "_sound");
                         });

// The parameter is true for a stream and false for a sound.
class ExactPlaybackTest : public LoopbackTest, public testing::WithParamInterface<bool> {};

// The mix holds the file's samples exactly, left and right apart, from the first update on,
// then silence; a stream much longer than its queue of buffers has no gap or repeat.
TEST_P(ExactPlaybackTest, MixHoldsTheFileSamplesThenSilence) {
  const bool stream = GetParam();
  // At 800 frames per update, 72000 frames are exactly 90 updates: after 89 (71200 frames) the
  // channel still plays, and the 90th takes the last sample.
  const long frames = 72000;  // 1.5 s: 90 updates, many stream refills
  std::string path = (folder / "ramp.wav");
  // Float WAV keeps the ramp values unquantised, so the comparison below can demand them within
  // 1e-5.
  ASSERT_TRUE(WriteRamp(path, FileType::WavFloat, 2, frames));
  snd::Channel channel = Play(MakeSound(path, stream));
  Updates(89);
  EXPECT_TRUE(Playing(channel));
  Update();
  EXPECT_FALSE(Playing(channel)) << "ends with its last sample";
  Updates(2);
  // 89 + 1 + 2 updates have been recorded, each kFrame frames of two interleaved floats.
  ASSERT_EQ(recording.size(), static_cast<size_t>(92 * kFrame * 2));
  long mismatches = 0;
  for (long i = 0; i < 92L * kFrame; ++i) {
    // The right side must hold the negated left ramp, so swapped, merged or shifted sides count as
    // mismatches, and every frame past the file's end must be zero.
    float left = i < frames ? Ramp(i, frames) : 0.0f;
    mismatches += std::fabs(recording[2 * i] - left) > 1e-5f || std::fabs(recording[2 * i + 1] + left) > 1e-5f;
  }
  EXPECT_EQ(mismatches, 0);
}

// Names the two cases Sound and Stream.
INSTANTIATE_TEST_SUITE_P(Kinds, ExactPlaybackTest, testing::Bool(),
                         [](const auto& caseInfo) { return caseInfo.param ? "Stream" : "Sound"; });

// Volume scales the level, mute silences without losing the volume, and a volume change
// while muted is what unmuting brings back.
TEST_F(LoopbackTest, VolumeAndMuteAreKeptApart) {
  std::string path = (folder / "tone.wav");
  ASSERT_TRUE(WriteTone(path, FileType::WavFloat, 1, 2.0, 500.0, 0.8f));
  // The second argument to Play starts the channel paused, so the volume set next is in place
  // before any sample is mixed: 0.8 × 0.5 gives 0.4.
  snd::Channel channel = Play(MakeSound(path, false), true);
  ASSERT_EQ(channel.setVolume(0.5f), Result::Ok);
  ASSERT_EQ(channel.setPaused(false), Result::Ok);
  EXPECT_NEAR(Peak(Update(), 2, 0), 0.4f, 0.005f) << "a volume set before starting holds from the first sample";

  struct Step {
    const char* what;
    bool mute;
    float volume;
    float heard;
  };
  // Each step gives the peak expected: 0.8 times the volume clamped to [0, 1], or 0 while muted;
  // 3.0 clamps to 1 (0.8 heard) and -1.0 clamps to 0.
  const Step steps[] = {{"mute", true, 0.5f, 0.0f},
                        {"unmute", false, 0.5f, 0.4f},
                        {"mute again", true, 0.5f, 0.0f},
                        {"volume while muted", true, 0.25f, 0.0f},
                        {"unmute to the new volume", false, 0.25f, 0.2f},
                        {"full volume", false, 1.0f, 0.8f},
                        {"above one is one", false, 3.0f, 0.8f},
                        {"below zero is zero", false, -1.0f, 0.0f}};
  for (const Step& step : steps) {
    ASSERT_EQ(channel.setVolume(step.volume), Result::Ok);
    ASSERT_EQ(channel.setMute(step.mute), Result::Ok);
    Update();  // the mixer glides to a new gain over one frame
    // Only this second update is measured, after the glide has finished.
    EXPECT_NEAR(Peak(Update(), 2, 0), step.heard, 0.005f) << step.what;
    // Starting from the opposite of the expected value makes the check fail if getMute leaves its
    // output untouched.
    bool muted = !step.mute;
    EXPECT_EQ(channel.getMute(&muted), Result::Ok);
    EXPECT_EQ(muted, step.mute) << step.what;
    // -1 lies outside the clamped range, so an output that getVolume never writes cannot pass.
    float volume = -1.0f;
    EXPECT_EQ(channel.getVolume(&volume), Result::Ok);
    // getVolume returns the clamped value, not the one passed: 3.0 reads back as 1.0.
    EXPECT_FLOAT_EQ(volume, std::clamp(step.volume, 0.0f, 1.0f)) << step.what;
  }
}

// Paused from the start: silence, still "playing"; pausing later holds the position.
TEST_F(LoopbackTest, PausedChannelIsSilentButStillPlaying) {
  std::string path = (folder / "tone.flac");
  // At 800 frames per update, the 0.5 s tone lasts 30 updates.
  ASSERT_TRUE(WriteTone(path, FileType::Flac, 2, 0.5, 700.0, 0.5f));
  for (bool stream : {false, true}) {
    SCOPED_TRACE(stream ? "stream" : "sound");
    snd::Channel channel = Play(MakeSound(path, stream), true);
    // An exact 0.0: a paused channel adds nothing to the mix.
    EXPECT_EQ(Peak(Updates(30), 2, 0), 0.0f) << "30 frames: longer than the sound itself";
    bool paused = false;
    EXPECT_EQ(channel.getPaused(&paused), Result::Ok);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(Playing(channel));

    ASSERT_EQ(channel.setPaused(false), Result::Ok);
    EXPECT_NEAR(Peak(Updates(5), 2, 0), 0.5f, 0.01f);
    uint64_t before = 0, after = 0;
    EXPECT_EQ(channel.getPosition(&before), Result::Ok);
    // The position counts frames played, here 5 updates of kFrame each; no frame is added while
    // paused.
    EXPECT_EQ(before, 5u * kFrame);

    ASSERT_EQ(channel.setPaused(true), Result::Ok);
    EXPECT_EQ(Peak(Updates(40), 2, 0), 0.0f);
    EXPECT_TRUE(Playing(channel));
    EXPECT_EQ(channel.getPosition(&after), Result::Ok);
    EXPECT_EQ(after, before);

    ASSERT_EQ(channel.setPaused(false), Result::Ok);
    Updates(25);  // the remaining 30 - 5 frames
    EXPECT_FALSE(Playing(channel)) << "a paused sound resumes where it stopped, not from the start";
    // Once the channel has ended, its handle is invalid and calls on it return ErrInvalidHandle.
    EXPECT_EQ(channel.setPaused(false), Result::ErrInvalidHandle);
  }
}

// A second play of the same sound (or stream) sounds together with the first.
TEST_F(LoopbackTest, TwoPlaysOfOneSoundAreBothHeard) {
  std::string path = (folder / "tone_for_two.wav");
  // Two plays at 0.3 add up to 0.6, below 1, so their sum can be read unclipped.
  ASSERT_TRUE(WriteTone(path, FileType::WavFloat, 1, 1.0, 440.0, 0.3f));
  for (bool stream : {false, true}) {
    SCOPED_TRACE(stream ? "stream" : "sound");
    snd::Sound* sound = MakeSound(path, stream);
    snd::Channel first = Play(sound);
    snd::Channel second = Play(sound);
    // Each play gets its own channel handle, even from one Sound object.
    EXPECT_FALSE(first == second);
    EXPECT_NEAR(Peak(Update(), 2, 0), 0.6f, 0.005f);
    ASSERT_EQ(first.stop(), Result::Ok);
    // The update right after stop is not measured; the level check follows on the next one.
    Update();
    EXPECT_NEAR(Peak(Update(), 2, 0), 0.3f, 0.005f);
    EXPECT_TRUE(Playing(second));
    ASSERT_EQ(second.stop(), Result::Ok);
    EXPECT_EQ(Peak(Update(), 2, 0), 0.0f);
  }
}

// The mix format asked of a fresh system, with the frame count and channel count that each update
// must then deliver.
struct OutputCase {
  const char* name;
  int rate;
  snd::SampleFormat format;
  snd::SpeakerMode speakers;
  // 0 leaves the channel count to the speaker mode; 1 overrides a stereo speaker mode, as the last
  // case shows.
  int outputChannels;
  int expectFrames;
  int expectChannels;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class LoopbackFormatTest : public testing::TestWithParam<OutputCase> {};

// Each update mixes exactly one frame (1/60 s) in the format asked for.
TEST_P(LoopbackFormatTest, OneFrameOfSamplesPerUpdate) {
  const OutputCase& out = GetParam();
  // It builds its own system instead of using the fixture's, because the output format has to be
  // set before init.
  TempFolder folder;
  std::string path = (folder / "tone.wav");
  // The tone is written at the mix rate, so no resampling takes part and every output channel
  // should peak at 0.5.
  ASSERT_TRUE(WriteTone(path, FileType::WavFloat, 1, 1.0, 300.0, 0.5f, out.rate));
  snd::System* system = nullptr;
  ASSERT_EQ(snd::System::create(&system), Result::Ok);
  ASSERT_EQ(system->setOutput(snd::Output::Loopback), Result::Ok);
  ASSERT_EQ(system->setSoftwareFormat(out.rate, out.format, out.outputChannels, 0, snd::Resampler::Linear), Result::Ok);
  ASSERT_EQ(system->setSpeakerMode(out.speakers), Result::Ok);
  ASSERT_EQ(system->init(16, 0), Result::Ok);
  snd::Sound* sound = nullptr;
  ASSERT_EQ(system->createSound(path.c_str(), snd::kModeDefault, &sound), Result::Ok);
  ASSERT_EQ(system->playSound(sound, false, nullptr), Result::Ok);
  // Three updates in a row check that every frame has the expected length, not only the first.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(system->update(), Result::Ok);
    const float* samples = nullptr;
    int frames = 0, channels = 0;
    ASSERT_EQ(system->getLoopbackFrame(&samples, &frames, &channels), Result::Ok);
    // One frame is rate / 60 frames: 48000 gives 800, 44100 gives 735 and 24000 gives 400.
    EXPECT_EQ(frames, out.expectFrames);
    ASSERT_EQ(channels, out.expectChannels);
    // The samples arrive as floats even when Pcm16 was asked for.
    std::vector<float> mixed(samples, samples + frames * channels);
    for (int c = 0; c < channels; ++c) EXPECT_NEAR(Peak(mixed, channels, c), 0.5f, 0.01f);
  }
  EXPECT_EQ(system->release(), Result::Ok);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, LoopbackFormatTest,
    testing::Values(OutputCase{"Float48kStereo", 48000, snd::SampleFormat::PcmFloat, snd::SpeakerMode::Stereo, 0, 800, 2},
                    OutputCase{"Pcm16At44k1Stereo", 44100, snd::SampleFormat::Pcm16, snd::SpeakerMode::Stereo, 0, 735, 2},
                    OutputCase{"FloatMonoSpeakers", 48000, snd::SampleFormat::PcmFloat, snd::SpeakerMode::Mono, 0, 800, 1},
                    OutputCase{"OutputChannelsOverrideSpeakers", 24000, snd::SampleFormat::PcmFloat,
                               snd::SpeakerMode::Stereo, 1, 400, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

}  // namespace
}  // namespace soundtest
