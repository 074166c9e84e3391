// Adding and removing bodies: one object, one name, a whole level, everything.
#include <cstdio>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"

namespace {

// A sub-database of `parent` by name, or a null handle.
DataHandle<Database> Child(const DataHandle<Database>& parent, const std::string& name) {
  if (!parent.IsValid()) return DataHandle<Database>();
  return parent->GetHandle<Database>(name);
}

// Levels.<level>.GameObjects, or a null handle when any part is missing.
DataHandle<Database> GameObjectsOf(const std::string& level) {
  Database* root = GetCoreServices().pRootDatabase;
  if (root == nullptr) return DataHandle<Database>();
  DataHandle<Database> levels = root->GetHandle<Database>(KeyId(KEY_Levels));
  DataHandle<Database> objects = Child(Child(levels, level), "GameObjects");
  return objects;
}

}  // namespace

GetPhysical::Body* Physics::FindBody(const Database* object) const {
  if (object == nullptr) return nullptr;
  for (GetPhysical::Body* record : bodies_)
    if (record->GetObject() == object) return record;
  return nullptr;
}

DataHandle<Database> Physics::FindObjectInCurrentLevel(const std::string& name) const {
  Database* root = GetCoreServices().pRootDatabase;
  if (root == nullptr) return DataHandle<Database>();
  DataHandle<std::string> current = root->GetHandle<std::string>(KeyId(KEY_CurrentLevel));
  if (!current.IsValid()) return DataHandle<Database>();
  return Child(GameObjectsOf(*current), name);
}

void Physics::AddBody(DataHandle<Database> object) {
  if (!object.IsValid() || object->GetType(KeyId(KEY_Body)) == META_MISSING) return;
  // A second body for the same object would stay in the world with nobody to remove it.
  if (GetPhysical::Body* old = FindBody(object.pData_)) DestroyRecord(old);
  auto* record = new GetPhysical::Body();
  if (!record->Init(object)) {
    std::printf("Physics: no body for \"%s\": it needs both a Body and a Transform component\n",
                object->GetName().c_str());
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
  std::list<GetPhysical::Body*> records = bodies_;  // DestroyRecord edits the list
  for (GetPhysical::Body* record : records) {
    if (record->GetObject()->GetFullPath().rfind(prefix, 0) == 0) DestroyRecord(record);
  }
}

void Physics::LoadLevel(const std::string& level) {
  DataHandle<Database> objects = GameObjectsOf(level);
  if (!objects.IsValid()) return;
  Database::EntryList snapshot;
  objects->GetEntries(snapshot);
  RemoveAllBodies();
  for (const auto& [name, entry] : snapshot) {
    DataHandle<Database> object = GetEntryHandle<Database>(entry);
    if (object.IsValid()) AddBody(object);
  }
}
