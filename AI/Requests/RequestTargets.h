// What the scripts' request listeners share: the object a request names and the printed refusal.
#pragma once

#include <string>

#include "Core/AbstractPointer.h"
#include "Core/Database.h"

// The object named exactly `object` in the current level's "GameObjects", or its sub-database
// `component` when one is given; a null handle when any step is missing.
DataHandle<Database> ResolveRequestObject(const std::string& object, const char* component = nullptr);

// Prints the one line of a refused request: Scripting: "<request>" ignored: <reason>
void RefuseRequest(const char* request, const std::string& reason);

// True when the `count` number arguments from `first` on are all finite; otherwise prints the
// refusal for `request` and returns false. The arguments must have passed the argument check.
bool FiniteNumbers(const char* request, AbstractPointerBase** args, unsigned first, unsigned count);
