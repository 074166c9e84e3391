// The names of the messages the scripting system answers and the forwards it sends for scripts.
#pragma once

namespace msg {

// A line for the console, from scripts and menus.
inline constexpr char ConsolePrint[] = "ConsolePrint";  // (string text)

// The scripts' requests, sent by name from Lua: an object by its name, numbers as doubles.
namespace scr {
inline constexpr char SetVelocityOnBody[] = "SCR:SetVelocityOnBody";        // (string object, number x, y, z)
inline constexpr char SetVelocityXZOnBody[] = "SCR:SetVelocityXZOnBody";    // (string object, number x, z)
inline constexpr char SetRelativeVelocityOnBody[] = "SCR:SetRelativeVelocityOnBody";  // (string object, number x, y, z)
inline constexpr char RotateObjectAboutY[] = "SCR:RotateObjectAboutY";      // (string object, number angle)
inline constexpr char RotateObjectWithLightAboutY[] = "SCR:RotateObjectWithLightAboutY";  // (string object, number angle)
inline constexpr char AddForceToObject[] = "SCR:AddForceToObject";          // (string object, number x, y, z)
inline constexpr char AddRelativeForceToObject[] = "SCR:AddRelativeForceToObject";  // (string object, number x, y, z)
inline constexpr char SetBodySpeed[] = "SCR:SetBodySpeed";                  // (string object, number speed)
inline constexpr char SetObjectColor[] = "SCR:SetObjectColor";              // (string object, number r, g, b)
inline constexpr char CreateObject[] = "SCR:CreateObject";                  // (string archetype, string name)
inline constexpr char DestroyObject[] = "SCR:DestroyObject";                // (string object)
inline constexpr char SetControllerVibration[] = "SCR:SetControllerVibration";  // (number pad, left, right)
}  // namespace scr

// Forwards of force and speed requests, posted with the object's handle; nothing listens yet.
inline constexpr char AddForceToBody[] = "AddForceToBody";                  // (handle, number x, y, z)
inline constexpr char AddRelativeForceToBody[] = "AddRelativeForceToBody";  // (handle, number x, y, z)
inline constexpr char SetBodySpeed[] = "SetBodySpeed";                      // (handle, number speed)

}  // namespace msg
