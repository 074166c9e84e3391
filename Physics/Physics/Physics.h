// The physics system's one object: the world, the body records of the game objects, and the
// messages, ray casts and name lookups the rest of the engine reaches physics through.
#pragma once

#include <list>
#include <string>

#include "Core/DataHandle.h"
#include "Core/MessageListener.h"
#include "Physics/Physics/PhysicsWorld.h"

class AbstractPointerBase;
class Database;

namespace GetPhysical {
class Body;
}

// Lives in static storage for the whole process (PHYSICS points at it). Main thread only.
class Physics {
 public:
  // Publishes this object as PHYSICS; a second one fails "to much physics" and is not published.
  Physics();
  // Frees the records still listed and clears PHYSICS when it points here.
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Registers the listeners, then creates the world (flush-to-zero set from here on).
  void Start();
  // Database to world for every record, four fixed steps, world to database; `dt` is not used.
  void Update(double dt);
  // Removes every body (their "BodyGetBack" entries too), destroys the world, removes the listeners.
  void Exit();

  // Gives the object a body when it has a "Body" component. A record of the same object, or of
  // one that had its path (replaced under its name, so already freed), is dropped first without
  // reading that object. A body whose object lacks a component or key the body reader's tables
  // name, or holds one of another kind, is not made (its line printed once per object).
  void AddBody(DataHandle<Database> object);
  // Removes the object's body, if it has one. The handle is matched against the live records
  // before it is used, so a handle of a destroyed object does nothing.
  void RemoveBody(DataHandle<Database> object);
  // Removes the body of Levels.<current level>.GameObjects.<name>; nothing when any part of
  // that path is missing.
  void RemoveBodyByName(const std::string& name);
  // Removes every listed body, silently (no "CollisionEnd").
  void RemoveAllBodies();
  // Drops the bodies of objects inside Levels.<level>, which is about to be removed with every
  // object in it: the objects are not read (one may already be freed) nor written.
  void RemoveBodiesOfLevel(const std::string& level);
  // "UnloadLevel": RemoveBodiesOfLevel. When the level is the current one, the level manager
  // is reloading it (no "msgLoadLevel" follows), so LevelRead makes its bodies again.
  void LevelRemoved(const std::string& level);
  // "LevelInitializeComplete": after such a reload, LoadLevel(level), exactly as "msgLoadLevel"
  // after a first load; after any other read nothing ("msgLoadLevel" follows).
  void LevelRead(const std::string& level);
  // A real switch ("msgUnloadLevel" or "msgLoadLevel") ends any reload LevelRemoved noted.
  void ForgetReload() { reloadingLevel_.clear(); }
  // Removes every body, then adds one for each object of Levels.<level>.GameObjects that has a
  // "Body"; nothing at all when the level or its "GameObjects" is missing.
  void LoadLevel(const std::string& level);

  // The record of the live object at `object`, or null. The address is only compared.
  GetPhysical::Body* FindBody(const Database* object) const;
  // The record a request's object handle is about: FindBody, and only when the message being
  // delivered was made after the record. A request queued for an object destroyed since then
  // finds nothing, even when a new object now has the old one's address.
  GetPhysical::Body* FindRequestTarget(const DataHandle<Database>& object) const;
  // Levels.<current level>.GameObjects.<name>, or a null handle when anything is missing.
  DataHandle<Database> FindObjectInCurrentLevel(const std::string& name) const;
  // Levels.<level>.GameObjects.<name>, or a null handle when anything is missing.
  DataHandle<Database> FindObjectInLevel(const std::string& level, const std::string& name) const;

  // A 200-unit ray from the origin toward the target: the distance to the closest body and
  // its object's name in *hitName, or -1.0 and "BODY_NOT_FOUND". Trigger volumes are not hit;
  // a zero-length or non-finite ray hits nothing. `hitName` may be null.
  double RayCast(double originX, double originY, double originZ, double targetX, double targetY, double targetZ,
                 std::string* hitName);
  // The object name of the listed record whose rigid body is `body`, or "BODY_NOT_FOUND".
  std::string GetBodyName(Dynamics::BodyId body) const;

  const std::list<GetPhysical::Body*>& GetBodies() const { return bodies_; }
  PhysicsWorld& GetWorld() { return world_; }

  // The listeners. The listener table registers them behind the one argument check, which
  // ignores, with one printed line, a message whose arguments do not fit.
  static Listener OnObjectCreated;
  static Listener OnObjectDestroyed;
  static Listener OnLoadLevel;
  static Listener OnUnloadLevel;
  static Listener OnLevelRemoved;
  static Listener OnLevelInitializeComplete;
  static Listener OnRemoveRotationalVelocity;
  static Listener OnSetBodyVelocity;
  static Listener OnSetBodyVelocityXZ;
  static Listener OnAddImpulse;
  static Listener OnSetBodyRotation;

 private:
  void RegisterListeners();
  void RemoveListeners();
  // Takes `record` off the list, then out of the world, and deletes it.
  void DestroyRecord(GetPhysical::Body* record);
  // The same without touching the record's object (GetPhysical::Body::Abandon).
  void DropRecord(GetPhysical::Body* record);

  std::list<GetPhysical::Body*> bodies_;
  PhysicsWorld world_;
  std::string reloadingLevel_;  // the current level while the level manager reads it again
};

// The process-wide physics object; null before static initialisation and after exit.
extern Physics* PHYSICS;
