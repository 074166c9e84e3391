// The scripts' ray casts into the physics world.
#pragma once

struct lua_State;

// RayCast(ox, oy, oz, dx, dy, dz) -> the distance to the first body within 200 units from the
// origin along the direction, or -1.0. An argument that is not a number reads as 0; arguments
// that are not finite, or a direction too long to aim with, give -1.0.
int LuaRayCast(lua_State* state);
// RayCastName(same arguments) -> the name of that body's object, or "BODY_NOT_FOUND".
int LuaRayCastName(lua_State* state);
