// The nine messages physics answers: object and level life, velocity and turn requests. They run
// behind the argument check of the physics listener table, so every argument read here is there.
#include <string>

#include "Core/Database.h"
#include "Core/MessageArguments.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"

namespace {

DataHandle<Database> HandleAt(AbstractPointerBase** args, unsigned i) {
  return ValueArgument<DataHandle<Database>>(args, i);
}

// The live record for a request's object handle. Queued requests may carry the handle of an
// object destroyed since they were posted: the handle's address is only compared against the
// live records, never followed, so such a request finds nothing.
GetPhysical::Body* RecordOf(const DataHandle<Database>& object) {
  if (PHYSICS == nullptr || !object.IsValid()) return nullptr;
  return PHYSICS->FindBody(object.pData_);
}

}  // namespace

void Physics::OnObjectCreated(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->AddBody(HandleAt(args, 0));
}

void Physics::OnObjectDestroyed(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  // The object is looked up in the current level, whatever level the message names.
  PHYSICS->RemoveBodyByName(StringArgument(args, 0));
}

void Physics::OnLoadLevel(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->LoadLevel(StringArgument(args, 0));
}

void Physics::OnLevelRemoved(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->RemoveBodiesOfLevel(StringArgument(args, 0));
}

void Physics::OnUnloadLevel(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  PHYSICS->RemoveAllBodies();
}

void Physics::OnRemoveRotationalVelocity(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (PHYSICS == nullptr) return;
  if (GetPhysical::Body* record = RecordOf(PHYSICS->FindObjectInCurrentLevel(StringArgument(args, 0)))) {
    record->SetAngularVelocity(1.0, 0.0, 0.0, 0.0);
    record->SetAngularVelocity(0.0, 1.0, 0.0, 0.0);
    record->SetAngularVelocity(0.0, 0.0, 1.0, 0.0);
  }
}

void Physics::OnSetBodyVelocity(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetLinearVelocity(NumberArgument(args, 1), NumberArgument(args, 2), NumberArgument(args, 3), 1.0);
}

void Physics::OnSetBodyVelocityXZ(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetLinearVelocityXZ(NumberArgument(args, 1), NumberArgument(args, 2), 1.0);
}

void Physics::OnAddImpulse(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  // The game's "impulse" sets the velocity rather than adding to it.
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetLinearVelocity(NumberArgument(args, 1), NumberArgument(args, 2), NumberArgument(args, 3), 1.0);
}

void Physics::OnSetBodyRotation(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetRotation(NumberArgument(args, 1), NumberArgument(args, 2), NumberArgument(args, 3),
                        NumberArgument(args, 4));
}
