// The names of the messages the scripting system answers and the forwards it sends for scripts.
#pragma once

#include "Core/DataHandle.h"
#include "Core/MessageKinds.h"

class Database;

namespace msg {

// A line for the console, from scripts and menus.
inline constexpr Message<Expects({Arg::String})> ConsolePrint{"ConsolePrint"};  // (text)

// The scripts' requests, sent by name from Lua: an object by its name, numbers as doubles.
namespace scr {
// (object, x, y, z)
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number})> SetVelocityOnBody{
    "SCR:SetVelocityOnBody"};
// (object, x, z)
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number})> SetVelocityXZOnBody{
    "SCR:SetVelocityXZOnBody"};
// (object, x, y, z)
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number})> SetRelativeVelocityOnBody{
    "SCR:SetRelativeVelocityOnBody"};
// (object, angle)
inline constexpr Message<Expects({Arg::String, Arg::Number})> RotateObjectAboutY{"SCR:RotateObjectAboutY"};
// (object, angle)
inline constexpr Message<Expects({Arg::String, Arg::Number})> RotateObjectWithLightAboutY{
    "SCR:RotateObjectWithLightAboutY"};
// (object, x, y, z)
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number})> AddForceToObject{
    "SCR:AddForceToObject"};
// (object, x, y, z)
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number})> AddRelativeForceToObject{
    "SCR:AddRelativeForceToObject"};
// (object, speed)
inline constexpr Message<Expects({Arg::String, Arg::Number})> SetBodySpeed{"SCR:SetBodySpeed"};
// (object, r, g, b)
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number})> SetObjectColor{
    "SCR:SetObjectColor"};
// (archetype, name)
inline constexpr Message<Expects({Arg::String, Arg::String})> CreateObject{"SCR:CreateObject"};
inline constexpr Message<Expects({Arg::String})> DestroyObject{"SCR:DestroyObject"};  // (object)
// (pad, left, right)
inline constexpr Message<Expects({Arg::Number, Arg::Number, Arg::Number})> SetControllerVibration{
    "SCR:SetControllerVibration"};
}  // namespace scr

// Forwards of force and speed requests, posted with the object's handle; nothing listens yet.
// (object handle, x, y, z)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number, Arg::Number, Arg::Number})>
    AddForceToBody{"AddForceToBody"};
// (object handle, x, y, z)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number, Arg::Number, Arg::Number})>
    AddRelativeForceToBody{"AddRelativeForceToBody"};
// (object handle, speed)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number})> SetBodySpeed{"SetBodySpeed"};

}  // namespace msg
