// The potato where the players see it held, checked on every frame of one match on each Garden arena:
// first its holder runs into every wall and block of the arena at several headings, then four
// figures chase one another. No frame may draw the potato inside a figure that does not hold it, in
// a wall, a block or the floor, or out of the arena, and no pass may go back to the player who made
// the one before until the two have stood clearly apart: farther than the holder, or the potato's
// own body, can reach at any heading.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Vector4.h"
#include "Game/GameScenario.h"
#include "Game/MatchScenario.h"

namespace {

using namespace match_scenario;

constexpr int kPlayers = 4;
constexpr double kNoise = 1e-3;  // what the physics' float positions may be off by
constexpr double kTouch = 0.01;  // boxes nearer than this touch, for the physics' contacts

// A box turned about the vertical axis only: centre, half extents and heading (an object's
// "RotationY": its local +z turned towards world +x).
struct Box {
  double x = 0, y = 0, z = 0;
  double hx = 0, hy = 0, hz = 0;
  double yaw = 0;
};

using Axis = std::array<double, 2>;  // a direction on the floor (x, z)

std::array<Axis, 2> FloorAxes(const Box& b) {
  return {Axis{std::cos(b.yaw), -std::sin(b.yaw)}, Axis{std::sin(b.yaw), std::cos(b.yaw)}};
}

// How far the box reaches from its centre along `u`.
double Reach(const Box& b, const Axis& u) {
  const auto [ax, az] = FloorAxes(b);
  return b.hx * std::abs(ax[0] * u[0] + ax[1] * u[1]) + b.hz * std::abs(az[0] * u[0] + az[1] * u[1]);
}

// How deep two boxes go into each other; negative when they are apart (then at least that far).
double Overlap(const Box& a, const Box& b) {
  double depth = a.hy + b.hy - std::abs(a.y - b.y);
  for (const Box* owner : {&a, &b}) {
    for (const Axis& u : FloorAxes(*owner)) {
      const double apart = std::abs((b.x - a.x) * u[0] + (b.z - a.z) * u[1]);
      depth = std::min(depth, Reach(a, u) + Reach(b, u) - apart);
    }
  }
  return depth;
}

// Whether the box's outline on the floor lies inside the (unturned) rectangle of `ground`.
bool OnTheFloorOf(const Box& b, const Box& ground) {
  return Reach(b, {1, 0}) + std::abs(b.x - ground.x) <= ground.hx + kNoise &&
         Reach(b, {0, 1}) + std::abs(b.z - ground.z) <= ground.hz + kNoise;
}

double FloorDistance(const Box& a, const Box& b) { return std::hypot(a.x - b.x, a.z - b.z); }
double HalfDiagonal(const Box& b) { return std::hypot(b.hx, b.hz); }

// ---- What the current level holds ----

double Number(const DataHandle<Database>& component, const char* key) {
  return component->Holds<double>(HashValue(key)) ? *component->GetHandle<double>(key) : std::nan("");
}

Vector4 Vector(const DataHandle<Database>& component, const char* key) {
  return component->Holds<Vector4>(HashValue(key)) ? *component->GetHandle<Vector4>(key) : Vector4();
}

// The box of an object's "Body" where the object now is: centred on its Transform's position plus
// the shape offset, the Transform's scale times the shape scale on each side.
std::optional<Box> BodyBox(const std::string& object) {
  const DataHandle<Database> at = CurrentComponent(object, "Transform"), body = CurrentComponent(object, "Body");
  if (!at.IsValid() || !body.IsValid()) return std::nullopt;
  const Vector4 scale = Vector(at, "Scale"), shape = Vector(body, "ShapeScale");
  return Box{Number(at, "PositionX") + Number(body, "ShapeOffsetX"),
             Number(at, "PositionY") + Number(body, "ShapeOffsetY"),
             Number(at, "PositionZ") + Number(body, "ShapeOffsetZ"),
             scale.x * shape.x,
             scale.y * shape.y,
             scale.z * shape.z,
             Number(at, "RotationY")};
}

// The level's fixed bodies ("Static" 1) by name: its walls, blocks, hedges, pillars and floor.
std::vector<std::pair<std::string, Box>> FixedBodies() {
  std::vector<std::pair<std::string, Box>> fixed;
  const DataHandle<Database> objects = levels::FindObjects(levels::FindCurrentLevel());
  if (!objects.IsValid()) return fixed;
  Database::EntryList entries;
  objects->GetEntries(entries);
  for (const auto& [name, entry] : entries) {
    const DataHandle<Database> body = CurrentComponent(name, "Body");
    if (!body.IsValid() || !body->Holds<int>(HashValue("Static")) || *body->GetHandle<int>("Static") != 1) continue;
    if (const std::optional<Box> box = BodyBox(name)) fixed.emplace_back(name, *box);
  }
  return fixed;
}

// The model's own bounds (its vertices' smallest box, centred or not) read from its ".mdl" file.
struct Bounds {
  std::array<double, 3> low{0, 0, 0}, high{0, 0, 0};
};
Bounds ModelBounds(const std::string& model) {
  std::ifstream in("Assets/Models/Static/" + model + ".mdl");
  Bounds b{{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}};
  std::array<double, 3> p{};
  for (std::string word; in >> word;) {
    if (word != "Position:" || !(in >> p[0] >> p[1] >> p[2])) continue;
    for (int i = 0; i < 3; ++i) b.low[i] = std::min(b.low[i], p[i]), b.high[i] = std::max(b.high[i], p[i]);
  }
  return b;
}

// The potato as it is drawn: its model's bounds scaled and turned by its Transform.
Box DrawnBox(const Bounds& model) {
  const DataHandle<Database> at = CurrentComponent("Potato", "Transform");
  const Vector4 s = Vector(at, "Scale");
  const double yaw = Number(at, "RotationY");
  const double cx = (model.low[0] + model.high[0]) / 2 * s.x, cz = (model.low[2] + model.high[2]) / 2 * s.z;
  return Box{Number(at, "PositionX") + cx * std::cos(yaw) + cz * std::sin(yaw),
             Number(at, "PositionY") + (model.low[1] + model.high[1]) / 2 * s.y,
             Number(at, "PositionZ") - cx * std::sin(yaw) + cz * std::cos(yaw),
             (model.high[0] - model.low[0]) / 2 * s.x,
             (model.high[1] - model.low[1]) / 2 * s.y,
             (model.high[2] - model.low[2]) / 2 * s.z,
             yaw};
}

// The player the HUD names as the potato's holder ("P3 has the potato": Player2), or -1.
int HudHolder() {
  std::smatch found;
  const std::string text = HudText("HudHolder");
  if (!std::regex_match(text, found, std::regex("P([1-4]) has the potato"))) return -1;
  return std::stoi(found[1]) - 1;
}

std::string PlayerName(int n) { return "Player" + std::to_string(n); }

// ---- The checks, one frame as drawn after another ----

// One drawn frame: the HUD's holder, the potato (as drawn, and its body) and the figures' boxes.
struct Snapshot {
  int frame = 0;
  int hud = -1;
  Box drawn, body;
  std::array<std::optional<Box>, kPlayers> figures;
};

// What the checks found in a part of the run: frames counted once for each way the potato was
// misplaced in them, with the first few faults as examples.
struct Findings {
  int frames = 0;    // frames with the potato held
  int close = 0;     // of those, with another figure within 2.5 of the holder
  int inFigure = 0;  // with the potato inside a figure that does not hold it
  int inFixed = 0;   // inside a wall, block, hedge, pillar or the floor
  int outside = 0;   // out of the arena
  int passes = 0;
  int back = 0;                                    // passes back to the passer
  int tooSoon = 0;                                 // of those, before the two had stood clear
  double nearestFigure = 1e9, nearestFixed = 1e9;  // the potato's least gap to either (negative: inside)
  std::vector<std::string> examples;

  int Misplaced() const { return inFigure + inFixed + outside; }
  std::string Report() const {
    char text[260];
    std::snprintf(text, sizeof text,
                  "%d frames held (%d close), in a figure %d, in a fixed body %d, out of the arena %d (nearest %.3f "
                  "and %.3f away); %d passes, %d back, %d too soon\n",
                  frames, close, inFigure, inFixed, outside, nearestFigure, nearestFixed, passes, back, tooSoon);
    return text + Joined(examples);
  }
};

// Checks each frame once the next one tells who held the potato in it: a pass shows on the HUD one
// frame after the potato has moved to its new holder.
class CarryCheck {
 public:
  explicit CarryCheck(std::vector<std::pair<std::string, Box>> fixed) : fixed_(std::move(fixed)) {
    for (const auto& [name, box] : fixed_)
      if (box.y + box.hy <= 0.05) ground_.push_back(box);  // what the figures stand on
  }

  // Where the findings go from now on.
  void Into(Findings* findings) { found_ = findings; }

  void See(const Snapshot& now) {
    if (last_) {
      // A holder replaced by another on the next frame passed it on this one.
      const int held = last_->hud >= 0 && now.hud >= 0 ? now.hud : last_->hud;
      Check(*last_, held);
    }
    last_ = now;
  }

  const std::vector<std::pair<std::string, Box>>& Fixed() const { return fixed_; }

 private:
  void Check(const Snapshot& s, int holder) {
    Follow(s, holder);
    if (holder < 0 || !s.figures[holder]) return;
    Findings& f = *found_;
    ++f.frames;
    double nearest = 1e9, inFigure = -1e9, inFixed = -1e9;
    std::string figure, fixed;
    for (int n = 0; n < kPlayers; ++n) {
      if (n == holder || !s.figures[n]) continue;
      nearest = std::min(nearest, FloorDistance(*s.figures[n], *s.figures[holder]));
      if (const double depth = Overlap(s.drawn, *s.figures[n]); depth > inFigure)
        inFigure = depth, figure = PlayerName(n);
    }
    for (const auto& [name, box] : fixed_)
      if (const double depth = Overlap(s.drawn, box); depth > inFixed) inFixed = depth, fixed = name;
    const bool onFloor =
        std::any_of(ground_.begin(), ground_.end(), [&s](const Box& g) { return OnTheFloorOf(s.drawn, g); });
    f.close += nearest < 2.5;
    f.nearestFigure = std::min(f.nearestFigure, -inFigure);
    f.nearestFixed = std::min(f.nearestFixed, -inFixed);
    if (inFigure > kNoise) Fault(f.inFigure, s, holder, figure, inFigure);
    if (inFixed > kNoise) Fault(f.inFixed, s, holder, fixed, inFixed);
    if (!onFloor) Fault(f.outside, s, holder, "", 0);
  }

  void Fault(int& count, const Snapshot& s, int holder, const std::string& what, double depth) {
    ++count;
    if (found_->examples.size() >= 8) return;
    char text[160];
    if (what.empty())
      std::snprintf(text, sizeof text, "frame %d: the potato held by %s is out of the arena", s.frame,
                    PlayerName(holder).c_str());
    else
      std::snprintf(text, sizeof text, "frame %d: the potato held by %s is %.3f inside %s", s.frame,
                    PlayerName(holder).c_str(), depth, what.c_str());
    found_->examples.push_back(text);
  }

  // The passes, and whether each one's passer stood clear of its new holder before taking it back:
  // farther than the holder's box or the potato's body, where it is now from the holder's middle,
  // could reach a figure's box at any heading.
  void Follow(const Snapshot& s, int holder) {
    if (holder >= 0 && held_ >= 0 && holder != held_) {
      ++found_->passes;
      if (holder == passer_) {
        ++found_->back;
        if (!clear_) {
          ++found_->tooSoon;
          if (found_->examples.size() < 8)
            found_->examples.push_back("frame " + std::to_string(s.frame) + ": " + PlayerName(holder) +
                                       " took it back from " + PlayerName(held_) +
                                       " without having stood clear since passing it");
        }
      }
      passer_ = held_;
      clear_ = false;
    } else if (holder != held_) {
      passer_ = -1;  // given at a round's start, or dropped
    }
    held_ = holder;
    if (holder < 0 || passer_ < 0 || !s.figures[holder] || !s.figures[passer_]) return;
    const Box& h = *s.figures[holder];
    const double reach =
        std::max(2 * HalfDiagonal(h), FloorDistance(s.body, h) + HalfDiagonal(s.body) + HalfDiagonal(h));
    if (FloorDistance(*s.figures[passer_], h) > reach + kTouch) clear_ = true;
  }

  std::vector<std::pair<std::string, Box>> fixed_;
  std::vector<Box> ground_;
  Findings* found_ = nullptr;
  std::optional<Snapshot> last_;
  int held_ = -1, passer_ = -1;
  bool clear_ = false;
};

Snapshot Take(int frame, const Bounds& potato) {
  Snapshot s;
  s.frame = frame;
  s.hud = HudHolder();
  s.drawn = DrawnBox(potato);
  s.body = BodyBox("Potato").value_or(Box{});
  for (int n = 0; n < kPlayers; ++n) s.figures[n] = BodyBox(PlayerName(n));
  return s;
}

// ---- The players ----

constexpr int kApproachFrames = 20;  // a run at a face: put in place for two frames, then steered
constexpr int kReactFrames = 8;      // a passer keeps running at its new holder this long
constexpr double kRunUp = 1.2;       // how far from the face a run starts
const double kQuarter = std::atan(1.0);

// One run of the holder at a face of a fixed body: from `start` along `heading` into `target`.
struct Approach {
  std::string target;
  Box box;
  double startX = 0, startZ = 0, heading = 0;
  double closest = std::numeric_limits<double>::infinity();  // the holder's nearest to it, so far
};

// A figure's box standing at x, z facing `heading`.
Box FigureAt(const Box& figure, double x, double z, double heading) {
  Box b = figure;
  b.x = x, b.z = z, b.yaw = heading;
  return b;
}

double Heading(double dx, double dz) { return std::atan2(dx, dz); }

// Runs into each face of every fixed body that stands on the floor (every wall, block, hedge and
// pillar), head on and turned 45 degrees either way, from wherever a figure can stand before it.
std::vector<Approach> Approaches(const std::vector<std::pair<std::string, Box>>& fixed, const Box& figure) {
  std::vector<Approach> runs;
  for (const auto& [name, box] : fixed) {
    if (box.y + box.hy <= 0.05) continue;  // the floor
    for (const Axis& axis : FloorAxes(box)) {
      for (const double side : {-1.0, 1.0}) {
        const Axis out{axis[0] * side, axis[1] * side};
        const double faceX = box.x + out[0] * Reach(box, out), faceZ = box.z + out[1] * Reach(box, out);
        for (const double turn : {0.0, kQuarter, -kQuarter}) {
          const double heading = Heading(-out[0], -out[1]) + turn;
          const Box touching = FigureAt(figure, 0, 0, heading);
          const double atX = faceX + out[0] * Reach(touching, out), atZ = faceZ + out[1] * Reach(touching, out);
          const Approach run{name, box, atX - std::sin(heading) * kRunUp, atZ - std::cos(heading) * kRunUp, heading};
          const Box there = FigureAt(figure, run.startX, run.startZ, heading);
          Box roomy = there;
          roomy.hx += 0.1, roomy.hz += 0.1;
          const bool free = std::none_of(fixed.begin(), fixed.end(), [&roomy](const auto& other) {
            return other.second.y + other.second.hy > 0.05 && Overlap(roomy, other.second) > 0;
          });
          const bool onFloor = std::any_of(fixed.begin(), fixed.end(), [&roomy](const auto& other) {
            return other.second.y + other.second.hy <= 0.05 && OnTheFloorOf(roomy, other.second);
          });
          if (free && onFloor) runs.push_back(run);
        }
      }
    }
  }
  return runs;
}

// Spots for the figures that wait while the holder runs at the faces: on the floor, clear of every
// fixed body, as far as can be from where the runs go, and apart from each other.
std::vector<std::pair<double, double>> WaitingSpots(const std::vector<std::pair<std::string, Box>>& fixed,
                                                    const std::vector<Approach>& runs, const Box& figure, int count) {
  std::vector<std::pair<double, double>> spots;
  for (const auto& [name, ground] : fixed) {
    if (ground.y + ground.hy > 0.05) continue;
    for (int k = 0; k < count; ++k) {
      double best = -1, bestX = 0, bestZ = 0;
      for (double x = ground.x - ground.hx + 1; x <= ground.x + ground.hx - 1; x += 0.5) {
        for (double z = ground.z - ground.hz + 1; z <= ground.z + ground.hz - 1; z += 0.5) {
          double room = std::numeric_limits<double>::infinity();
          const Box here = FigureAt(figure, x, z, 0);
          for (const auto& other : fixed)
            if (other.second.y + other.second.hy > 0.05) room = std::min(room, -Overlap(here, other.second));
          for (const Approach& run : runs) {
            const double endX = run.startX + std::sin(run.heading) * kRunUp,
                         endZ = run.startZ + std::cos(run.heading) * kRunUp;
            room = std::min(
                {room, std::hypot(x - run.startX, z - run.startZ) - 1.5, std::hypot(x - endX, z - endZ) - 2.5});
          }
          for (const auto& [sx, sz] : spots) room = std::min(room, std::hypot(x - sx, z - sz) - 1.2);
          if (room > best) best = room, bestX = x, bestZ = z;
        }
      }
      spots.emplace_back(bestX, bestZ);
    }
    break;
  }
  return spots;
}

constexpr int kChaseFrames = 1800;  // thirty seconds of chasing
constexpr int kMaxFrames = 6000;    // more than any arena's runs and chase take

class PotatoScenarioTest : public MatchScenarioTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void Steer(int n, double heading) {
    Pad(n).SetAxis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(-std::sin(heading) * kFull));
    Pad(n).SetAxis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-std::cos(heading) * kFull));
  }
  void LetGo(int n) {
    Pad(n).SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Pad(n).SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  }

  // Arena frame `f`: the frame drawn before it is checked, then the players act.
  void Frame(int f) {
    if (f == 1) Plan();
    if (f == tourEnd_ + 1) check_->Into(&chase_);
    const Snapshot s = Take(f, potato_);
    check_->See(s);
    if (f <= tourEnd_) Tour(f, s);
    if (f > tourEnd_ && f <= scenario_.lastFrame - 2) Chase(f, s);
    if (f == scenario_.lastFrame - 1)
      for (int n = 0; n < kPlayers; ++n) LetGo(n);
  }

  // From the level as loaded: the fixed bodies, the runs at them, where the others wait meanwhile.
  void Plan() {
    const DataHandle<Database> model = CurrentComponent("Potato", "ModelStatic");
    potato_ = ModelBounds(model.IsValid() ? *model->GetHandle<std::string>("Name") : "");
    check_.emplace(FixedBodies());
    check_->Into(&tour_);
    figure_ = BodyBox(PlayerName(0)).value_or(Box{});
    runs_ = Approaches(check_->Fixed(), figure_);
    waiting_ = WaitingSpots(check_->Fixed(), runs_, figure_, kPlayers - 1);
    tourEnd_ = 2 + static_cast<int>(runs_.size()) * kApproachFrames;
    scenario_.lastFrame = tourEnd_ + kChaseFrames;
  }

  // The holder (Player0, the first to get the potato) runs at the faces one after another, each
  // time put where its run starts; the others wait where the runs do not go.
  void Tour(int f, const Snapshot& s) {
    if (f <= 3) {
      for (int n = 1; n < kPlayers; ++n) PlaceOnFloor(PlayerName(n), waiting_[n - 1].first, waiting_[n - 1].second);
    }
    const int i = (f - 3) / kApproachFrames, k = (f - 3) % kApproachFrames;
    if (f < 3 || i >= static_cast<int>(runs_.size())) return LetGo(0);
    Approach& run = runs_[i];
    if (k < 2) {
      PlaceOnFloor(PlayerName(0), run.startX, run.startZ);
      return LetGo(0);
    }
    Steer(0, run.heading);
    if (s.figures[0]) run.closest = std::min(run.closest, -Overlap(*s.figures[0], run.box));
  }

  // The holder runs at the nearest figure that may take the potato; the others run from it, round
  // the walls and blocks, each wandering a little; a passer keeps running at its new holder for a
  // few frames before it turns away. Each round starts from the spawn points.
  void Chase(int f, const Snapshot& s) {
    if (f <= tourEnd_ + 2) {
      for (int n = 0; n < kPlayers; ++n) {
        const DataHandle<Database> spawn = CurrentComponent("Spawn" + std::to_string(n), "Transform");
        if (spawn.IsValid()) PlaceOnFloor(PlayerName(n), Number(spawn, "PositionX"), Number(spawn, "PositionZ"));
        LetGo(n);
      }
      return;
    }
    Follow(s);
    for (int n = 0; n < kPlayers; ++n) {
      if (!s.figures[n]) continue;
      std::uniform_real_distribution<double> turn(-0.25, 0.25);
      wander_[n] = std::clamp(wander_[n] + turn(dice_), -0.8, 0.8);
      Steer(n, Decide(n, s));
    }
  }

  void Follow(const Snapshot& s) {
    if (s.hud != held_) {
      const bool pass = s.hud >= 0 && held_ >= 0;
      passer_ = pass ? held_ : -1;
      sincePass_ = 0;
      passerClear_ = false;
      held_ = s.hud;
    }
    ++sincePass_;
    if (held_ >= 0 && passer_ >= 0 && s.figures[held_] && s.figures[passer_] &&
        FloorDistance(*s.figures[held_], *s.figures[passer_]) > 2 * HalfDiagonal(figure_) + kTouch)
      passerClear_ = true;
  }

  double Decide(int n, const Snapshot& s) const {
    const Box& me = *s.figures[n];
    if (held_ < 0 || !s.figures[held_]) return me.yaw;
    const Box& holder = *s.figures[held_];
    if (n == held_) {
      int target = -1;
      for (int m = 0; m < kPlayers; ++m) {
        if (m == n || !s.figures[m] || (m == passer_ && !passerClear_)) continue;
        if (target < 0 || FloorDistance(me, *s.figures[m]) < FloorDistance(me, *s.figures[target])) target = m;
      }
      return target < 0 ? me.yaw : Heading(s.figures[target]->x - me.x, s.figures[target]->z - me.z);
    }
    if (n == passer_ && sincePass_ <= kReactFrames) return Heading(holder.x - me.x, holder.z - me.z);
    return Flee(me, holder, wander_[n]);
  }

  // Away from the holder, pushed off the fixed bodies within reach, turned by `wander`.
  double Flee(const Box& me, const Box& holder, double wander) const {
    double away = std::max(FloorDistance(me, holder), 0.1);
    double dx = (me.x - holder.x) / away, dz = (me.z - holder.z) / away;
    for (const auto& [name, box] : check_->Fixed()) {
      if (box.y + box.hy <= 0.05) continue;
      const double gap = -Overlap(me, box);
      if (gap > 2.0) continue;
      // From the nearest point of the (unturned) box towards the figure.
      const double nx = std::clamp(me.x, box.x - box.hx, box.x + box.hx),
                   nz = std::clamp(me.z, box.z - box.hz, box.z + box.hz);
      const double d = std::max(std::hypot(me.x - nx, me.z - nz), 0.05);
      dx += (me.x - nx) / d * (2.0 - gap);
      dz += (me.z - nz) / d * (2.0 - gap);
    }
    return Heading(dx, dz) + wander;
  }

  Bounds potato_;
  Box figure_;
  std::optional<CarryCheck> check_;
  std::vector<Approach> runs_;
  std::vector<std::pair<double, double>> waiting_;
  int tourEnd_ = 0;
  Findings tour_, chase_;
  int held_ = -1, passer_ = -1, sincePass_ = 0;
  bool passerClear_ = false;
  std::array<double, kPlayers> wander_{};
  std::minstd_rand dice_{11};
};

TEST_P(PotatoScenarioTest, StaysInItsHoldersHandsAgainstEveryWallAndBlockAndInAChase) {
  scenario_.padCount = kPlayers;
  Choose(GetParam(), {1, 1, 1, 1}, {-1, -1, -1, -1}, kMaxFrames);
  SetArenaTimes(90, 45);  // one explosion, in the chase
  for (int f = 1; f <= kMaxFrames; ++f) At(f, [this, f] { Frame(f); });

  const std::string printed = Run();
  ASSERT_TRUE(check_.has_value()) << printed;
  // Every fixed body that stands on the floor had runs at it, and each run reached its face.
  for (const auto& fixed : check_->Fixed()) {
    const std::string& name = fixed.first;
    if (fixed.second.y + fixed.second.hy <= 0.05) continue;
    EXPECT_TRUE(std::any_of(runs_.begin(), runs_.end(), [&name](const Approach& run) { return run.target == name; }))
        << "no run at " << name;
  }
  for (const Approach& run : runs_) {
    EXPECT_LE(run.closest, kTouch) << "the run at " << run.target << " from (" << run.startX << ", " << run.startZ
                                   << ") never reached it";
  }
  // Against the walls: the holder alone carries it, and never into them.
  EXPECT_EQ(tour_.Misplaced(), 0) << tour_.Report();
  EXPECT_EQ(tour_.passes, 0) << "the waiting figures were in the runs' way";
  // In the chase: close play most of the time, the potato never in the wrong place and never
  // straight back.
  EXPECT_EQ(chase_.Misplaced() + chase_.tooSoon, 0) << chase_.Report();
  EXPECT_GE(chase_.passes, 5) << chase_.Report();
  EXPECT_GE(chase_.close, chase_.frames / 2) << chase_.Report();
  // The HUD showed every pass the potato's script made.
  EXPECT_EQ(static_cast<int>(Matching(printed, std::regex("^Potato passes from .*")).size()), chase_.passes);
  EXPECT_EQ(Joined(Complaints(printed)), "");
  std::printf("%s: %zu runs at the walls and blocks: %s%s in the chase: %s", GetParam(), runs_.size(),
              tour_.Report().c_str(), GetParam(), chase_.Report().c_str());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Garden, PotatoScenarioTest, ::testing::Values("Garden/Courtyard", "Garden/Orchard"),
                         [](const ::testing::TestParamInfo<const char*>& arena) { return std::string(arena.param).substr(7); });
// clang-format on

}  // namespace
