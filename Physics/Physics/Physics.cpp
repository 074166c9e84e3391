// The physics object: its place in static storage, start and exit, the frame, names and rays.
#include "Physics/Physics/Physics.h"

#include "Core/Assert.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/ListenerTable.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/PhysicsRayCast.h"
#include "Physics/PhysicsMessages.h"
#include "Platform/Dynamics/World.h"

Physics* PHYSICS = nullptr;

namespace {

// The one physics object, made before main runs.
Physics gPhysics;

const char* const kBodyNotFound = "BODY_NOT_FOUND";

// clang-format off
// Registered in this order, and removed in the same order.
constexpr auto kListeners = MakeListenerTable("Physics", {
    {msg::msgObjectCreated, &Physics::OnObjectCreated},
    {msg::msgObjectDestroyed, &Physics::OnObjectDestroyed},
    {msg::msgLoadLevel, &Physics::OnLoadLevel},
    {msg::msgUnloadLevel, &Physics::OnUnloadLevel},
    {msg::msgRemoveRotationalVelocity, &Physics::OnRemoveRotationalVelocity},
    {msg::msgSetBodyVelocity, &Physics::OnSetBodyVelocity},
    {msg::msgSetBodyVelocityXZ, &Physics::OnSetBodyVelocityXZ},
    {msg::msgAddImpulse, &Physics::OnAddImpulse},
    {msg::msgSetBodyRotation, &Physics::OnSetBodyRotation},
    // A reload of the current level removes it without "msgUnloadLevel": bodies of a level that is
    // about to go must go first, or their records would point into freed objects.
    {msg::UnloadLevel, &Physics::OnLevelRemoved},
    // ...and reads it again without "msgLoadLevel": its bodies are made once it is read.
    {msg::LevelInitializeComplete, &Physics::OnLevelInitializeComplete},
});
// clang-format on

}  // namespace

Physics::Physics() {
  HP_FAIL_IF_TEXT(PHYSICS != nullptr, "PHYSICS != mNULL", "to much physics");
  if (PHYSICS == nullptr) PHYSICS = this;
}

Physics::~Physics() {
  // At process exit the database may already be gone: the records are freed without it.
  for (GetPhysical::Body* record : bodies_) delete record;
  bodies_.clear();
  if (PHYSICS == this) PHYSICS = nullptr;
}

void Physics::Start() {
  RegisterListeners();
  world_.Create();
}

void Physics::Update(double dt) {
  if (!world_.IsCreated()) return;
  for (GetPhysical::Body* record : bodies_) record->PreSync();
  world_.Step(dt);
  for (GetPhysical::Body* record : bodies_) record->PostSync();
}

void Physics::Exit() {
  // The levels still exist here (they go with "UnloadAllLevels" afterwards), so the records
  // take their "BodyGetBack" entries with them instead of leaving addresses of freed records.
  RemoveAllBodies();
  world_.Destroy();
  RemoveListeners();
}

void Physics::RegisterListeners() { AddListenerTable<kListeners>(Messages()); }

void Physics::RemoveListeners() {
  MessageHandler* bus = GetCoreServices().pMessageHandler;
  if (bus == nullptr) return;
  RemoveListenerTable<kListeners>(*bus);
}

std::string Physics::GetBodyName(Dynamics::BodyId body) const {
  if (body == Dynamics::BodyId{}) return kBodyNotFound;
  for (const GetPhysical::Body* record : bodies_)
    if (record->GetRigidBody() == body) return record->GetName();
  return kBodyNotFound;
}

double Physics::RayCast(double originX, double originY, double originZ, double targetX, double targetY, double targetZ,
                        std::string* hitName) {
  const Dynamics::Vec3 origin{float(originX), float(originY), float(originZ)};
  const Dynamics::Vec3 direction{float(targetX - originX), float(targetY - originY), float(targetZ - originZ)};
  Dynamics::BodyId hit;
  const float distance = world_.RayCast(origin, direction, hit);
  if (hitName != nullptr) *hitName = GetBodyName(hit);
  return distance;
}

double PhysicsRayCast(double originX, double originY, double originZ, double targetX, double targetY, double targetZ,
                      std::string* hitName) {
  if (PHYSICS == nullptr) {
    if (hitName != nullptr) *hitName = kBodyNotFound;
    return -1.0;
  }
  return PHYSICS->RayCast(originX, originY, originZ, targetX, targetY, targetZ, hitName);
}
