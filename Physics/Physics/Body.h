// The physics record of one game object: its Body and Transform components and its rigid body.
#pragma once

#include <string>

#include "Core/DataHandle.h"
#include "Platform/Dynamics/DynamicsTypes.h"

class Database;

namespace GetPhysical {

// Made by Physics::AddBody and deleted by Physics::RemoveBody / RemoveAllBodies. While it
// lives, its object's "Body" component holds "BodyGetBack" (this record's address) and its
// rigid body is in the world.
class Body {
 public:
  Body() = default;
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // Takes the object's "Body" and "Transform" components and writes "BodyGetBack". Returns
  // false, storing nothing, when the object lacks either component (a "BodyGetBack" copied
  // along from another object is then removed).
  bool Init(DataHandle<Database> object);

  // Builds the rigid body from the two components, puts it in the world and writes the
  // Transform's object position (body centre minus shape offset) and "Rotation". Returns false
  // with one printed line, changing nothing, when a required key is missing or has another
  // type, or when the layer refuses the body (say, a zero scale).
  bool Create();
  // What Create does, returning the new body in the world (a default handle on failure)
  // without storing it in the record.
  Dynamics::BodyId CreateRigidBody();

  // Removes "BodyGetBack" and takes the rigid body out of the world (silently: no
  // "CollisionEnd" for its contacts); afterwards the record holds nothing.
  void Destroy();

  // Database to world: position plus shape offset and the heading "RotationY". Nothing for a
  // body whose "Static" is exactly 1.
  void PreSync();
  // World to database: position minus shape offset, "Rotation" (row-vector rows in the upper
  // 3x3) and "RotationY" in (-pi, pi]. Nothing for a body whose "Static" is exactly 1.
  void PostSync();

  // Velocity requests, each number times `scale`; fixed bodies ignore them.
  void SetLinearVelocity(double x, double y, double z, double scale);
  // Keeps the current vertical velocity.
  void SetLinearVelocityXZ(double x, double z, double scale);
  void SetAngularVelocity(double x, double y, double z, double scale);
  // Turns the body by `angle` about the axis (a zero axis leaves the orientation alone), then
  // writes the unchanged angle into the Transform's "RotationY" in any case.
  void SetRotation(double axisX, double axisY, double axisZ, double angle);

  // The rigid body in the world (a default handle before Create and after Destroy).
  Dynamics::BodyId GetRigidBody() const { return rigidBody_; }
  // The object's name under "GameObjects".
  const std::string& GetName() const { return name_; }
  // Address of the object's database: compared, never followed, so a handle from a queued
  // message can be matched to a live record without touching a destroyed object.
  const Database* GetObject() const { return object_; }

 private:
  // True when "Static" is exactly 1 (such bodies are left out of the per-frame sync).
  bool SkipsSync();

  DataHandle<Database> body_;
  DataHandle<Database> transform_;
  Dynamics::BodyId rigidBody_;
  const Database* object_ = nullptr;
  std::string name_;
};

}  // namespace GetPhysical
