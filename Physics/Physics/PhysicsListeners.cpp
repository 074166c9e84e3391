// The messages physics answers: object and level life, velocity and turn requests.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "Core/AbstractPointer.h"
#include "Core/Database.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"

namespace {

// Scripts can send any of these names with numbers and strings, so a message is read only
// when its count and type codes are exactly the expected ones; otherwise one line is printed.
bool Fits(const char* message, AbstractPointerBase** args, unsigned count, std::initializer_list<unsigned> types) {
  bool fits = count == types.size() && (count == 0 || args != nullptr);
  unsigned i = 0;
  for (unsigned type : types) {
    if (!fits) break;
    fits = args[i] != nullptr && args[i]->GetType() == type && args[i]->GetValue() != nullptr;
    ++i;
  }
  if (!fits) {
    std::string expected;
    for (unsigned type : types) expected += (expected.empty() ? "" : ", ") + std::to_string(type);
    std::printf("Physics: \"%s\" ignored: expected %zu arguments of types (%s)\n", message, types.size(),
                expected.c_str());
  }
  return fits;
}

DataHandle<Database> HandleAt(AbstractPointerBase** args, unsigned i) {
  return *static_cast<DataHandle<Database>*>(args[i]->GetValue());
}
double NumberAt(AbstractPointerBase** args, unsigned i) { return *static_cast<double*>(args[i]->GetValue()); }
const std::string& NameAt(AbstractPointerBase** args, unsigned i) {
  return *static_cast<std::string*>(args[i]->GetValue());
}

// The live record for a request's object handle. Queued requests may carry the handle of an
// object destroyed since they were posted: the handle's address is only compared against the
// live records, never followed, and a record made after the request does not answer it.
GetPhysical::Body* RecordOf(const DataHandle<Database>& object) {
  if (PHYSICS == nullptr) return nullptr;
  return PHYSICS->FindRequestTarget(object);
}

}  // namespace

void Physics::OnObjectCreated(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgObjectCreated", args, count, {ARG_OTHER, ARG_STRING, ARG_STRING}) || PHYSICS == nullptr) return;
  PHYSICS->AddBody(HandleAt(args, 0));
}

void Physics::OnObjectDestroyed(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgObjectDestroyed", args, count, {ARG_STRING, ARG_STRING}) || PHYSICS == nullptr) return;
  // The object is looked up in the current level, whatever level the message names.
  PHYSICS->RemoveBodyByName(NameAt(args, 0));
}

void Physics::OnLoadLevel(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgLoadLevel", args, count, {ARG_STRING}) || PHYSICS == nullptr) return;
  PHYSICS->ForgetReload();
  PHYSICS->LoadLevel(NameAt(args, 0));
}

void Physics::OnLevelRemoved(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("UnloadLevel", args, count, {ARG_STRING}) || PHYSICS == nullptr) return;
  PHYSICS->LevelRemoved(NameAt(args, 0));
}

void Physics::OnLevelInitializeComplete(AbstractPointerBase** args, unsigned count, AbstractPointerBase**,
                                        unsigned) {
  if (!Fits("LevelInitializeComplete", args, count, {ARG_STRING}) || PHYSICS == nullptr) return;
  PHYSICS->LevelRead(NameAt(args, 0));
}

void Physics::OnUnloadLevel(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgUnloadLevel", args, count, {ARG_STRING}) || PHYSICS == nullptr) return;
  PHYSICS->ForgetReload();
  PHYSICS->RemoveAllBodies();
}

void Physics::OnRemoveRotationalVelocity(AbstractPointerBase** args, unsigned count, AbstractPointerBase**,
                                         unsigned) {
  if (!Fits("msgRemoveRotationalVelocity", args, count, {ARG_STRING}) || PHYSICS == nullptr) return;
  // Looked up by name at delivery, so the object now under that name is the one meant.
  if (GetPhysical::Body* record = PHYSICS->FindBody(PHYSICS->FindObjectInCurrentLevel(NameAt(args, 0)).pData_)) {
    record->SetAngularVelocity(1.0, 0.0, 0.0, 0.0);
    record->SetAngularVelocity(0.0, 1.0, 0.0, 0.0);
    record->SetAngularVelocity(0.0, 0.0, 1.0, 0.0);
  }
}

void Physics::OnSetBodyVelocity(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgSetBodyVelocity", args, count, {ARG_OTHER, ARG_DOUBLE, ARG_DOUBLE, ARG_DOUBLE})) return;
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetLinearVelocity(NumberAt(args, 1), NumberAt(args, 2), NumberAt(args, 3), 1.0);
}

void Physics::OnSetBodyVelocityXZ(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgSetBodyVelocityXZ", args, count, {ARG_OTHER, ARG_DOUBLE, ARG_DOUBLE})) return;
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetLinearVelocityXZ(NumberAt(args, 1), NumberAt(args, 2), 1.0);
}

void Physics::OnAddImpulse(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgAddImpulse", args, count, {ARG_OTHER, ARG_DOUBLE, ARG_DOUBLE, ARG_DOUBLE})) return;
  // The game's "impulse" sets the velocity rather than adding to it.
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetLinearVelocity(NumberAt(args, 1), NumberAt(args, 2), NumberAt(args, 3), 1.0);
}

void Physics::OnSetBodyRotation(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (!Fits("msgSetBodyRotation", args, count, {ARG_OTHER, ARG_DOUBLE, ARG_DOUBLE, ARG_DOUBLE, ARG_DOUBLE})) return;
  if (GetPhysical::Body* record = RecordOf(HandleAt(args, 0)))
    record->SetRotation(NumberAt(args, 1), NumberAt(args, 2), NumberAt(args, 3), NumberAt(args, 4));
}
