// The engine's vector, matrix and quaternion math in one include. Everything lives in namespace
// DirectX: headers qualify the names, source files may bring them in with a using-directive.
#pragma once

#include "Platform/Math/Matrix.h"
#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Types.h"
#include "Platform/Math/Vector.h"
#include "Platform/Math/ViewProjection.h"
