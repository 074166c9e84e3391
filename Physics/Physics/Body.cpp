// A body record's life, its per-frame sync with the database, and velocity and turn requests.
#include "Physics/Physics/Body.h"

#include "Core/Content/ContentLines.h"
#include "Core/Database.h"
#include "Physics/Physics/PhysicsWorld.h"
#include "Physics/Physics/TransformRotation.h"
#include "Platform/Dynamics/Rotation.h"
#include "Platform/Dynamics/World.h"

namespace GetPhysical {

namespace {

Dynamics::World* TheWorld() { return PHYSICS_WORLD ? PHYSICS_WORLD->GetWorld() : nullptr; }

// A double of a component whose keys Body::Readable has checked.
double& DoubleAt(Database& component, KnownKey key) { return *component.GetHandle<double>(KeyId(key)); }

}  // namespace

void WriteRotationRows(DirectX::XMMATRIX& matrix, const Dynamics::Quat& q) {
  float rows[3][3];
  Dynamics::RotationRows(q, rows);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) matrix.r[r].f[c] = rows[r][c];
}

bool Body::Init(DataHandle<Database> object) {
  if (!object.IsValid()) return false;
  Database* body = content::OwnComponent(*object, content::kBodyReader);
  if (body == nullptr) return false;
  if (!content::Readable(*object, content::kBodyReader)) {
    // An object copied from one with a body carries that body's address: not this object's.
    body->Remove(KeyId(KEY_BodyGetBack));
    return false;
  }
  body_ = object->GetHandle<Database>(KeyId(KEY_Body));
  transform_ = object->GetHandle<Database>(KeyId(KEY_Transform));
  object_ = object.pData_;
  name_ = body_->GetParentName();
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

bool Body::Readable() {
  if (!body_.IsValid() || !transform_.IsValid()) return false;
  // Init checked them all. A script's SetData writes only a value of the kind already there, so
  // nothing changes them today; should anything, the record reads nothing and says so once.
  return content::Readable(content::kBodyReader, *body_, content::kBodyNeeds) &&
         content::Readable(content::kBodyReader, *transform_, content::kBodyTransformNeeds);
}

bool Body::SkipsSync() {
  const DataHandle<int> isStatic = GetEntryHandle<int>(body_->Find(KeyId(KEY_Static)));
  return isStatic.IsValid() && *isStatic == 1;
}

void Body::PreSync() {
  Dynamics::World* world = TheWorld();
  // The fixed bodies, most of a level, are passed over before their keys are checked again.
  if (!world || !body_.IsValid() || !transform_.IsValid() || SkipsSync() || !Readable()) return;
  Database& body = *body_;
  Database& transform = *transform_;
  world->SetPosition(rigidBody_,
                     Dynamics::Vec3{float(DoubleAt(transform, KEY_PositionX) + DoubleAt(body, KEY_ShapeOffsetX)),
                                    float(DoubleAt(transform, KEY_PositionY) + DoubleAt(body, KEY_ShapeOffsetY)),
                                    float(DoubleAt(transform, KEY_PositionZ) + DoubleAt(body, KEY_ShapeOffsetZ))});
  // Only the turn about the vertical axis lives in the database; it rebuilds the orientation.
  world->SetHeading(rigidBody_, float(DoubleAt(transform, KEY_RotationY)));
}

void Body::PostSync() {
  Dynamics::World* world = TheWorld();
  // The fixed bodies, most of a level, are passed over before their keys are checked again.
  if (!world || !body_.IsValid() || !transform_.IsValid() || SkipsSync() || !Readable()) return;
  Database& body = *body_;
  Database& transform = *transform_;
  const Dynamics::Vec3 position = world->Position(rigidBody_);
  DoubleAt(transform, KEY_PositionX) = double(position.x) - DoubleAt(body, KEY_ShapeOffsetX);
  DoubleAt(transform, KEY_PositionY) = double(position.y) - DoubleAt(body, KEY_ShapeOffsetY);
  DoubleAt(transform, KEY_PositionZ) = double(position.z) - DoubleAt(body, KEY_ShapeOffsetZ);
  const Dynamics::Quat q = world->Orientation(rigidBody_);
  WriteRotationRows(*transform.GetHandle<DirectX::XMMATRIX>(KeyId(KEY_Rotation)), q);
  DoubleAt(transform, KEY_RotationY) = Dynamics::HeadingOf(q);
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
  if (!transform_.IsValid() || !transform_->Holds<double>(KeyId(KEY_RotationY))) return;
  DoubleAt(*transform_, KEY_RotationY) = angle;
}

}  // namespace GetPhysical
