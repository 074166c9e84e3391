// The archetype loader: object archetypes read into the root database at start-up.
#pragma once

class Database;

class ArchetypeLoader {
 public:
  // Reads "Assets/GameObjects/Archetypes.xml" into `root`. A top-level name the root already
  // holds ("Systems", "NextLevel", ...) fails the check instead of replacing the engine's entry.
  void LoadArchetypes(Database* root);
};
