// How an object's name and Body settings decide its mass, bounce, gravity, shape kind and turning.
#pragma once

#include <optional>
#include <string>

#include "Platform/Dynamics/DynamicsTypes.h"

namespace GetPhysical {

// What the name rules and the Body component's optional keys make of one body.
struct BodyRules {
  float mass = 1.0f;  // 0 for a fixed body
  float restitution = 0.0f;
  float gravityFactor = 1.0f;
  bool trigger = false;              // a power-up's volume that reports what enters and leaves it
  bool passesThroughMoving = false;  // reports what moving bodies it touches, never pushes them
  Dynamics::AngularLock angularLock = Dynamics::AngularLock::All;
};

// The rules for the object `name` with the Body's "Static" value and its "GravityFactor" and
// "Restitution" when present:
// - "Static" non-zero: mass 0 (fixed), otherwise mass 1;
// - a name containing "PowerUp": a trigger volume;
// - without "Restitution", an object named exactly "Potato" or a static one bounces with 0.95
//   and floats (gravity factor 0, whatever "GravityFactor" says); others bounce with 0;
// - no body tips over; only "Potato" and names containing "Missile" may spin about +Y;
// - "Potato" passes through moving bodies and they through it: a script puts it where its holder
//   carries it, and it must never shove a figure it meets there.
BodyRules RulesFor(const std::string& name, int isStatic, std::optional<double> gravityFactor,
                   std::optional<double> restitution);

}  // namespace GetPhysical
