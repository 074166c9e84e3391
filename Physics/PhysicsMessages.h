// The names of the messages the physics system answers and the collisions it announces.
#pragma once

namespace msg {

// Requests about one body; the handle is the object's database node. The handle requests come
// from the scripting system's forwards; scripts send "msgRemoveRotationalVelocity" themselves.
inline constexpr char msgRemoveRotationalVelocity[] = "msgRemoveRotationalVelocity";  // (string object)
inline constexpr char msgSetBodyVelocity[] = "msgSetBodyVelocity";      // (handle, number x, number y, number z)
inline constexpr char msgSetBodyVelocityXZ[] = "msgSetBodyVelocityXZ";  // (handle, number x, number z)
inline constexpr char msgAddImpulse[] = "msgAddImpulse";                // (handle, number x, number y, number z)
inline constexpr char msgSetBodyRotation[] = "msgSetBodyRotation";  // (handle, number axis x, y, z, number angle)

// Contacts that began or ended during a step, queued with the two objects' names.
inline constexpr char CollisionBegin[] = "CollisionBegin";  // (string name A, string name B)
inline constexpr char CollisionEnd[] = "CollisionEnd";      // (string name A, string name B)

}  // namespace msg
