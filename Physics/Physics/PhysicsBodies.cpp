// Adding and removing bodies: one object, one name, a whole level, everything.
#include <cstdint>
#include <cstdio>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/MessageHandler.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"

namespace {

// The serial of the bus's newest message, or 0 without a bus.
std::uint64_t LastMessageSerial() {
  MessageHandler* bus = GetCoreServices().pMessageHandler;
  return bus != nullptr ? bus->GetLastSerial() : 0;
}

// The serial of the message being delivered, or 0 outside a delivery or without a bus.
std::uint64_t DeliveringMessageSerial() {
  MessageHandler* bus = GetCoreServices().pMessageHandler;
  return bus != nullptr ? bus->GetDeliveringSerial() : 0;
}

}  // namespace

GetPhysical::Body* Physics::FindBody(const Database* object) const {
  if (object == nullptr) return nullptr;
  for (GetPhysical::Body* record : bodies_)
    if (record->GetObject() == object) return record;
  return nullptr;
}

GetPhysical::Body* Physics::FindRequestTarget(const DataHandle<Database>& object) const {
  if (!object.IsValid()) return nullptr;
  // The pools hand a freed block out again at once, so the address alone cannot tell the
  // object a queued request was made for from a new one created in its place.
  GetPhysical::Body* record = FindBody(object.pData_);
  return record != nullptr && record->IsOlderThan(DeliveringMessageSerial()) ? record : nullptr;
}

DataHandle<Database> Physics::FindObjectInCurrentLevel(const std::string& name) const {
  return levels::FindObject(levels::FindCurrentLevel(), name);
}

DataHandle<Database> Physics::FindObjectInLevel(const std::string& level, const std::string& name) const {
  return levels::FindObject(levels::FindLevel(level), name);
}

void Physics::AddBody(DataHandle<Database> object) {
  if (!object.IsValid() || object->GetType(KeyId(KEY_Body)) == META_MISSING) return;
  // A second body for the same object would stay in the world with nobody to remove it. An
  // object replaced under its name was freed without a message, so its record is only dropped:
  // Init below writes "BodyGetBack" afresh when the object is the same.
  const std::string path = object->GetFullPath();
  std::list<GetPhysical::Body*> records = bodies_;  // DropRecord edits the list
  for (GetPhysical::Body* old : records) {
    if (old->GetObject() == object.pData_ || old->GetPath() == path) DropRecord(old);
  }
  auto* record = new GetPhysical::Body(LastMessageSerial());
  if (!record->Init(object)) {  // Init said why, once per object
    delete record;
    return;
  }
  if (!record->Create()) {
    record->Destroy();
    delete record;
    return;
  }
  bodies_.push_back(record);
}

void Physics::DestroyRecord(GetPhysical::Body* record) {
  // Off the list first: anything the layer reports while the body leaves cannot name it.
  bodies_.remove(record);
  record->Destroy();
  delete record;
}

void Physics::DropRecord(GetPhysical::Body* record) {
  bodies_.remove(record);
  record->Abandon();
  delete record;
}

void Physics::RemoveBody(DataHandle<Database> object) {
  if (!object.IsValid()) return;
  if (GetPhysical::Body* record = FindBody(object.pData_)) DestroyRecord(record);
}

void Physics::RemoveBodyByName(const std::string& name) { RemoveBody(FindObjectInCurrentLevel(name)); }

void Physics::RemoveAllBodies() {
  std::list<GetPhysical::Body*> records;
  records.swap(bodies_);
  for (GetPhysical::Body* record : records) {
    record->Destroy();
    delete record;
  }
}

void Physics::RemoveBodiesOfLevel(const std::string& level) {
  const std::string prefix = "Levels." + level + ".";
  std::list<GetPhysical::Body*> records = bodies_;  // DropRecord edits the list
  for (GetPhysical::Body* record : records) {
    if (record->GetPath().rfind(prefix, 0) == 0) DropRecord(record);
  }
}

void Physics::LevelRemoved(const std::string& level) {
  RemoveBodiesOfLevel(level);
  // Only a reload removes the level being played: a switch removes the old one afterwards.
  if (!level.empty() && level == levels::CurrentLevelName()) reloadingLevel_ = level;
}

void Physics::LevelRead(const std::string& level) {
  if (reloadingLevel_.empty() || level != reloadingLevel_) return;
  reloadingLevel_.clear();
  LoadLevel(level);
}

void Physics::LoadLevel(const std::string& level) {
  DataHandle<Database> objects = levels::FindObjects(levels::FindLevel(level));
  if (!objects.IsValid()) return;
  Database::EntryList snapshot;
  objects->GetEntries(snapshot);
  RemoveAllBodies();
  for (const auto& [name, entry] : snapshot) {
    DataHandle<Database> object = GetEntryHandle<Database>(entry);
    if (object.IsValid()) AddBody(object);
  }
}
