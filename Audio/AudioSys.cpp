// The audio object's life: set-up of the sound system, the per-frame update and shut-down.
#include "Audio/AudioSys.h"

#include "Audio/AudioMessages.h"
#include "Audio/AudioOutput.h"
#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Platform/Sound/System.h"

namespace {

// Set by Init through SetInstance; the listeners act on whatever object this names.
AudioSys* gAudio = nullptr;

// Set-up failures stop the program: there is no fallback to silence.
bool SetUpFailed(snd::Result result, const char* details) {
  // Returns true on failure, so Init stops at the first failed step when a replacement handler
  // returns.
  HP_FAIL_IF_TEXT(result != snd::Result::Ok, "result != FMOD_OK", details);
  return result != snd::Result::Ok;
}

}  // namespace

AudioSys* AudioSys::Instance() { return gAudio; }

void AudioSys::SetInstance(AudioSys* audio) { gAudio = audio; }

AudioSys::~AudioSys() {
  RemoveListeners();
  // Cleared only while it still names this object, so destroying another object keeps the current
  // one set.
  if (gAudio == this) gAudio = nullptr;
}

void AudioSys::Init() {
  SetInstance(this);
  // Registered before set-up, so the listeners stay registered even if a later step fails under a
  // returning handler.
  RegisterListeners();
  if (SetUpFailed(snd::System::create(&pSystem_), "Failed to create FMOD system")) return;
  if (SetUpFailed(pSystem_->setOutput(GetAudioOutput()), "Failed to create FMOD system")) return;
  if (SetUpFailed(pSystem_->setSoftwareFormat(48000, snd::SampleFormat::PcmFloat, 0, 0, snd::Resampler::Linear),
                  "Failed to create FMOD system")) {
    return;
  }
  if (SetUpFailed(pSystem_->setSpeakerMode(snd::SpeakerMode::Stereo), "Failed to create FMOD system")) return;
  if (SetUpFailed(pSystem_->init(100, 0), "Failed to initialize system")) return;
  LoadCatalogues(pSystem_);
}

void AudioSys::Update(float /*dt*/) {
  if (pSystem_ == nullptr) return;
  pSystem_->update();
  bool playing = false;
  pVOChannel_.isPlaying(&playing);
  // PlayVO sets the flag even when nothing starts, so the next Update posts one CurrentVOFinished
  // and clears it.
  if (!playing && bVOPlaying_) {
    bVOPlaying_ = false;
    Messages().PostMessage(msg::CurrentVOFinished);
  }
}

void AudioSys::Release() {
  if (pSystem_ != nullptr) pSystem_->release();
  // Nulled so a later Update or Release does nothing.
  pSystem_ = nullptr;
}
