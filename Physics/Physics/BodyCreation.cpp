// Building an object's rigid body from its Body and Transform components.
#include <optional>

#include "Core/Content/ContentLines.h"
#include "Core/Database.h"
#include "Core/Vector4.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/BodyRules.h"
#include "Physics/Physics/PhysicsWorld.h"
#include "Physics/Physics/TransformRotation.h"
#include "Platform/Dynamics/Rotation.h"

namespace GetPhysical {

namespace {

// The values of components whose keys Body::Readable has checked.
template <class T>
T& ValueAt(Database& component, KnownKey key) {
  return *component.GetHandle<T>(KeyId(key));
}

// An optional number of the "Body": its value where the body reader reads its part.
std::optional<double> Optional(Database& object, const content::Part& part) {
  if (!content::Reads(object, part)) return std::nullopt;
  return ValueAt<double>(*content::FindPart(object, part.component), part.needs.front().key);
}

}  // namespace

bool Body::Create() {
  rigidBody_ = CreateRigidBody();
  return !(rigidBody_ == Dynamics::BodyId{});
}

Dynamics::BodyId Body::CreateRigidBody() {
  if (!PHYSICS_WORLD || !Readable()) return Dynamics::BodyId{};
  Database& body = *body_;
  Database& transform = *transform_;
  const Vector4& scale = ValueAt<Vector4>(transform, KEY_Scale);
  const Vector4& shapeScale = ValueAt<Vector4>(body, KEY_ShapeScale);
  Database& object = content::OwnerOf(body);
  const BodyRules rules = RulesFor(name_, ValueAt<int>(body, KEY_Static), Optional(object, content::kGravityFactorPart),
                                   Optional(object, content::kRestitutionPart));

  // The level files give the body's centre; "CollisionFilter" has no counterpart in the
  // layer (every body meets every other, as with a world that has no filter).
  Dynamics::BodyDesc desc;
  desc.name = name_;
  desc.halfExtents = Dynamics::Vec3{scale.x * shapeScale.x, scale.y * shapeScale.y, scale.z * shapeScale.z};
  desc.position =
      Dynamics::Vec3{float(ValueAt<double>(transform, KEY_PositionX)), float(ValueAt<double>(transform, KEY_PositionY)),
                     float(ValueAt<double>(transform, KEY_PositionZ))};
  desc.orientation = Dynamics::HeadingQuat(float(ValueAt<double>(transform, KEY_RotationY)));
  desc.mass = rules.mass;
  desc.restitution = rules.restitution;
  desc.friction = 0.0f;
  desc.gravityFactor = rules.gravityFactor;
  desc.angularLock = rules.angularLock;
  desc.trigger = rules.trigger;
  desc.passesThroughMoving = rules.passesThroughMoving;
  const Dynamics::BodyId rigidBody = PHYSICS_WORLD->AddBody(desc);
  if (rigidBody == Dynamics::BodyId{}) return rigidBody;  // the layer printed why

  // From now on the Transform holds the object's own position; the sync adds the offset again.
  ValueAt<double>(transform, KEY_PositionX) -= ValueAt<double>(body, KEY_ShapeOffsetX);
  ValueAt<double>(transform, KEY_PositionY) -= ValueAt<double>(body, KEY_ShapeOffsetY);
  ValueAt<double>(transform, KEY_PositionZ) -= ValueAt<double>(body, KEY_ShapeOffsetZ);
  WriteRotationRows(ValueAt<DirectX::XMMATRIX>(transform, KEY_Rotation), desc.orientation);
  return rigidBody;
}

}  // namespace GetPhysical
