// Matches on the Garden arenas played in-process by the game's own scripts with the real scripting,
// physics, audio and input systems (and the renderer on GL where it is cheap): virtual pads and the
// keyboard follow a frame-indexed timeline on a clock that moves exactly 1/60 s per frame, and the
// scripts' printed trace is the oracle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/ResourceManager.h"
#include "Game/GameScenario.h"
#include "Game/MatchScenario.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Support/GpuErrorCheck.h"
#include "Support/WorkingFolder.h"

namespace {

using namespace match_scenario;

TEST_F(MatchScenarioTest, PotatoPassesPowerUpMissileExplosionAndTheClockEndTheMatch) {
  Choose("Garden/Courtyard", {1, 1, 0, 0}, {-1, -1, -1, -1}, 1100);
  SetArenaTimes(17, 8);
  Stick(30, 1, kFull, 0);  // Player1 walks right on the screen (world -x), in front of Player0
  Stick(86, 1, 0, 0);
  Press(100, 0, SDL_CONTROLLER_BUTTON_X);  // Player0 throws at it
  Stick(110, 0, 0, -kFull);                // and walks up into it: the potato passes
  Stick(160, 0, 0, 0);
  Hold(160, 33, SDLK_LEFT, SDL_SCANCODE_LEFT);  // then, on the keyboard, to the speed power-up
  Hold(204, 60, SDLK_UP, SDL_SCANCODE_UP);
  Press(270, 1, SDL_CONTROLLER_BUTTON_A);  // Player1, no longer stunned, jumps
  // The fuse runs out at 8 s (frame 480), the next round starts at 10 s, the clock ends at 17 s;
  // then the pause keys, which the match no longer needs.
  Hold(1040, 4, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  Press(1050, 1, SDL_CONTROLLER_BUTTON_START);
  // What the HUD shows one second in, once P2 has the potato, just after the explosion (P1's speed
  // has two seconds to go) and after the end.
  Lines hud;
  for (int frame : {60, 400, 490, 1030}) {
    At(frame, [&hud] {
      for (const char* element : {"HudClock", "HudFuse", "HudHolder", "HudLost", "HudWins", "HudBanner", "HudBannerWhy",
                                  "HudPowerText0", "HudPowerText1"})
        hud.push_back(HudText(element));
    });
  }

  const std::string printed = Run();
  EXPECT_EQ(Joined(ScriptTrace(printed)), Joined({
                                              "Match of 2 players: 17 s, fuse 8 s",
                                              "Potato given to Player0",
                                              "Player0 throws Missile00",
                                              "Missile00 hits Player1",
                                              "Player1 is stunned by Missile00",
                                              "Potato passes from Player0 to Player1",
                                              "Player0 takes PowerUp0 (speed)",
                                              "Player1 jumps",
                                              "Potato explodes on Player1",
                                              "Explosion0 goes off",
                                              "Potato given to Player0",     // round 2 at 10 s
                                              "Player0 power-up wears off",  // 6 s after it was taken
                                              "PowerUp0 is back",            // 8 s after it was taken
                                              "Match over",
                                              "Player0 wins (Player0, 0 lost): 1 matches won",
                                              "Pause asked from the keyboard",
                                              "Pause asked from pad 1",
                                          }))
      << printed;
  EXPECT_EQ(Joined(Complaints(printed)), "");
  // The potato's holder, the rounds lost in this match, the matches won, the banner and why, and
  // P1's and P2's power-up panels (P1's with the seconds left of its speed).
  // clang-format off
  EXPECT_EQ(Joined(hud), Joined({
      "0:16", "Fuse 7", "P1 has the potato", "Lost rounds  P1 0  P2 0", "Matches won  P1 0  P2 0", "", "", "", "",  // 1 s
      "0:11", "Fuse 2", "P2 has the potato", "Lost rounds  P1 0  P2 0", "Matches won  P1 0  P2 0", "", "", "P1  4", "",
      "0:09", "Fuse 0", "", "Lost rounds  P1 0  P2 1", "Matches won  P1 0  P2 0", "BOOM! P2 loses the round", "",
          "P1  2", "",                                                                                            // 8.2 s
      "0:00", "Fuse 0", "", "Lost rounds  P1 0  P2 1", "Matches won  P1 1  P2 0", "P1 wins!", "0 rounds lost against 1",
          "", ""}));                                                                                              // 17.2 s
  // clang-format on

  // The explosion shook the loser's pad, and the shaking stopped.
  const auto& rumbles = Pad(1).Rumbles();
  bool shook = false;
  for (const auto& [low, high] : rumbles) shook = shook || (low > 0 && high > 0);
  EXPECT_TRUE(shook);
  ASSERT_FALSE(rumbles.empty());
  EXPECT_EQ(rumbles.back(), (std::pair<Uint16, Uint16>{0, 0}));
  for (const auto& [low, high] : Pad(0).Rumbles()) EXPECT_EQ(low + high, 0) << "the winner's pad never shook";
}

// One figure walks into the other and keeps pushing it against the wall for six seconds: the
// potato passes once, and does not go back to the player who passed it while the two still touch.
// Once that player has stepped clear it may: the holder walks away, turns and runs into it again,
// and the rule holds the other way. The HUD names the holder throughout.
TEST_F(MatchScenarioTest, ThePotatoGoesBackToItsPasserOnlyOnceTheyHaveSteppedApart) {
  Choose("Garden/Courtyard", {1, 1, 0, 0}, {-1, -1, -1, -1}, 700);
  SetArenaTimes(20, 30);
  // Player0 stands on its spawn point (-3, -3), facing up the screen (world +z) with the potato held
  // up; Player1 walks from (3, 3) right on the screen to stand in front of it, then down into it and
  // on, pushing Player0 down to the wall.
  Stick(30, 1, kFull, 0);
  Stick(86, 1, 0, kFull);
  Stick(510, 1, 0, -kFull);  // Player1 walks away up the screen with the potato
  Stick(545, 1, 0, kFull);   // and back down into Player0
  Stick(620, 1, 0, 0);
  Lines holders;
  for (int frame : {20, 480, 530, 690}) At(frame, [&holders] { holders.push_back(HudText("HudHolder")); });

  const std::string printed = Run();
  EXPECT_EQ(Joined(Matching(printed, std::regex("^Potato.*"))),
            Joined({
                "Potato given to Player0",
                "Potato passes from Player0 to Player1",
                "Potato stays with Player1: Player0 has not stepped clear since passing it",
                "Potato passes from Player1 to Player0",
                "Potato stays with Player0: Player1 has not stepped clear since passing it",
            }))
      << printed;
  EXPECT_EQ(holders, (Lines{"P1 has the potato", "P2 has the potato", "P2 has the potato", "P1 has the potato"}));
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

// Two figures kept side by side on spots 0.9 apart (their boxes are 0.8 wide) for a minute of
// play, jostling: each frame each is put back on its spot give or take a few hundredths, and every
// tenth of a second it turns another way (its stick just past the dead zone), so their contacts
// with each other come and go from frame to frame.
// Neither ever moves away from the other: the potato passes once and never goes straight back.
TEST_F(MatchScenarioTest, ThePotatoDoesNotGoStraightBackBetweenFiguresJostlingSideBySide) {
  constexpr int kLastFrame = 3600;
  constexpr double kTurn = 0.35;  // a stick tilt that turns a figure but barely moves it
  Choose("Garden/Courtyard", {1, 1, 0, 0}, {-1, -1, -1, -1}, kLastFrame);
  SetArenaTimes(90, 90);
  // Player0 on its spawn point, Player1 0.9 left of it on the screen (world +x), both at first
  // facing up the screen (world +z), apart: Player0 has the potato.
  const std::pair<double, double> spots[2] = {{-3, -3}, {-2.1, -3}};
  std::minstd_rand dice(7);
  const auto uniform = [&dice](double low, double high) {
    return low + (high - low) * static_cast<double>(dice() - dice.min()) / (dice.max() - dice.min());
  };
  double nearest = 100, farthest = 0;
  for (int frame = 1; frame < kLastFrame; ++frame) {
    At(frame, [&, frame] {
      const auto [x0, z0] = FloorPosition("Player0");
      const auto [x1, z1] = FloorPosition("Player1");
      if (frame > 1) {
        nearest = std::min(nearest, std::hypot(x0 - x1, z0 - z1));
        farthest = std::max(farthest, std::hypot(x0 - x1, z0 - z1));
      }
      for (int n = 0; n < 2; ++n) {
        PlaceOnFloor("Player" + std::to_string(n), spots[n].first + uniform(-0.07, 0.07),
                     spots[n].second + uniform(-0.03, 0.03));
        if (frame % 6 != n * 3) continue;
        // A new heading: up the screen, or turned towards the other figure or away from it.
        const double heading = uniform(-2.0, 2.0);
        Pad(n).SetAxis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(-std::sin(heading) * kTurn * kFull));
        Pad(n).SetAxis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-std::cos(heading) * kTurn * kFull));
      }
    });
  }

  const std::string printed = Run();
  // A pass to the player who made the one before is a pass straight back.
  Lines back;
  int passes = 0;
  std::string lastPasser;
  for (const std::string& line : Matching(printed, std::regex("^Potato passes from .*"))) {
    std::smatch names;
    if (!std::regex_match(line, names, std::regex("Potato passes from (.*) to (.*)"))) continue;
    ++passes;
    if (names[2] == lastPasser) back.push_back(line);
    lastPasser = names[1];
  }
  EXPECT_EQ(back.size(), 0u) << "straight back, of " << passes << " passes:\n" << Joined(back);
  EXPECT_EQ(Joined(Matching(printed, std::regex("^Potato.*"))),
            Joined({
                "Potato given to Player0",
                "Potato passes from Player0 to Player1",
                "Potato stays with Player1: Player0 has not stepped clear since passing it",
            }));
  // As the physics left them each frame: they touched and came apart, but never much farther than
  // two figures touching corner to corner (1.13).
  EXPECT_LT(nearest, 0.8);
  EXPECT_GT(farthest, 0.9);
  EXPECT_LT(farthest, 1.2);
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

// Two pairs of figures push at each other head on for a minute of play, each with its stick held
// towards the other: Player0, who has the potato, and Player1 on one line, Player2 and Player3 on
// another, out of the holder's reach. The potato passes when the first two meet, and never moves
// either of them: they are pushed against their sticks no more than the pair without it (plus
// half a unit). Then the new holder lets go of its stick and the passer turns away sideways: it
// walks off at its own walking speed and on its own line, the potato no hindrance.
TEST_F(MatchScenarioTest, ThePotatoNeverShovesTheFiguresItMeets) {
  constexpr int kPushFrames = 3600;  // a minute at 60 frames a second
  constexpr int kLastFrame = kPushFrames + 40;
  constexpr double kWalk = 4 * 1.6 / 60;  // a walking figure's way in a frame: 6.4 units a second
  scenario_.padCount = 4;
  Choose("Garden/Courtyard", {1, 1, 1, 1}, {-1, -1, -1, -1}, kLastFrame);
  SetArenaTimes(90, 80);  // no explosion and no end in the run
  // Where each stands, 3 apart on its line, and which way it pushes along world x (right on the
  // screen is world -x).
  struct Figure {
    double x, z, direction;
  };
  const Figure figures[4] = {{1.5, -2.5, -1}, {-1.5, -2.5, 1}, {1.5, 2.5, -1}, {-1.5, 2.5, 1}};
  for (int frame : {1, 2}) {
    At(frame, [&figures] {
      for (int n = 0; n < 4; ++n) PlaceOnFloor("Player" + std::to_string(n), figures[n].x, figures[n].z);
    });
  }
  for (int n = 0; n < 4; ++n) Stick(3, n, static_cast<Sint16>(-figures[n].direction * kFull), 0);
  // How far each is moved against its stick, frame by frame, while all four push.
  double against[4] = {0, 0, 0, 0};
  std::pair<double, double> last[4];
  for (int frame = 4; frame <= kPushFrames; ++frame) {
    At(frame, [&, frame] {
      for (int n = 0; n < 4; ++n) {
        const std::pair<double, double> now = FloorPosition("Player" + std::to_string(n));
        if (frame > 4) against[n] += std::max(0.0, -(now.first - last[n].first) * figures[n].direction);
        last[n] = now;
      }
    });
  }
  double apart[2] = {0, 0};
  At(kPushFrames, [&apart] {
    for (int pair = 0; pair < 2; ++pair) {
      const auto [x0, z0] = FloorPosition("Player" + std::to_string(2 * pair));
      const auto [x1, z1] = FloorPosition("Player" + std::to_string(2 * pair + 1));
      apart[pair] = std::hypot(x0 - x1, z0 - z1);
    }
  });
  // The holder stands still; the passer walks down the screen (world -z) for half a second.
  Stick(kPushFrames, 1, 0, 0);
  Stick(kPushFrames, 0, 0, kFull);
  std::pair<double, double> from, to, holderFrom, holderTo;
  At(kPushFrames + 5, [&] {
    from = FloorPosition("Player0");
    holderFrom = FloorPosition("Player1");
  });
  At(kPushFrames + 35, [&] {
    to = FloorPosition("Player0");
    holderTo = FloorPosition("Player1");
  });

  const std::string printed = Run();
  EXPECT_EQ(Joined(Matching(printed, std::regex("^Potato.*"))),
            Joined({
                "Potato given to Player0",
                "Potato passes from Player0 to Player1",
                "Potato stays with Player1: Player0 has not stepped clear since passing it",
            }))
      << printed;
  EXPECT_LT(apart[0], 0.9) << "the pair with the potato still pushes at each other";
  EXPECT_LT(apart[1], 0.9) << "the pair without it still pushes at each other";
  EXPECT_LE(against[0], against[2] + 0.5) << "Player0, who passed the potato";
  EXPECT_LE(against[1], against[3] + 0.5) << "Player1, who took it";
  // Thirty frames of walking, straight down the screen.
  EXPECT_NEAR(to.second - from.second, -30 * kWalk, 0.05);
  EXPECT_NEAR(to.first - from.first, 0.0, 0.05);
  EXPECT_NEAR(holderTo.first - holderFrom.first, 0.0, 0.01) << "the holder stood still";
  EXPECT_NEAR(holderTo.second - holderFrom.second, 0.0, 0.01) << "the holder stood still";
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

// Three players who stand apart, so that the potato never passes: P1 loses the first round, the
// HUD's script is saved again (and reloaded) in the break, P2 loses the second round and the clock
// ends the third with P3 holding the potato. The HUD reads the match's tally throughout, and its
// result banner says what the match decided: P3 wins, having lost no round against the others' one.
TEST_F(MatchScenarioTest, TheHudShowsTheMatchsOwnTallyAndResultThroughAReloadOfItsScript) {
  Choose("Garden/Courtyard", {1, 1, 1, 0}, {-1, -1, -1, -1}, 870);
  SetArenaTimes(14, 4);  // explosions at 4 s and 10 s, the end at 14 s
  bool pending = false;
  At(300, [&pending] {
    std::ifstream in("Scripts/Hud.lua");
    const std::string hud{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // One more line, which says when the saved text runs.
    WorkingFolder::Write("Scripts/Hud.lua", hud + "print('Hud.lua runs again')\n");
    pending = WaitFor([] { return GetCoreServices().pResourceManager->IsChangePending("Scripts\\Hud.lua"); });
  });
  Lines lost, result;
  for (int frame : {290, 330, 620, 860}) At(frame, [&lost] { lost.push_back(HudText("HudLost")); });
  At(860, [&result] { result = {HudText("HudBanner"), HudText("HudBannerWhy")}; });

  const std::string printed = Run();
  ASSERT_TRUE(pending) << "the saved script was never seen";
  EXPECT_EQ(Joined(Matching(printed, std::regex("^(Potato|Match|Hud|Player. wins).*"))),
            Joined({
                "Match of 3 players: 14 s, fuse 4 s",
                "Potato given to Player0",
                "Potato explodes on Player0",
                "Hud.lua runs again",
                "Potato given to Player1",
                "Potato explodes on Player1",
                "Potato given to Player2",
                "Match over",
                "Player2 wins (Player2, 0 lost): 1 matches won",
            }))
      << printed;
  EXPECT_EQ(lost, (Lines{"Lost rounds  P1 1  P2 0  P3 0", "Lost rounds  P1 1  P2 0  P3 0",
                         "Lost rounds  P1 1  P2 1  P3 0", "Lost rounds  P1 1  P2 1  P3 0"}));
  EXPECT_EQ(result, (Lines{"P3 wins!", "0 rounds lost against 1"}));
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

TEST_F(MatchScenarioTest, TeamsWinTogetherAndMissileNamesComeBackFromTheirSmallSet) {
  // Four players in two teams (0 and 2, 1 and 3) on the Orchard; Player0 keeps the potato.
  Choose("Garden/Orchard", {1, 1, 1, 1}, {0, 1, 0, 1}, 760);
  SetArenaTimes(12, 8);
  Stick(20, 0, -kFull, 0);  // Player0 turns to face down the long side of the lawn (world +x)
  Stick(24, 0, 0, 0);
  // and throws faster than its missiles fly out: now and then both of its names are taken.
  for (int frame = 40; frame < 420; frame += 32) Press(frame, 0, SDL_CONTROLLER_BUTTON_X);
  // The HUD after the end: each team's tally, the winning team and why.
  Lines hud;
  At(750, [&hud] {
    for (const char* element : {"HudLost", "HudWins", "HudBanner", "HudBannerWhy"}) hud.push_back(HudText(element));
  });
  const std::string printed = Run();
  const Lines trace = ScriptTrace(printed);
  Lines throws;
  for (const std::string& line : trace) {
    std::smatch found;
    if (std::regex_match(line, found, std::regex("Player0 throws (.*)"))) throws.push_back(found[1]);
  }
  // Twelve presses; a press while both missiles are still out throws nothing.
  Lines expectedThrows;
  for (int i = 0; i < 4; ++i) expectedThrows.insert(expectedThrows.end(), {"Missile00", "Missile01"});
  EXPECT_EQ(Joined(throws), Joined(expectedThrows)) << printed;

  Lines results(std::find(trace.begin(), trace.end(), "Potato explodes on Player0"), trace.end());
  EXPECT_EQ(Joined(results), Joined({
                                 "Potato explodes on Player0",
                                 "Explosion0 goes off",
                                 "Potato given to Player1",
                                 "Match over",
                                 "Player1 wins (team 1, 0 lost): 1 matches won",
                                 "Player3 wins (team 1, 0 lost): 1 matches won",
                             }))
      << printed;
  EXPECT_EQ(hud, (Lines{"Lost rounds  Red 1  Blue 0", "Matches won  P1 0  P2 1  P3 0  P4 1", "Blue team wins!",
                        "0 rounds lost against 1"}));
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

// Whether any corner of the box `half` around `centre` lies inside the renderer's view volume.
bool InView(const DirectX::XMFLOAT3& centre, float half) {
  const D3D10::DirectX10Interface* renderer = D3D10::DirectX10Interface::Instance();
  if (renderer == nullptr) return false;
  const DirectX::XMMATRIX m = renderer->GetView() * renderer->GetProjection();
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {centre.x + (corner & 1 ? half : -half), centre.y + (corner & 2 ? half : -half),
                        centre.z + (corner & 4 ? half : -half)};
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = p[0] * m.r[0].f[i] + p[1] * m.r[1].f[i] + p[2] * m.r[2].f[i] + m.r[3].f[i];
    if (c[3] > 0 && std::abs(c[0]) <= c[3] && std::abs(c[1]) <= c[3] && c[2] >= 0 && c[2] <= c[3]) return true;
  }
  return false;
}

// An object of the Orchard, the current level.
DataHandle<Database> OrchardObject(const char* name) {
  return Root()
      .GetHandle<Database>("Levels")
      ->GetHandle<Database>("Garden/Orchard")
      ->GetHandle<Database>("GameObjects")
      ->GetHandle<Database>(name);
}

// A number of an object's component, or NaN when it has none.
double Number(const DataHandle<Database>& object, const char* component, const char* key) {
  if (object->GetType(component) != META_DATABASE) return std::nan("");
  const DataHandle<Database> values = object->GetHandle<Database>(component);
  return values->GetType(key) == META_DOUBLE ? *values->GetHandle<double>(key) : std::nan("");
}

// The text and colour of an object's world label, or "(none)".
std::string Label(const DataHandle<Database>& object) {
  if (object->GetType("SpriteWorld") != META_DATABASE) return "(none)";
  const DataHandle<Database> label = object->GetHandle<Database>("SpriteWorld");
  const DirectX::XMFLOAT4 c = *label->GetHandle<DirectX::XMFLOAT4>("Color");
  char colour[64];
  std::snprintf(colour, sizeof colour, " (%.2f %.2f %.2f)", c.x, c.y, c.z);
  return *label->GetHandle<std::string>("Message") + colour;
}

// Where an object's world label stands on the screen (clip heights, y over w, upwards): its foot
// and the top of its line. The label faces the eye, one line (its "PixelScale") high over its
// anchor, as the renderer draws it; NaN without a label or a renderer.
struct Span {
  double foot, top;
};
Span LabelSpan(const DataHandle<Database>& object) {
  const double nan = std::nan("");
  const D3D10::DirectX10Interface* renderer = D3D10::DirectX10Interface::Instance();
  if (renderer == nullptr || object->GetType("SpriteWorld") != META_DATABASE) return {nan, nan};
  const DataHandle<Database> camera =
      Root().GetHandle<Database>("Levels")->GetHandle<Database>("Garden/Orchard")->GetHandle<Database>("CurrentCamera");
  using V = std::array<double, 3>;
  const auto cross = [](const V& a, const V& b) {
    return V{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  const auto unit = [](const V& a) {
    const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return V{a[0] / length, a[1] / length, a[2] / length};
  };
  const auto height = [renderer](const V& p) {
    const DirectX::XMMATRIX m = renderer->GetView() * renderer->GetProjection();
    const auto clip = [&](int i) { return p[0] * m.r[0].f[i] + p[1] * m.r[1].f[i] + p[2] * m.r[2].f[i] + m.r[3].f[i]; };
    return clip(1) / clip(3);
  };
  const V anchor{Number(object, "Transform", "PositionX") + Number(object, "SpriteWorld", "RelativePositionX"),
                 Number(object, "Transform", "PositionY") + Number(object, "SpriteWorld", "RelativePositionY"),
                 Number(object, "Transform", "PositionZ") + Number(object, "SpriteWorld", "RelativePositionZ")};
  const V eye{*camera->GetHandle<double>("PositionX") - anchor[0], *camera->GetHandle<double>("PositionY") - anchor[1],
              *camera->GetHandle<double>("PositionZ") - anchor[2]};
  const V up{*camera->GetHandle<double>("UpX"), *camera->GetHandle<double>("UpY"), *camera->GetHandle<double>("UpZ")};
  const V toEye = unit(eye), textUp = cross(toEye, unit(cross(up, toEye)));
  const double line = Number(object, "SpriteWorld", "PixelScale");
  return {height(anchor),
          height({anchor[0] + textUp[0] * line, anchor[1] + textUp[1] * line, anchor[2] + textUp[2] * line})};
}

// A power-up taken on the Orchard, the six systems drawing on GL. The taker's label stays "P1" in
// its red; the power-up's name and seconds stand on a line of their own just over it on the
// screen, in the same red.
// While the spot waits to come back, no part of it is in the arena camera's view (just under the
// floor, the spot nearest the camera showed below the near wall).
TEST_F(MatchScenarioTest, ATakenPowerUpIsNamedOverItsTakersLabelAndWaitsOutOfView) {
  hooks_.createSystems = nullptr;
  Choose("Garden/Orchard", {1, 1, 0, 0}, {-1, -1, -1, -1}, 160);
  SetArenaTimes(30, 20);
  Stick(10, 0, 0, kFull);   // Player0 steps down the screen to the spot's line (world z -6)
  Stick(20, 0, -kFull, 0);  // and runs left on the screen (world +x) into PowerUp2
  Stick(120, 0, 0, 0);
  const auto seen = [] {
    const DataHandle<Database> spot = OrchardObject("PowerUp2");
    return InView({float(Number(spot, "Transform", "PositionX")), float(Number(spot, "Transform", "PositionY")),
                   float(Number(spot, "Transform", "PositionZ"))},
                  1.0f);
  };
  bool seenBefore = false, seenAfter = true;
  std::string label, powerLine;
  Span labelSpan{0, 0}, lineSpan{0, 0};
  At(5, [&] { seenBefore = seen(); });
  At(150, [&] {
    seenAfter = seen();
    const DataHandle<Database> player = OrchardObject("Player0"), aura = OrchardObject("Aura0");
    label = Label(player);
    if (!aura.IsValid()) return;
    powerLine = Label(aura);
    labelSpan = LabelSpan(player);
    lineSpan = LabelSpan(aura);
  });
  const std::string printed = Run();
  const Lines trace = ScriptTrace(printed);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Player0 takes PowerUp2 (missiles)"), trace.end()) << printed;
  EXPECT_EQ(label, "P1 (0.90 0.25 0.20)");
  EXPECT_EQ(powerLine, "missiles 6 (0.90 0.25 0.20)");
  // On the screen the line stands on the label's top (within a hundredth of a line), less than
  // half a line higher.
  const double labelHeight = labelSpan.top - labelSpan.foot;
  EXPECT_GT(labelHeight, 0.0);
  EXPECT_GE(lineSpan.foot, labelSpan.top - labelHeight / 100) << "the line covers the label";
  EXPECT_LT(lineSpan.foot, labelSpan.top + labelHeight / 2) << "the line floats away from its label";
  EXPECT_TRUE(seenBefore) << "the spot itself is in view";
  EXPECT_FALSE(seenAfter);
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

// Each arena of the Garden with the six systems of the game, drawing on GL for a second and a
// half: a missile flies and the potato explodes, so the objects made during play are drawn too.
class ArenaDrawTest : public MatchScenarioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArenaDrawTest, LoadsAndDrawsWithoutAComplaint) {
  GpuErrorWatch gpuErrors;
  hooks_.createSystems = nullptr;
  Choose(GetParam(), {1, 1, 1, 1}, {-1, -1, -1, -1}, 90);
  SetArenaTimes(30, 1);
  Press(10, 0, SDL_CONTROLLER_BUTTON_X);
  const std::string printed = Run();
  const Lines trace = ScriptTrace(printed);
  // clang-format off
  for (const char* line : {"Match of 4 players: 30 s, fuse 1 s", "Player0 throws Missile00", "Potato explodes on Player0",
                           "Explosion0 goes off"})
    EXPECT_NE(std::find(trace.begin(), trace.end(), line), trace.end()) << line << " missing from:\n" << printed;
  // clang-format on
  EXPECT_EQ(Joined(Complaints(printed)), "");
  gpuErrors.Check();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Garden, ArenaDrawTest, ::testing::Values("Garden/Courtyard", "Garden/Orchard"),
                         [](const ::testing::TestParamInfo<const char*>& arena) { return std::string(arena.param).substr(7); });
// clang-format on

}  // namespace
