// The scripts' requests that move or turn an object's body: forwarded with the object's handle.
#include <sstream>
#include <utility>

#include "AI/AIMessages.h"
#include "AI/Requests/RequestTargets.h"
#include "AI/Requests/ScriptRequests.h"
#include "Core/CoreServices.h"
#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"
#include "Physics/PhysicsMessages.h"
#include "Platform/Math/Math.h"

namespace {

// Argument i of a request that has passed the checks.
double Number(AbstractPointerBase** args, unsigned i) { return NumberArgument(args, i); }

DataHandle<Database> TargetOf(AbstractPointerBase** args) { return ResolveRequestObject(StringArgument(args, 0)); }

// The forward of a request (object, x, y, z): the handle, then the three numbers.
template <bool Immediate>
void ForwardThree(const MessageOf<msg::msgSetBodyVelocity>& forward, AbstractPointerBase** args) {
  const DataHandle<Database> handle = TargetOf(args);
  const double x = Number(args, 1);
  const double y = Number(args, 2);
  const double z = Number(args, 3);
  if constexpr (Immediate) {
    Messages().SendImmediate(forward, handle, x, y, z);
  } else {
    Messages().PostMessage(forward, handle, x, y, z);
  }
}

void PostRotationAboutY(const DataHandle<Database>& object, double angle) {
  Messages().PostMessage(msg::msgSetBodyRotation, object, 0.0, 1.0, 0.0, angle);
}

// Points `light` along +z turned by `angle` about +y; false, writing nothing, when the light
// lacks one of its three direction values.
bool TurnLight(Database& light, double angle) {
  const unsigned keys[] = {KeyId(KEY_DirectionX), KeyId(KEY_DirectionY), KeyId(KEY_DirectionZ)};
  for (unsigned key : keys)
    if (light.GetType(key) != META_DOUBLE) return false;
  using namespace DirectX;
  const XMMATRIX turn = XMMatrixRotationAxis(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), static_cast<float>(angle));
  const XMVECTOR direction = XMVector3TransformCoord(XMVectorSet(0.0f, 0.0f, 1.0f, 1.0f), turn);
  *light.GetHandle<double>(keys[0]) = XMVectorGetX(direction);
  *light.GetHandle<double>(keys[1]) = XMVectorGetY(direction);
  *light.GetHandle<double>(keys[2]) = XMVectorGetZ(direction);
  return true;
}

}  // namespace

void OnSetVelocityOnBody(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (FiniteNumbers(msg::scr::SetVelocityOnBody, args, 1, 3)) ForwardThree<true>(msg::msgSetBodyVelocity, args);
}

void OnSetVelocityXZOnBody(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (!FiniteNumbers(msg::scr::SetVelocityXZOnBody, args, 1, 2)) return;
  Messages().SendImmediate(msg::msgSetBodyVelocityXZ, TargetOf(args), Number(args, 1), Number(args, 2));
}

void OnSetRelativeVelocityOnBody(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (!FiniteNumbers(msg::scr::SetRelativeVelocityOnBody, args, 1, 3)) return;
  // A fixed trace line in the stream's default number form: raw, flushed as std::endl did.
  std::ostringstream line;
  line << "AddImpulse: (" << Number(args, 1) << ", " << Number(args, 2) << ", " << Number(args, 3) << ")\n";
  PrintRawText(line.str());
  FlushPrinted();
  ForwardThree<false>(msg::msgAddImpulse, args);
}

void OnRotateObjectAboutY(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (!FiniteNumbers(msg::scr::RotateObjectAboutY, args, 1, 1)) return;
  PostRotationAboutY(TargetOf(args), Number(args, 1));
}

void OnRotateObjectWithLightAboutY(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (!FiniteNumbers(msg::scr::RotateObjectWithLightAboutY, args, 1, 1)) return;
  const std::string& object = StringArgument(args, 0);
  const double angle = Number(args, 1);
  // An object without a light is turned all the same; a light without a direction is a broken
  // component, and turning the body alone would leave the two apart.
  DataHandle<Database> light = ResolveRequestObject(object, "Light");
  if (light.IsValid() && !TurnLight(*light.pData_, angle)) {
    RefuseRequest(msg::scr::RotateObjectWithLightAboutY, "\"" + object + "\" has a light without DirectionX, Y and Z");
    return;
  }
  PostRotationAboutY(ResolveRequestObject(object), angle);
}

void OnAddForceToObject(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (FiniteNumbers(msg::scr::AddForceToObject, args, 1, 3)) ForwardThree<false>(msg::AddForceToBody, args);
}

void OnAddRelativeForceToObject(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (FiniteNumbers(msg::scr::AddRelativeForceToObject, args, 1, 3))
    ForwardThree<false>(msg::AddRelativeForceToBody, args);
}

void OnSetBodySpeed(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (!FiniteNumbers(msg::scr::SetBodySpeed, args, 1, 1)) return;
  Messages().PostMessage(msg::SetBodySpeed, TargetOf(args), Number(args, 1));
}
