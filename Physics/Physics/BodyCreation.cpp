// Building an object's rigid body from its Body and Transform components.
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

#include "Core/Content/ContentLines.h"
#include "Core/Database.h"
#include "Core/Vector4.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/BodyRules.h"
#include "Physics/Physics/PhysicsWorld.h"
#include "Physics/Physics/TransformRotation.h"
#include "Platform/Dynamics/Rotation.h"
#include "Platform/Dynamics/World.h"

namespace GetPhysical {

namespace {

// The values of components whose keys Body::Readable has checked.
template <class T>
T& ValueAt(Database& component, KnownKey key) {
  return *component.GetHandle<T>(KeyId(key));
}

// An optional number of the "Body": its value where the body reader reads its part.
std::optional<double> Optional(Database& object, const content::Part& part) {
  Database* component = content::Reads(object, part);
  if (component == nullptr) return std::nullopt;
  return ValueAt<double>(*component, part.needs.front().key);
}

std::string Key(KnownKey key) { return std::string("\"") + KnownKeyTable[key] + "\""; }

std::string Numbers(std::initializer_list<float> values) {
  std::string text = "(";
  for (float value : values) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    text += (text.size() > 1 ? ", " : "") + std::string(number);
  }
  return text + ")";
}

// What gave the values that keep `desc` from becoming a body, for the object's refusal.
std::string FaultDetails(Dynamics::BodyFault fault, const Dynamics::BodyDesc& desc, Database& transform,
                         Database& bodyPart) {
  using Dynamics::BodyFault;
  const Vector4& scale = ValueAt<Vector4>(transform, KEY_Scale);
  const Vector4& shapeScale = ValueAt<Vector4>(bodyPart, KEY_ShapeScale);
  const std::string its = "its " + Key(KEY_Transform) + " ", body = "its " + Key(KEY_Body) + " ";
  const std::string which =
      std::string(", which ") + (fault == BodyFault::HalfExtents ? "must be positive" : "must be finite");
  switch (fault) {
    case BodyFault::HalfExtents:
      return its + Key(KEY_Scale) + " " + Numbers({scale.x, scale.y, scale.z}) + " times " + body +
             Key(KEY_ShapeScale) + " " + Numbers({shapeScale.x, shapeScale.y, shapeScale.z}) + " gives half extents " +
             Numbers({desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z}) + which;
    case BodyFault::Position:
      return its + Key(KEY_PositionX) + ", " + Key(KEY_PositionY) + " and " + Key(KEY_PositionZ) + " give " +
             Numbers({desc.position.x, desc.position.y, desc.position.z}) + which;
    case BodyFault::Orientation:
      return its + Key(KEY_RotationY) + " " + Numbers({float(ValueAt<double>(transform, KEY_RotationY))}) + which;
    case BodyFault::Material:
      return body + Key(KEY_GravityFactor) + " and " + Key(KEY_Restitution) + " give " +
             Numbers({desc.gravityFactor, desc.restitution}) + which;
    case BodyFault::Mass:
    case BodyFault::None: break;
  }
  return std::string("it cannot become a body: ") + Dynamics::FaultText(fault);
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
  // Values the layer cannot use are said here, naming the object and the keys that gave them.
  if (const Dynamics::BodyFault fault = Dynamics::FaultOf(desc); fault != Dynamics::BodyFault::None) {
    content::RefuseOnce(content::kBodyReader.area, object,
                        FaultDetails(fault, desc, transform, body) + "; " +
                            content::Outcome(content::kBodyReader, KnownKeyTable[KEY_Body]));
    return Dynamics::BodyId{};
  }
  const Dynamics::BodyId rigidBody = PHYSICS_WORLD->AddBody(desc);
  if (rigidBody == Dynamics::BodyId{}) return rigidBody;  // the world printed why

  // From now on the Transform holds the object's own position; the sync adds the offset again.
  ValueAt<double>(transform, KEY_PositionX) -= ValueAt<double>(body, KEY_ShapeOffsetX);
  ValueAt<double>(transform, KEY_PositionY) -= ValueAt<double>(body, KEY_ShapeOffsetY);
  ValueAt<double>(transform, KEY_PositionZ) -= ValueAt<double>(body, KEY_ShapeOffsetZ);
  WriteRotationRows(ValueAt<DirectX::XMMATRIX>(transform, KEY_Rotation), desc.orientation);
  return rigidBody;
}

}  // namespace GetPhysical
