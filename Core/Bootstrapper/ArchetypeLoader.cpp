// The archetype loader.
#include "Core/Bootstrapper/ArchetypeLoader.h"

#include <string>

#include "Core/Assert.h"
#include "Core/Database.h"
#include "Core/xmlParser.h"

namespace {
constexpr const char* kArchetypesPath = "Assets/GameObjects/Archetypes.xml";
}

void ArchetypeLoader::LoadArchetypes(Database* root) {
  // Read once aside to learn the top-level names, so an archetype file can never silently
  // replace an entry the engine depends on.
  Database aside;
  LoadXml(kArchetypesPath, &aside);
  Database::EntryList entries;
  aside.GetEntries(entries);
  for (const auto& [name, entry] : entries) {
    if (root->GetType(name) != META_MISSING) {
      const std::string details = "Archetypes.xml would replace the root entry \"" + name + "\"";
      HP_FAIL_IF_TEXT(true, "root->GetType(name) != META_MISSING", details.c_str());
      return;
    }
  }
  LoadXml(kArchetypesPath, root);
}
