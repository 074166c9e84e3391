// The names of the messages the physics system answers and the collisions it announces.
#pragma once

#include "Core/DataHandle.h"
#include "Core/MessageKinds.h"

class Database;

namespace msg {

// Requests about one body; the handle is the object's database node. The handle requests come
// from the scripting system's forwards; scripts send "msgRemoveRotationalVelocity" themselves.
inline constexpr Message<Expects({Arg::String})> msgRemoveRotationalVelocity{
    "msgRemoveRotationalVelocity"};  // (object)
// (object handle, x, y, z)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number, Arg::Number, Arg::Number})>
    msgSetBodyVelocity{"msgSetBodyVelocity"};
// (object handle, x, z)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number, Arg::Number})> msgSetBodyVelocityXZ{
    "msgSetBodyVelocityXZ"};
// (object handle, x, y, z)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number, Arg::Number, Arg::Number})>
    msgAddImpulse{"msgAddImpulse"};
// (object handle, axis x, y, z, angle)
inline constexpr Message<Expects(
    {Arg::ValueOf<DataHandle<Database>>, Arg::Number, Arg::Number, Arg::Number, Arg::Number})>
    msgSetBodyRotation{"msgSetBodyRotation"};

// Contacts that began or ended during a step, queued with the two objects' names.
inline constexpr Message<Expects({Arg::String, Arg::String})> CollisionBegin{"CollisionBegin"};  // (name A, name B)
inline constexpr Message<Expects({Arg::String, Arg::String})> CollisionEnd{"CollisionEnd"};      // (name A, name B)

}  // namespace msg
