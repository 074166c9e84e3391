// The name rules and defaults that shape every body.
#include "Physics/Physics/BodyRules.h"

namespace GetPhysical {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

BodyRules RulesFor(const std::string& name, int isStatic, std::optional<double> gravityFactor,
                   std::optional<double> restitution) {
  BodyRules rules;
  rules.mass = isStatic != 0 ? 0.0f : 1.0f;
  rules.trigger = Contains(name, "PowerUp");
  // Set before the restitution branch, because the static or "Potato" case below overwrites it: a
  // static body with "GravityFactor" 2 and no "Restitution" ends with gravity factor 0.
  rules.gravityFactor = gravityFactor ? float(*gravityFactor) : 1.0f;
  // A given "Restitution" skips that override, so "GravityFactor" is then kept as read.
  if (restitution) {
    rules.restitution = float(*restitution);
  } else if (name == "Potato" || isStatic != 0) {
    rules.restitution = 0.95f;
    rules.gravityFactor = 0.0f;
  } else {
    rules.restitution = 0.0f;
  }
  // "Missile" matches anywhere in the name; "Potato" must match exactly.
  const bool spinsAboutY = name == "Potato" || Contains(name, "Missile");
  rules.passesThroughMoving = name == "Potato";
  rules.angularLock = spinsAboutY ? Dynamics::AngularLock::AllButVertical : Dynamics::AngularLock::All;
  return rules;
}

}  // namespace GetPhysical
