// Test support for the physics system: a root database with levels of game objects built in
// code, the bus, the messages the level manager and the scripting system send, and a recorder
// of "CollisionBegin"/"CollisionEnd".
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Core/Vector4.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"
#include "Physics/PhysicsLibraryInterface.h"
#include "Platform/Dynamics/World.h"
#include "Platform/Math/Math.h"
#include "Support/Pools.h"

// One game object as a level file would give it (position = the body's centre).
struct ObjectDesc {
  // The object's key under "GameObjects" and the name carried in collision messages and ray-cast
  // results.
  std::string name;
  Vector4 position{0, 0, 0, 0};
  // Multiplies the body's size: the ray test's scale 4 turns the default half size of 0.5 into 2.
  Vector4 scale{1, 1, 1, 0};
  // Half extents of the box, so the default 0.5 gives a unit cube; for trigger volumes it spans
  // from the position to position + 2 × shapeScale.
  Vector4 shapeScale{0.5f, 0.5f, 0.5f, 0};
  // 0 is a dynamic body; 1 and 2 are both static, but only 2 is carried between database and world
  // in the sync.
  int isStatic = 0;
  double rotationY = 0.0;
  // Subtracted from the given centre to give the transform's position, and added back when the
  // transform moves the body.
  Vector4 offset{0, 0, 0, 0};
  // When unset, BuildObject writes no "GravityFactor" key at all, rather than writing a default.
  std::optional<double> gravityFactor = std::nullopt;
  std::optional<double> restitution = std::nullopt;
};

// A collision message as scripts would receive it.
struct CollisionRecord {
  bool begin;
  std::string a, b;
  // The defaulted comparison lets tests compare whole record vectors with EXPECT_EQ.
  bool operator==(const CollisionRecord&) const = default;
};

// The function-local static in an inline function gives every test one shared list; the fixture's
// constructor clears it.
inline std::vector<CollisionRecord>& Collisions() {
  static std::vector<CollisionRecord> records;
  return records;
}

// The ASSERT_ checks return from this function on failure, so a malformed message is reported and
// not recorded.
inline void RecordCollision(bool begin, AbstractPointerBase** args, unsigned count) {
  ASSERT_EQ(count, 2u);
  ASSERT_EQ(args[0]->GetType(), unsigned(ARG_STRING));
  ASSERT_EQ(args[1]->GetType(), unsigned(ARG_STRING));
  Collisions().push_back(
      {begin, *static_cast<std::string*>(args[0]->GetValue()), *static_cast<std::string*>(args[1]->GetValue())});
}
// Listener signature: the argument array and its count; the trailing return array and its count
// are ignored.
inline void OnCollisionBegin(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  RecordCollision(true, args, count);
}
inline void OnCollisionEnd(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  RecordCollision(false, args, count);
}

// The physics system started on a fresh root database with an empty level "Arena" current.
class PhysicsScene : public PoolTest {
 protected:
  // The root needs the systems' bus, the current level, the pause flag and the level list before
  // StartPhysics passes it to Synchronize, and the collision listeners must exist before any body
  // can touch another.
  PhysicsScene() {
    InternKnownKeys();
    Collisions().clear();
    DataHandle<Database> systems = root_.Add<Database>("Systems");
    systems->Add<MessageHandler*>(&bus_, "MessageHandler");
    root_.Add<std::string>("Arena", "CurrentLevel");
    root_.Add<std::string>("NextLevel");
    root_.Add<bool>(false, "isGamePaused");
    root_.Add<Database>("Levels");
    AddLevel("Arena");
    bus_.AddListener("CollisionBegin", &OnCollisionBegin);
    bus_.AddListener("CollisionEnd", &OnCollisionEnd);
    StartPhysics();
  }
  ~PhysicsScene() override {
    // Tests that call ExitPhysics themselves leave started_ false, so Exit is not run a second
    // time here.
    if (started_) system_.Exit();
  }

  void StartPhysics() {
    // Synchronize must receive a count of 4, and the two trailing slots are filled with nulls.
    void* args[4] = {&root_, &table_, nullptr, nullptr};
    system_.Synchronize(args, 4);
    system_.Start();
    started_ = true;
  }
  void ExitPhysics() {
    system_.Exit();
    started_ = false;
  }

  DataHandle<Database> Levels() { return root_.GetHandle<Database>("Levels"); }
  DataHandle<Database> AddLevel(const std::string& level) {
    // Each level needs both "GameObjects" and "ComponentLists" sub-databases.
    DataHandle<Database> db = Levels()->Add<Database>(level);
    db->Add<Database>("GameObjects");
    db->Add<Database>("ComponentLists");
    return db;
  }
  DataHandle<Database> GameObjects(const std::string& level = "Arena") {
    return Levels()->GetHandle<Database>(level)->GetHandle<Database>("GameObjects");
  }

  // Builds the object's Transform and Body components in the level (no message sent).
  DataHandle<Database> BuildObject(const ObjectDesc& desc, const std::string& level = "Arena") {
    DataHandle<Database> object = GameObjects(level)->Add<Database>(desc.name);
    DataHandle<Database> transform = object->Add<Database>("Transform");
    transform->Add<double>(desc.position.x, "PositionX");
    transform->Add<double>(desc.position.y, "PositionY");
    transform->Add<double>(desc.position.z, "PositionZ");
    transform->Add<double>(0.0, "RotationX");
    transform->Add<double>(desc.rotationY, "RotationY");
    transform->Add<double>(0.0, "RotationZ");
    // Starts as identity; creating the body overwrites it from the heading, as the rotation-matrix
    // test checks.
    transform->Add<DirectX::XMMATRIX>(DirectX::XMMatrixIdentity(), "Rotation");
    transform->Add<Vector4>(desc.scale, "Scale");
    DataHandle<Database> body = object->Add<Database>("Body");
    body->Add<double>(desc.offset.x, "ShapeOffsetX");
    body->Add<double>(desc.offset.y, "ShapeOffsetY");
    body->Add<double>(desc.offset.z, "ShapeOffsetZ");
    body->Add<Vector4>(desc.shapeScale, "ShapeScale");
    body->Add<int>(desc.isStatic, "Static");
    if (desc.gravityFactor) body->Add<double>(*desc.gravityFactor, "GravityFactor");
    if (desc.restitution) body->Add<double>(*desc.restitution, "Restitution");
    return object;
  }

  // Builds the object and announces it as the scripting system does for a new object.
  DataHandle<Database> CreateObject(const ObjectDesc& desc) {
    DataHandle<Database> object = BuildObject(desc);
    // The message always names "Arena", whatever the current level is.
    bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(object), MakeAbstractPointer(desc.name),
                       MakeAbstractPointer(std::string("Arena")));
    return object;
  }

  // What "SCR:DestroyObject" does: announce, then remove the entry.
  void DestroyObject(const std::string& name) {
    // The message is sent while the entry still exists, and only then is the entry removed.
    bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(name), MakeAbstractPointer(CurrentLevel()));
    GameObjects(CurrentLevel())->Remove(name);
  }

  std::string CurrentLevel() { return *root_.GetHandle<std::string>("CurrentLevel"); }

  // The level manager's switch to a level already built under "Levels": every message at once.
  void SwitchLevel(const std::string& next) {
    const std::string old = CurrentLevel();
    *root_.GetHandle<std::string>("CurrentLevel") = next;
    bus_.SendImmediate("msgUnloadLevel", MakeAbstractPointer(old));
    bus_.SendImmediate("LevelInitialize", MakeAbstractPointer(next));
    Database::EntryList objects;
    GameObjects(next)->GetEntries(objects);
    for (const auto& [name, entry] : objects)
      bus_.SendImmediate("msgLevelObjectCreated", MakeAbstractPointer(GetEntryHandle<Database>(entry)),
                         MakeAbstractPointer(name), MakeAbstractPointer(next));
    bus_.SendImmediate("LevelInitializeComplete", MakeAbstractPointer(next));
    bus_.SendImmediate("msgLoadLevel", MakeAbstractPointer(next));
    bus_.SendImmediate("LevelSwitched", MakeAbstractPointer(old), MakeAbstractPointer(next));
    // The old level is removed only when it differs from the new one, so switching away from it
    // requires re-adding it before it can be used again.
    if (!old.empty() && old != next) {
      bus_.SendImmediate("UnloadLevel", MakeAbstractPointer(old));
      Levels()->Remove(old);
    }
  }

  // One frame as the main loop runs it: deliver the queue, then the system's Update.
  void Frame(float dt = 1.0f / 60.0f) {
    bus_.ProcessMessages(-1);
    // The dt is passed through, but the sync test shows that stepping does not depend on it.
    system_.Update(dt);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void SetPaused(bool paused) { *root_.GetHandle<bool>("isGamePaused") = paused; }

  double TransformValue(const DataHandle<Database>& object, const std::string& key) {
    return *object->GetHandle<Database>("Transform")->GetHandle<double>(key);
  }
  void SetTransformValue(const DataHandle<Database>& object, const std::string& key, double value) {
    *object->GetHandle<Database>("Transform")->GetHandle<double>(key) = value;
  }
  const DirectX::XMMATRIX& RotationMatrix(const DataHandle<Database>& object) {
    return *object->GetHandle<Database>("Transform")->GetHandle<DirectX::XMMATRIX>("Rotation");
  }

  // Bodies are looked up by the database's raw pointer; the result is null when the object has no
  // body.
  GetPhysical::Body* RecordOf(const DataHandle<Database>& object) { return PHYSICS->FindBody(object.pData_); }
  Dynamics::World& World() { return *PHYSICS->GetWorld().GetWorld(); }
  Dynamics::BodyId IdOf(const DataHandle<Database>& object) {
    GetPhysical::Body* record = RecordOf(object);
    return record ? record->GetRigidBody() : Dynamics::BodyId{};
  }
  // Both helpers need a live world and a body; IdOf falls back to a default id when there is none.
  Dynamics::Vec3 BodyPosition(const DataHandle<Database>& object) { return World().Position(IdOf(object)); }
  Dynamics::Vec3 Velocity(const DataHandle<Database>& object) { return World().LinearVelocity(IdOf(object)); }

  // Members are destroyed in reverse order, so system_ goes before root_ and bus_, and the
  // destructor's Exit runs while all three still exist.
  MessageHandler bus_;
  Database root_;
  PhysicsInterface system_;
  // Whether the destructor still owes a call to Exit.
  bool started_ = false;
};

// Counts the lines of captured standard output that contain `text`.
inline int CountLines(const std::string& output, const std::string& text) {
  // Counts every occurrence and skips past each match, so two matches on one line count as two.
  int count = 0;
  std::size_t at = 0;
  while ((at = output.find(text, at)) != std::string::npos) {
    ++count;
    at += text.size();
  }
  return count;
}
