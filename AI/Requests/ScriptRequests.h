// The listeners that turn the scripts' "SCR:" requests into engine messages and database changes.
#pragma once

#include "Core/MessageListener.h"

// Every listener has the bus form (args, argCount, data, dataCount) and runs behind the argument
// check of the scripting system's listener table: the object name is a string, every number a
// double. Each further refusal (a number that is not finite, a name the level cannot take, a
// component that is missing) prints one line and changes nothing. A name that resolves to no
// object is forwarded with a null handle, which the receiving systems ignore.

// "SCR:SetVelocityOnBody"(object, x, y, z): sends "msgSetBodyVelocity"(handle, x, y, z) at once.
Listener OnSetVelocityOnBody;
// "SCR:SetVelocityXZOnBody"(object, x, z): sends "msgSetBodyVelocityXZ"(handle, x, z) at once.
Listener OnSetVelocityXZOnBody;
// "SCR:SetRelativeVelocityOnBody"(object, x, y, z): prints "AddImpulse: (x, y, z)", then posts
// "msgAddImpulse"(handle, x, y, z).
Listener OnSetRelativeVelocityOnBody;
// "SCR:RotateObjectAboutY"(object, angle): posts "msgSetBodyRotation"(handle, 0, 1, 0, angle).
Listener OnRotateObjectAboutY;
// "SCR:RotateObjectWithLightAboutY"(object, angle): points the object's light along
// (sin angle, 0, cos angle) when it has one, then posts the rotation as above. A light without
// its three direction values is refused: neither written nor rotated.
Listener OnRotateObjectWithLightAboutY;
// "SCR:AddForceToObject", "SCR:AddRelativeForceToObject"(object, x, y, z) and
// "SCR:SetBodySpeed"(object, speed): post "AddForceToBody", "AddRelativeForceToBody" and
// "SetBodySpeed" with the handle first (no engine system listens to them).
Listener OnAddForceToObject;
Listener OnAddRelativeForceToObject;
Listener OnSetBodySpeed;

// "SCR:SetObjectColor"(object, r, g, b): the first three floats of the object's
// "Material"."Diffuse" become r, g, b; the fourth stays. Nothing is sent.
Listener OnSetObjectColor;
// "SCR:CreateObject"(archetype, name): adds a deep copy of root "GameObjectArchetypes".<archetype>
// to the current level's "GameObjects" as `name`, then sends "msgObjectCreated"(handle, name,
// level) at once. Refused: an unknown archetype, a level without "GameObjects", a name already in
// the level, and a name that no path can address (empty, holding ".", or starting below '0').
Listener OnCreateObject;
// "SCR:DestroyObject"(object): sends "msgObjectDestroyed"(object, level) at once, whether or not
// the object exists, then removes its entry from the current level's "GameObjects".
Listener OnDestroyObject;

// "SCR:SetControllerVibration"(pad, left, right): sends "msgSetControllerVibration"(int pad,
// left, right) at once, the pad truncated toward zero; a pad outside [0, 4) is refused.
Listener OnSetControllerVibration;
