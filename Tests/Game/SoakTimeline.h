// The soak run's seeded timeline: what happens to the running engine at each frame (pad, key and
// mouse input, level switches, menus opened, walked and closed by message, scripts saved again).
#pragma once

#include <SDL.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Core/DataHandle.h"
#include "Support/VirtualPadFixture.h"

namespace soak {

// Counts of what the timeline did, for the run's summary.
struct Activity {
  int levelSwitches = 0;
  int menuOpenings = 0;
  int reloads = 0;
  int padPresses = 0;
  int keyPresses = 0;
};

// The run is cut into cycles of `cycleFrames`. Each cycle starts in a level of `levels` and then
// plays segments (input, a menu, a switch); its last `settleFrames` hold the soak script, switch
// to `quietLevel` and let input rest, so that its last frame, the checkpoint, always finds the
// engine in the same state. Every choice comes from `seed`.
class Timeline {
 public:
  Timeline(unsigned seed, int cycleFrames, int settleFrames, std::vector<std::string> levels, std::string quietLevel);
  ~Timeline();
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  // Acts for engine frame `frame` (counted from 0, one call per frame, in order). The first call
  // attaches four virtual pads.
  void Act(int frame);
  // Whether `frame` is the last frame of its cycle, where the figures are sampled.
  bool IsCheckpoint(int frame) const { return frame % cycleFrames_ == cycleFrames_ - 1; }
  const Activity& Done() const { return activity_; }

 private:
  enum class Segment { Play, Menu };
  struct Release {
    int frame;
    int pad;  // -1 for a key
    int control;
  };

  int Roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random_); }
  bool OneIn(int n) { return Roll(n) == 0; }

  void StartSegment(int frame, int cycleEnd);
  void SwitchLevel(const std::string& level);
  void Play(int frame);
  void WalkMenu(int frame);
  void OpenMenu();
  void CloseMenuAndResume();
  void SaveScriptAgain();
  void Settle();
  // The number GlobalVariables.<name>, made (as 0) when missing.
  static DataHandle<double> ResolveGlobal(const std::string& name);

  // Input: a pad button or key held for `frames`, released by a later Act.
  void PressButton(int frame, int pad, SDL_GameControllerButton button, int frames);
  void PressKey(int frame, SDL_Keycode key, int frames);
  void ReleaseDue(int frame, bool all);
  void Key(bool down, SDL_Keycode key);
  // Whether choosing a menu item (pad A, Return) is safe now: no menu shown, nothing paused.
  bool SelectingIsHarmless() const;

  std::mt19937 random_;
  int cycleFrames_;
  int settleFrames_;
  std::vector<std::string> levels_;
  std::string quietLevel_;
  std::unique_ptr<pad_test::VirtualPad> pads_[4];
  std::vector<Release> releases_;
  Segment segment_ = Segment::Play;
  int segmentStart_ = 0;
  int segmentEnd_ = 0;
  int soakVersion_ = 1;
  Activity activity_;
};

}  // namespace soak
