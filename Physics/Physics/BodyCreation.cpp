// Building an object's rigid body from its Body and Transform components.
#include <optional>

#include "Core/Database.h"
#include "Core/Print.h"
#include "Core/Vector4.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/BodyRules.h"
#include "Physics/Physics/PhysicsWorld.h"
#include "Physics/Physics/TransformRotation.h"
#include "Platform/Dynamics/Rotation.h"

namespace GetPhysical {

namespace {

// The keys creation cannot do without, found before anything is changed.
struct CreationKeys {
  DataHandle<double> offset[3];
  DataHandle<Vector4> shapeScale;
  DataHandle<int> isStatic;
  DataHandle<double> position[3];
  DataHandle<double> heading;
  DataHandle<DirectX::XMMATRIX> rotation;
  DataHandle<Vector4> scale;
};

// Fills `keys`; returns the name of the first missing key (or one of another type), or null.
const char* FindKeys(const DataHandle<Database>& body, const DataHandle<Database>& transform, CreationKeys& keys) {
  static const KnownKey offsetKeys[3] = {KEY_ShapeOffsetX, KEY_ShapeOffsetY, KEY_ShapeOffsetZ};
  static const KnownKey positionKeys[3] = {KEY_PositionX, KEY_PositionY, KEY_PositionZ};
  static const char* const offsetNames[3] = {"Body.ShapeOffsetX", "Body.ShapeOffsetY", "Body.ShapeOffsetZ"};
  static const char* const positionNames[3] = {"Transform.PositionX", "Transform.PositionY", "Transform.PositionZ"};
  for (int i = 0; i < 3; ++i) {
    keys.offset[i] = body->GetHandle<double>(KeyId(offsetKeys[i]));
    if (!keys.offset[i].IsValid()) return offsetNames[i];
  }
  keys.shapeScale = body->GetHandle<Vector4>(KeyId(KEY_ShapeScale));
  if (!keys.shapeScale.IsValid()) return "Body.ShapeScale";
  keys.isStatic = body->GetHandle<int>(KeyId(KEY_Static));
  if (!keys.isStatic.IsValid()) return "Body.Static";
  for (int i = 0; i < 3; ++i) {
    keys.position[i] = transform->GetHandle<double>(KeyId(positionKeys[i]));
    if (!keys.position[i].IsValid()) return positionNames[i];
  }
  keys.heading = transform->GetHandle<double>(KeyId(KEY_RotationY));
  if (!keys.heading.IsValid()) return "Transform.RotationY";
  keys.rotation = transform->GetHandle<DirectX::XMMATRIX>(KeyId(KEY_Rotation));
  if (!keys.rotation.IsValid()) return "Transform.Rotation";
  keys.scale = transform->GetHandle<Vector4>(KeyId(KEY_Scale));
  if (!keys.scale.IsValid()) return "Transform.Scale";
  return nullptr;
}

template <class T>
std::optional<double> Optional(const DataHandle<Database>& component, KnownKey key) {
  DataHandle<T> value = component->GetHandle<T>(KeyId(key));
  if (!value.IsValid()) return std::nullopt;
  return double(*value);
}

}  // namespace

bool Body::Create() {
  rigidBody_ = CreateRigidBody();
  return !(rigidBody_ == Dynamics::BodyId{});
}

Dynamics::BodyId Body::CreateRigidBody() {
  if (!body_.IsValid() || !transform_.IsValid() || !PHYSICS_WORLD) return Dynamics::BodyId{};
  CreationKeys keys;
  if (const char* missing = FindKeys(body_, transform_, keys)) {
    Print(PrintArea::Physics, "no body for \"%s\": \"%s\" is missing or not of its usual type\n", name_.c_str(),
          missing);
    return Dynamics::BodyId{};
  }
  const Vector4& scale = *keys.scale;
  const Vector4& shapeScale = *keys.shapeScale;
  const BodyRules rules = RulesFor(name_, *keys.isStatic, Optional<double>(body_, KEY_GravityFactor),
                                   Optional<double>(body_, KEY_Restitution));

  // The level files give the body's centre; "CollisionFilter" has no counterpart in the
  // layer (every body meets every other, as with a world that has no filter).
  Dynamics::BodyDesc desc;
  desc.name = name_;
  desc.halfExtents = Dynamics::Vec3{scale.x * shapeScale.x, scale.y * shapeScale.y, scale.z * shapeScale.z};
  desc.position = Dynamics::Vec3{float(*keys.position[0]), float(*keys.position[1]), float(*keys.position[2])};
  desc.orientation = Dynamics::HeadingQuat(float(*keys.heading));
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
  for (int i = 0; i < 3; ++i) *keys.position[i] = *keys.position[i] - *keys.offset[i];
  WriteRotationRows(*keys.rotation, desc.orientation);
  return rigidBody;
}

}  // namespace GetPhysical
