// The engine's vector, matrix and quaternion math in one include, usable unqualified.
#pragma once

#include "Platform/Math/Matrix.h"
#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Types.h"
#include "Platform/Math/Vector.h"
#include "Platform/Math/ViewProjection.h"

// Graphics code names these types and functions without the namespace; all of them start with XM.
using namespace DirectX;
