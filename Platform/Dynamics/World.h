// A rigid-body world: fixed steps, box bodies and trigger volumes, contact events and ray casts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dynamics/DynamicsTypes.h"

namespace Dynamics {

struct WorldImpl;

// What keeps a description from becoming a body, the first that does in this order.
enum class BodyFault { None, HalfExtents, Mass, Position, Orientation, Material };

// The first fault of `desc` (None when it can become a body): half extents not positive and
// finite, a negative or non-finite mass, non-finite position or offset, a non-finite or zero
// orientation, non-finite restitution, friction or gravity factor.
BodyFault FaultOf(const BodyDesc& desc);
// Why, in words ("half extents must be positive"); "none" for None.
const char* FaultText(BodyFault fault);

// One simulation, on one thread. Starts with gravity (0, -15, 0) and 8 solver iterations.
// Dynamic bodies never fall asleep and use continuous collision detection, so fast small boxes
// do not tunnel through thin ones. Flush-to-zero is the owner's choice (FlushToZero.h).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Advances the simulation by exactly one step of `dt` seconds (no substeps, no interpolation),
  // then recomputes the contact events of this step. Returns false and does nothing when dt is
  // not a positive finite number.
  bool Step(float dt);

  // The begin and end events of the last Step, begins first (in the order the pairs were found),
  // then ends. Cleared by the next Step; bodies removed since keep their names here.
  const std::vector<ContactEvent>& Events() const;

  // World gravity; every body gets it times its own gravity factor. Non-finite: ignored (false).
  bool SetGravity(Vec3 gravity);
  Vec3 Gravity() const;
  int SolverIterations() const;

  // Builds a body and puts it in the world. Returns a default (invalid) handle, with one printed
  // line naming the body and FaultText, when the description has a fault (FaultOf); a caller
  // that can name where the values came from checks FaultOf first and says so itself.
  BodyId AddBody(const BodyDesc& desc);

  // Takes the body out of the world and frees it. Its ongoing contacts end silently: no end
  // event is reported for a body that is removed. Returns false for a stale or default handle.
  bool RemoveBody(BodyId body);

  // Removes every body, silently like RemoveBody.
  void RemoveAllBodies();

  bool IsAlive(BodyId body) const;
  std::size_t BodyCount() const;
  // The body's name, tag and kind; empty, 0 and false for a stale handle.
  std::string Name(BodyId body) const;
  std::uint64_t Tag(BodyId body) const;
  bool IsTrigger(BodyId body) const;
  // Whether moving bodies pass through it (BodyDesc::passesThroughMoving); false for a stale handle.
  bool PassesThroughMoving(BodyId body) const;
  bool IsStatic(BodyId body) const;

  // Pose of the body's origin. Getters return zero / no turn for a stale handle; setters return
  // false and change nothing for a stale handle or a non-finite value.
  Vec3 Position(BodyId body) const;
  bool SetPosition(BodyId body, Vec3 position);
  Quat Orientation(BodyId body) const;
  bool SetOrientation(BodyId body, Quat orientation);      // normalised here; a zero quaternion fails
  bool SetHeading(BodyId body, float angle);               // a turn about +Y by `angle` radians
  bool SetAxisAngle(BodyId body, Vec3 axis, float angle);  // a zero axis leaves the orientation alone
  double Heading(BodyId body) const;                       // HeadingOf(Orientation(body))

  // Velocities of dynamic bodies (a static body never moves: setters return false). Setting
  // a velocity wakes nothing because dynamic bodies never sleep.
  Vec3 LinearVelocity(BodyId body) const;
  bool SetLinearVelocity(BodyId body, Vec3 velocity);
  Vec3 AngularVelocity(BodyId body) const;
  bool SetAngularVelocity(BodyId body, Vec3 velocity);

  // Forces act during the next Step only. A relative force is given in the body's own axes.
  // The impulse acts at `relativePoint` from the body's origin (world axes): off-centre it also
  // turns the body, within its angular lock. Return false for static bodies or bad values.
  bool ApplyCentralForce(BodyId body, Vec3 force);
  bool ApplyRelativeForce(BodyId body, Vec3 localForce);
  bool ApplyImpulse(BodyId body, Vec3 impulse, Vec3 relativePoint = {});

  float GravityFactor(BodyId body) const;
  bool SetGravityFactor(BodyId body, float factor);
  bool SetAngularLock(BodyId body, AngularLock lock);
  float Restitution(BodyId body) const;

  // The closest body the segment from `from` to `to` hits, trigger volumes excepted. A
  // zero-length or non-finite segment hits nothing.
  RayHit RayCast(Vec3 from, Vec3 to) const;

 private:
  std::unique_ptr<WorldImpl> impl_;
};

}  // namespace Dynamics
