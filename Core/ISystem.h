// The engine-system interface: the six phases every system goes through.
#pragma once

// A system keeps its state in process-wide objects and the database; the bootstrapper drives
// every system through these phases in list order.
class ISystem {
 public:
  virtual ~ISystem() = default;
  // Receives {root Database*, size-class table, ThreadManager*, null} with icount 4.
  virtual void Synchronize(void** args, int icount) = 0;
  virtual void Load() = 0;
  // Creates the system's objects and registers its listeners.
  virtual void Start() = 0;
  // One frame; dt in seconds (16.0 for the extra update of a level switch).
  virtual void Update(float dt) = 0;
  // Removes the system's listeners and objects.
  virtual void Exit() = 0;
  virtual void Unload() = 0;
};
