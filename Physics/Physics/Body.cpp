// A body record's life, its per-frame sync with the database, and velocity and turn requests.
#include "Physics/Physics/Body.h"

#include "Core/Database.h"
#include "Physics/Physics/PhysicsWorld.h"
#include "Physics/Physics/TransformRotation.h"
#include "Platform/Dynamics/Rotation.h"
#include "Platform/Dynamics/World.h"

namespace GetPhysical {

namespace {

Dynamics::World* TheWorld() { return PHYSICS_WORLD ? PHYSICS_WORLD->GetWorld() : nullptr; }

// The three doubles of a component under the keys `x`, `y`, `z`; false when one is missing.
bool ReadTriple(const DataHandle<Database>& component, KnownKey x, KnownKey y, KnownKey z, DataHandle<double> out[3]) {
  out[0] = component->GetHandle<double>(KeyId(x));
  out[1] = component->GetHandle<double>(KeyId(y));
  out[2] = component->GetHandle<double>(KeyId(z));
  return out[0].IsValid() && out[1].IsValid() && out[2].IsValid();
}

}  // namespace

void WriteRotationRows(DirectX::XMMATRIX& matrix, const Dynamics::Quat& q) {
  float rows[3][3];
  Dynamics::RotationRows(q, rows);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) matrix.r[r].f[c] = rows[r][c];
}

bool Body::Init(DataHandle<Database> object) {
  if (!object.IsValid()) return false;
  DataHandle<Database> body = object->GetHandle<Database>(KeyId(KEY_Body));
  DataHandle<Database> transform = object->GetHandle<Database>(KeyId(KEY_Transform));
  if (!body.IsValid()) return false;
  if (!transform.IsValid()) {
    // An object copied from one with a body carries that body's address: not this object's.
    body->Remove(KeyId(KEY_BodyGetBack));
    return false;
  }
  body_ = body;
  transform_ = transform;
  object_ = object.pData_;
  name_ = body->GetParentName();
  path_ = object->GetFullPath();
  // Replaces any copy that came along when the object was cloned from another one.
  body_->Add<Body*>(this, "BodyGetBack");
  return true;
}

void Body::Destroy() {
  if (body_.IsValid() && transform_.IsValid()) body_->Remove(KeyId(KEY_BodyGetBack));
  Abandon();
}

void Body::Abandon() {
  if (PHYSICS_WORLD) PHYSICS_WORLD->RemoveBody(rigidBody_);
  body_ = DataHandle<Database>();
  transform_ = DataHandle<Database>();
  rigidBody_ = Dynamics::BodyId{};
  object_ = nullptr;
}

bool Body::SkipsSync() {
  DataHandle<int> isStatic = body_->GetHandle<int>(KeyId(KEY_Static));
  return isStatic.IsValid() && *isStatic == 1;
}

void Body::PreSync() {
  Dynamics::World* world = TheWorld();
  if (!world || !body_.IsValid() || !transform_.IsValid() || SkipsSync()) return;
  DataHandle<double> p[3], o[3];
  DataHandle<double> heading = transform_->GetHandle<double>(KeyId(KEY_RotationY));
  if (!ReadTriple(transform_, KEY_PositionX, KEY_PositionY, KEY_PositionZ, p) ||
      !ReadTriple(body_, KEY_ShapeOffsetX, KEY_ShapeOffsetY, KEY_ShapeOffsetZ, o) || !heading.IsValid())
    return;
  world->SetPosition(rigidBody_, Dynamics::Vec3{float(*p[0] + *o[0]), float(*p[1] + *o[1]), float(*p[2] + *o[2])});
  // Only the turn about the vertical axis lives in the database; it rebuilds the orientation.
  world->SetHeading(rigidBody_, float(*heading));
}

void Body::PostSync() {
  Dynamics::World* world = TheWorld();
  if (!world || !body_.IsValid() || !transform_.IsValid() || SkipsSync()) return;
  DataHandle<double> p[3], o[3];
  DataHandle<double> heading = transform_->GetHandle<double>(KeyId(KEY_RotationY));
  DataHandle<DirectX::XMMATRIX> rotation = transform_->GetHandle<DirectX::XMMATRIX>(KeyId(KEY_Rotation));
  if (!ReadTriple(transform_, KEY_PositionX, KEY_PositionY, KEY_PositionZ, p) ||
      !ReadTriple(body_, KEY_ShapeOffsetX, KEY_ShapeOffsetY, KEY_ShapeOffsetZ, o) || !heading.IsValid() ||
      !rotation.IsValid())
    return;
  const Dynamics::Vec3 position = world->Position(rigidBody_);
  *p[0] = double(position.x) - *o[0];
  *p[1] = double(position.y) - *o[1];
  *p[2] = double(position.z) - *o[2];
  const Dynamics::Quat q = world->Orientation(rigidBody_);
  WriteRotationRows(*rotation, q);
  *heading = Dynamics::HeadingOf(q);
}

void Body::SetLinearVelocity(double x, double y, double z, double scale) {
  if (Dynamics::World* world = TheWorld())
    world->SetLinearVelocity(rigidBody_, Dynamics::Vec3{float(x * scale), float(y * scale), float(z * scale)});
}

void Body::SetLinearVelocityXZ(double x, double z, double scale) {
  Dynamics::World* world = TheWorld();
  if (!world) return;
  const float vy = world->LinearVelocity(rigidBody_).y;
  world->SetLinearVelocity(rigidBody_, Dynamics::Vec3{float(x * scale), vy, float(z * scale)});
}

void Body::SetAngularVelocity(double x, double y, double z, double scale) {
  if (Dynamics::World* world = TheWorld())
    world->SetAngularVelocity(rigidBody_, Dynamics::Vec3{float(x * scale), float(y * scale), float(z * scale)});
}

void Body::SetRotation(double axisX, double axisY, double axisZ, double angle) {
  // A zero axis is refused by the layer, so no NaN orientation reaches the world.
  if (Dynamics::World* world = TheWorld())
    world->SetAxisAngle(rigidBody_, Dynamics::Vec3{float(axisX), float(axisY), float(axisZ)}, float(angle));
  if (!transform_.IsValid()) return;
  DataHandle<double> heading = transform_->GetHandle<double>(KeyId(KEY_RotationY));
  if (heading.IsValid()) *heading = angle;
}

}  // namespace GetPhysical
