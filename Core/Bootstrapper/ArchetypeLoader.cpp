// The archetype loader.
#include "Core/Bootstrapper/ArchetypeLoader.h"

#include <string>
#include <string_view>

#include "Core/Assert.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/Print.h"
#include "Core/xmlParser.h"

namespace {

constexpr const char* kArchetypesPath = "Assets/GameObjects/Archetypes.xml";

// Reads the archetypes into the root. Two archetypes of one name, or two components of one name
// in an archetype: the later replaces the earlier, as any entry does, with one line saying so.
void ReadArchetypes(Database* root) {
  XmlParser parser;
  parser.ReportReplacedDatabases([root](const Database& parent, std::string_view name) {
    const Database* archetypes = root->GetType(KeyId(KEY_GameObjectArchetypes)) == META_DATABASE
                                     ? root->GetHandle<Database>(KeyId(KEY_GameObjectArchetypes)).pData_
                                     : nullptr;
    if (archetypes == nullptr) return;
    const int length = static_cast<int>(name.size());
    if (&parent == archetypes) {
      Print(PrintArea::Engine, "\"%s\" gives two archetypes named \"%.*s\"; the later one is kept\n", kArchetypesPath,
            length, name.data());
    } else if (parent.GetParent() == archetypes) {
      Print(PrintArea::Engine, "\"%s\" gives archetype \"%s\" two components named \"%.*s\"; the later one is kept\n",
            kArchetypesPath, parent.GetName().c_str(), length, name.data());
    }
  });
  parser.ReadFile(kArchetypesPath);
  parser.ParseElement(root);
}

}  // namespace

void ArchetypeLoader::LoadArchetypes(Database* root) {
  // Read once aside to learn the top-level names, so an archetype file can never silently
  // replace an entry the engine depends on. Quiet about number text: the read that keeps the
  // file, below, says it once.
  Database aside;
  XmlParser asideParser;
  asideParser.KeepNumberTextQuiet();
  asideParser.ReadFile(kArchetypesPath);
  asideParser.ParseElement(&aside);
  Database::EntryList entries;
  aside.GetEntries(entries);
  for (const auto& [name, entry] : entries) {
    if (root->GetType(name) != META_MISSING) {
      const std::string details = "Archetypes.xml would replace the root entry \"" + name + "\"";
      HP_FAIL_IF_TEXT(true, "root->GetType(name) != META_MISSING", details.c_str());
      return;
    }
  }
  ReadArchetypes(root);
}
