// The messages physics answers: object and level life, velocity and turn requests. They run
// behind the argument check of the physics listener table, so every argument read here is there.
#include <string>

#include "Core/CoreMessages.h"
#include "Core/Database.h"
#include "Core/MessageArguments.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"
#include "Physics/PhysicsMessages.h"

namespace {

// The object handle a message declared like `declared` carries first; null, with the check's
// line, for another engine value.
template <ArgumentList Kinds>
const DataHandle<Database>* HandleOf(const Message<Kinds>& declared, AbstractPointerBase** args) {
  return ValueArgument<DataHandle<Database>, 0>(declared, args);
}

// The live record for a request's object handle (null when the message held no handle). Queued
// requests may carry the handle of an object destroyed since they were posted: the handle's
// address is only compared against the live records, never followed, and a record made after the
// request does not answer it.
GetPhysical::Body* RecordOf(const DataHandle<Database>* object) {
  if (PHYSICS == nullptr || object == nullptr) return nullptr;
  return PHYSICS->FindRequestTarget(*object);
}

}  // namespace

void Physics::OnObjectCreated(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  // The scripting system's creation listener runs first, and the object's scripts may destroy
  // it at once: the announced handle is only compared with the object now at its level and name.
  const DataHandle<Database>* announced = HandleOf(msg::msgObjectCreated, args);
  if (announced == nullptr) return;
  const DataHandle<Database> object = PHYSICS->FindObjectInLevel(StringArgument(args, 2), StringArgument(args, 1));
  if (!object.IsValid() || object.pData_ != announced->pData_) return;
  PHYSICS->AddBody(object);
}

void Physics::OnObjectDestroyed(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  // The object is looked up in the current level, whatever level the message names.
  PHYSICS->RemoveBodyByName(StringArgument(args, 0));
}

void Physics::OnLoadLevel(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->ForgetReload();
  PHYSICS->LoadLevel(StringArgument(args, 0));
}

void Physics::OnLevelRemoved(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->LevelRemoved(StringArgument(args, 0));
}

void Physics::OnLevelInitializeComplete(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->LevelRead(StringArgument(args, 0));
}

void Physics::OnUnloadLevel(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->ForgetReload();
  PHYSICS->RemoveAllBodies();
}

void Physics::OnRemoveRotationalVelocity(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  // Looked up by name at delivery, so the object now under that name is the one meant.
  const DataHandle<Database> object = PHYSICS->FindObjectInCurrentLevel(StringArgument(args, 0));
  if (GetPhysical::Body* record = PHYSICS->FindBody(object.pData_)) {
    record->SetAngularVelocity(1.0, 0.0, 0.0, 0.0);
    record->SetAngularVelocity(0.0, 1.0, 0.0, 0.0);
    record->SetAngularVelocity(0.0, 0.0, 1.0, 0.0);
  }
}

void Physics::OnSetBodyVelocity(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (GetPhysical::Body* record = RecordOf(HandleOf(msg::msgSetBodyVelocity, args)))
    record->SetLinearVelocity(NumberArgument(args, 1), NumberArgument(args, 2), NumberArgument(args, 3), 1.0);
}

void Physics::OnSetBodyVelocityXZ(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (GetPhysical::Body* record = RecordOf(HandleOf(msg::msgSetBodyVelocityXZ, args)))
    record->SetLinearVelocityXZ(NumberArgument(args, 1), NumberArgument(args, 2), 1.0);
}

void Physics::OnAddImpulse(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  // The game's "impulse" sets the velocity rather than adding to it.
  if (GetPhysical::Body* record = RecordOf(HandleOf(msg::msgAddImpulse, args)))
    record->SetLinearVelocity(NumberArgument(args, 1), NumberArgument(args, 2), NumberArgument(args, 3), 1.0);
}

void Physics::OnSetBodyRotation(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (GetPhysical::Body* record = RecordOf(HandleOf(msg::msgSetBodyRotation, args)))
    record->SetRotation(NumberArgument(args, 1), NumberArgument(args, 2), NumberArgument(args, 3),
                        NumberArgument(args, 4));
}
