// Test support: objects with every part a content reader reads, each key of them broken in turn, and the line expected.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Core/Content/ContentLines.h"
#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/Print.h"
#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

namespace graphics_test {

// Adds a plain value of the kind `need` asks for under its key.
inline void AddPlainValue(Database& db, const content::Need& need) {
  const std::string key = KnownKeyTable[need.key];
  switch (need.kind) {
    case content::Kind::Double: db.Add<double>(1.0, key); break;
    case content::Kind::Int: db.Add<int>(0, key); break;
    case content::Kind::Float: db.Add<float>(0.0f, key); break;
    case content::Kind::String: db.Add<std::string>("text", key); break;
    case content::Kind::Char: db.Add<char>('C', key); break;
    case content::Kind::Vec4: db.Add<Vector4>(Vector4(1, 1, 1, 0), key); break;
    case content::Kind::Matrix: db.Add<DirectX::XMMATRIX>(DirectX::XMMatrixIdentity(), key); break;
    case content::Kind::Colour: db.Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0.5f, 0.5f, 0.5f, 1), key); break;
    case content::Kind::Poses: db.Add<std::vector<DirectX::XMFLOAT4X4>>(key); break;
    case content::Kind::Database: db.Add<Database>(key); break;
  }
}

// Gives `object` every part `reader` reads, optional ones too, each key it lacks with a plain
// value of its kind; what the object holds already is kept, so a test sets first the values that
// matter to it (a light's "type", a model's pose). A tinted part gets int "UseDefault" 0.
inline void AddReaderParts(Database& object, const content::Reader& reader) {
  for (const content::Part& part : reader.parts) {
    const unsigned id = KeyId(part.component);
    DataHandle<Database> component = object.GetHandle<Database>(id);
    if (!component.IsValid()) component = object.Add<Database>(KnownKeyTable[part.component]);
    if (part.presence == content::Presence::IfTinted && component->GetType(KeyId(KEY_UseDefault)) == META_MISSING)
      component->Add<int>(0, "UseDefault");
    for (const content::Need& need : part.needs)
      if (component->GetType(KeyId(need.key)) == META_MISSING) AddPlainValue(*component, need);
  }
}

// One mistake in an object's content: a key of one of the reader's parts, or with `need` null the
// part's whole database, removed or replaced by a value of another kind.
struct ContentBreak {
  const content::Part* part;
  const content::Need* need;
  bool otherKind;

  std::string Name() const {
    std::string name = KnownKeyTable[part->component];
    if (need != nullptr) name += std::string(".") + KnownKeyTable[need->key];
    return name + (otherKind ? " of another kind" : " missing");
  }

  // Makes the mistake in `object`, which holds the part.
  void Apply(Database& object) const {
    Database& component = *object.GetHandle<Database>(KeyId(part->component));
    Database& holder = need == nullptr ? object : component;
    const KnownKey key = need == nullptr ? part->component : need->key;
    if (!otherKind) {
      holder.Remove(KeyId(key));
    } else if (need != nullptr && need->kind == content::Kind::Double) {
      holder.Add<std::string>("1", KnownKeyTable[key]);
    } else {
      holder.Add<double>(1.0, KnownKeyTable[key]);
    }
  }

  // The line the reader prints for the object named `object` of level "Arena", written out here
  // in full rather than by the describer it tests.
  std::string Line(const content::Reader& reader, const std::string& object) const {
    const std::string component = KnownKeyTable[part->component];
    std::string line = std::string(PrintAreaName(reader.area)) + ": object \"" + object + "\" in level \"Arena\": ";
    if (need == nullptr)
      line += "it has no database \"" + component + "\"; ";
    else
      line += "its \"" + component + "\" has no " + content::KindName(need->kind) + " \"" + KnownKeyTable[need->key] +
              "\"; ";
    if (part->component == reader.component) return line + "not " + reader.notDone + "\n";
    return line + "its \"" + KnownKeyTable[reader.component] + "\" is not " + reader.notDone + "\n";
  }
};

// Every mistake the reader refuses: each key of each part removed and of another kind; each whole
// part of another kind, and removed where the part is always read. The reader's own component as
// a whole only with `ownComponent` (most readers meet a broken one when it is made, not per frame).
inline std::vector<ContentBreak> BreaksOf(const content::Reader& reader, bool ownComponent = false) {
  std::vector<ContentBreak> breaks;
  std::vector<KnownKey> whole;
  for (const content::Part& part : reader.parts) {
    for (const content::Need& need : part.needs) {
      breaks.push_back({&part, &need, false});
      breaks.push_back({&part, &need, true});
    }
    const bool seen = std::find(whole.begin(), whole.end(), part.component) != whole.end();
    if (seen || (part.component == reader.component && !ownComponent)) continue;
    whole.push_back(part.component);
    if (part.presence == content::Presence::Required) breaks.push_back({&part, nullptr, false});
    breaks.push_back({&part, nullptr, true});
  }
  return breaks;
}

}  // namespace graphics_test
