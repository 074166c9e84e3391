// RayCast and RayCastName: a ray from the script's numbers through the physics system.
#include "AI/Script/ScriptRayCast.h"

#include <lua.h>

#include <cmath>
#include <string>

#include "AI/Script/ScriptText.h"
#include "Physics/Physics/PhysicsRayCast.h"

namespace {

// The cast aims at a point this far along the direction; physics cuts the ray at 200 units.
constexpr double kAimDistance = 9000000.0;

// Casts the ray the six arguments give; the distance or -1.0, and the hit object's name.
double CastFromArguments(lua_State* state, std::string& hitName) {
  double origin[3];
  double target[3];
  for (int axis = 0; axis < 3; ++axis) {
    origin[axis] = lua_tonumberx(state, axis + 1, nullptr);
    target[axis] = origin[axis] + kAimDistance * lua_tonumberx(state, axis + 4, nullptr);
  }
  // A NaN or an infinite number would reach the world as a ray that hits nothing, or anything.
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(origin[axis]) || !std::isfinite(target[axis])) {
      hitName = "BODY_NOT_FOUND";
      return -1.0;
    }
  }
  return PhysicsRayCast(origin[0], origin[1], origin[2], target[0], target[1], target[2], &hitName);
}

}  // namespace

int LuaRayCast(lua_State* state) {
  std::string hitName;
  lua_pushnumber(state, CastFromArguments(state, hitName));
  return 1;
}

int LuaRayCastName(lua_State* state) {
  std::string hitName;
  CastFromArguments(state, hitName);
  PushLuaText(state, hitName);
  return 1;
}
