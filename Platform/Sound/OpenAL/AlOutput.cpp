// OpenAL Soft device, context and loopback rendering behind the sound layer.
#define AL_ALEXT_PROTOTYPES
#include "Platform/Sound/OpenAL/AlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdio>
#include <cstring>

namespace snd {

// Open fills in the flags, channel count and format, and Render reads them; render is looked up
// only for loopback, and shorts is a scratch buffer reused across Pcm16 renders.
struct AlOutput::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int channels = 2;
  SampleFormat format = SampleFormat::PcmFloat;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  std::vector<short> shorts;
};

namespace {

// An empty name becomes null, which makes OpenAL open its default device.
const ALCchar* NameOrNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

// Null when the ALC_SOFT_loopback extension is absent; CountDevices and Open both rely on that to
// report loopback as unavailable.
LPALCLOOPBACKOPENDEVICESOFT LoopbackOpener() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

// The list is a run of null-terminated names ended by an empty one: "A\0B\0\0" counts 2, and a
// null list counts 0.
int CountNames(const ALCchar* list) {
  int count = 0;
  for (; list != nullptr && *list != '\0'; list += std::strlen(list) + 1) ++count;
  return count;
}

}  // namespace

AlOutput::AlOutput() : h_(std::make_unique<Handles>()) {}
AlOutput::~AlOutput() { Close(); }

int AlOutput::CountDevices(const OutputSettings& settings) {
  // Loopback counts as exactly one device when the extension exists and none otherwise, without
  // opening anything.
  if (settings.output == Output::Loopback) return LoopbackOpener() != nullptr ? 1 : 0;
  // The configured device is opened as a probe first, so a name that cannot open yields 0 even
  // when other devices are listed.
  ALCdevice* probe = alcOpenDevice(NameOrNull(settings.deviceName));
  if (probe == nullptr) return 0;
  alcCloseDevice(probe);
  const ALCchar* names = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")
                             ? alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER)
                             : alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
  int count = CountNames(names);
  // The probe succeeded, so an empty name list still reports one device.
  return count > 0 ? count : 1;
}

Result AlOutput::Open(const OutputSettings& settings) {
  // Closing first makes reopening allowed; each failure after the device opens calls Close again,
  // so nothing is left half open.
  Close();
  Handles& h = *h_;
  h.loopback = settings.output == Output::Loopback;
  h.channels = settings.channels;
  h.format = settings.format;
  // Any channel count other than 1 is rendered as stereo, and any format other than Pcm16 is
  // rendered as float.
  ALCint channelsAttr = settings.channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
  ALCint typeAttr = settings.format == SampleFormat::Pcm16 ? ALC_SHORT_SOFT : ALC_FLOAT_SOFT;
  if (h.loopback) {
    LPALCLOOPBACKOPENDEVICESOFT open = LoopbackOpener();
    h.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || h.render == nullptr) return Result::ErrUnsupported;
    h.device = open(nullptr);
    if (h.device == nullptr) return Result::ErrNoDevice;
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(h.device, "alcIsRenderFormatSupportedSOFT"));
    // When the query function is missing, the format is assumed supported and context creation
    // decides.
    if (supported != nullptr && !supported(h.device, settings.sampleRate, channelsAttr, typeAttr)) {
      Close();
      return Result::ErrOutputInit;
    }
  } else {
    h.device = alcOpenDevice(NameOrNull(settings.deviceName));
    if (h.device == nullptr) return Result::ErrNoDevice;
  }
  // The list holds key/value pairs and the trailing 0 ends it; mono and stereo source limits both
  // take settings.sources, and HRTF is turned off.
  std::vector<ALCint> attrs = {ALC_FREQUENCY,      settings.sampleRate, ALC_MONO_SOURCES, settings.sources,
                               ALC_STEREO_SOURCES, settings.sources,    ALC_HRTF_SOFT,    ALC_FALSE};
  if (h.loopback) {
    // Loopback mixes without the limiter, so mixed levels can be checked sample for sample.
    attrs.insert(attrs.end(), {ALC_FORMAT_CHANNELS_SOFT, channelsAttr, ALC_FORMAT_TYPE_SOFT, typeAttr,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
  }
  attrs.push_back(0);
  h.context = alcCreateContext(h.device, attrs.data());
  // The context must be current before the alIsExtensionPresent checks below, because those calls
  // act on the current context.
  if (h.context == nullptr || !alcMakeContextCurrent(h.context)) {
    Close();
    return Result::ErrOutputInit;
  }
  // Float buffers and direct channels are both required; without either, the output is closed and
  // reports ErrUnsupported.
  if (!alIsExtensionPresent("AL_EXT_FLOAT32") || !alIsExtensionPresent("AL_SOFT_direct_channels")) {
    Close();
    return Result::ErrUnsupported;
  }
  return Result::Ok;
}

void AlOutput::Close() {
  Handles& h = *h_;
  if (h.context != nullptr) {
    // The context is released as current only when it is ours, and it is destroyed before its
    // device is closed.
    if (alcGetCurrentContext() == h.context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(h.context);
    h.context = nullptr;
  }
  if (h.device != nullptr) {
    alcCloseDevice(h.device);
    h.device = nullptr;
  }
}

bool AlOutput::IsOpen() const { return h_->context != nullptr; }

void AlOutput::MakeCurrent() {
  if (h_->context != nullptr && alcGetCurrentContext() != h_->context) alcMakeContextCurrent(h_->context);
}

// The output is always resized to frames * channels zeros, so a non-loopback output or frames <= 0
// yields that much silence.
void AlOutput::Render(int frames, std::vector<float>* out) {
  Handles& h = *h_;
  size_t samples = static_cast<size_t>(frames) * h.channels;
  out->assign(samples, 0.0f);
  if (!h.loopback || h.device == nullptr || frames <= 0) return;
  if (h.format == SampleFormat::PcmFloat) {
    h.render(h.device, out->data(), frames);
    return;
  }
  h.shorts.assign(samples, 0);
  h.render(h.device, h.shorts.data(), frames);
  // Pcm16 samples are scaled by 1/32768: -32768 becomes -1.0 and 32767 about 0.99997.
  for (size_t i = 0; i < samples; ++i) (*out)[i] = h.shorts[i] / 32768.0f;
}

// Returns -1 without the resampler extension; the index of the resampler whose name matches
// exactly, or OpenAL's default index when none matches.
int AlOutput::ResamplerIndex(Resampler resampler) const {
  if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
  const char* wanted = "Linear";
  switch (resampler) {
    case Resampler::Nearest: wanted = "Nearest"; break;
    case Resampler::Linear: wanted = "Linear"; break;
    case Resampler::Cubic: wanted = "Cubic"; break;
    case Resampler::Sinc: wanted = "11th order Sinc"; break;
  }
  ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
  for (ALint i = 0; i < count; ++i) {
    const ALchar* name = alGetStringiSOFT(AL_RESAMPLER_NAME_SOFT, i);
    if (name != nullptr && std::strcmp(name, wanted) == 0) return i;
  }
  return alGetInteger(AL_DEFAULT_RESAMPLER_SOFT);
}

}  // namespace snd
