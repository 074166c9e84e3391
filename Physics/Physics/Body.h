// The physics record of one game object: its Body and Transform components and its rigid body.
#pragma once

#include <cstdint>
#include <string>

#include "Core/DataHandle.h"
#include "Platform/Dynamics/DynamicsTypes.h"

class Database;

namespace GetPhysical {

// Made by Physics::AddBody and deleted by Physics::RemoveBody / RemoveAllBodies, or dropped
// without touching its object when that object is gone or going (Abandon). While it lives,
// its object's "Body" component holds "BodyGetBack" (this record's address) and its rigid
// body is in the world.
class Body {
 public:
  // `creationSerial` is the bus's newest message serial when the record is made: a request
  // whose message is no newer was made for an object that lived here before (IsOlderThan).
  explicit Body(std::uint64_t creationSerial = 0) : creationSerial_(creationSerial) {}
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // Takes the object's "Body" and "Transform" components and writes "BodyGetBack", once the
  // object holds everything the body reader's tables name (content::kBodyReader). Returns false,
  // storing nothing: quietly for an object without a "Body"; with the reader's line, printed
  // once per object, for a "Body" of another kind, a missing or mistyped component or key (a
  // "BodyGetBack" copied along from another object is then removed).
  bool Init(DataHandle<Database> object);

  // Builds the rigid body from the two components, puts it in the world and writes the
  // Transform's object position (body centre minus shape offset) and "Rotation". Returns false,
  // changing nothing, when Init has not taken the components or their values cannot make a body
  // (say, a zero scale: one line, once per making, names the object and the keys that gave them).
  bool Create();
  // What Create does, returning the new body in the world (a default handle on failure)
  // without storing it in the record.
  Dynamics::BodyId CreateRigidBody();

  // Removes "BodyGetBack" and takes the rigid body out of the world (silently: no
  // "CollisionEnd" for its contacts); afterwards the record holds nothing.
  void Destroy();
  // Takes the rigid body out of the world like Destroy, but never touches the database: for a
  // record whose object is already freed (replaced under its name) or about to go with its level.
  void Abandon();

  // Database to world: position plus shape offset and the heading "RotationY". Nothing for a
  // body whose "Static" is exactly 1, nor for one whose keys no longer hold (Readable).
  void PreSync();
  // World to database: position minus shape offset, "Rotation" (row-vector rows in the upper
  // 3x3) and "RotationY" in (-pi, pi]. Nothing for a body whose "Static" is exactly 1, nor for
  // one whose keys no longer hold (Readable).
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
  // The object's dotted path when the record was made ("Levels.Arena.GameObjects.Crate"):
  // matching by it never reads the object, which may be gone.
  const std::string& GetPath() const { return path_; }
  // True when a message with serial `messageSerial` was made after this record, so that it
  // cannot be about an earlier object at the same address. Serial 0 (no message) always is.
  bool IsOlderThan(std::uint64_t messageSerial) const { return messageSerial == 0 || messageSerial > creationSerial_; }

 private:
  // True when the taken components still hold every key of the "Body" and "Transform" tables
  // (making the body and each sync read them afresh); else false, with the reader's line once.
  bool Readable();
  // True when "Static" is an int and exactly 1 (such bodies are left out of the per-frame sync,
  // before their keys are checked again); quiet.
  bool SkipsSync();

  DataHandle<Database> body_;
  DataHandle<Database> transform_;
  Dynamics::BodyId rigidBody_;
  const Database* object_ = nullptr;
  std::string name_;
  std::string path_;
  std::uint64_t creationSerial_ = 0;
};

}  // namespace GetPhysical
