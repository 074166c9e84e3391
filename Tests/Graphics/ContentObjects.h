// Test support: objects with every part a content reader reads, each key of them broken in turn, and the line expected.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Core/Content/ContentLines.h"
#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/Print.h"
#include "Core/Vector4.h"
#include "Platform/Math/Math.h"
#include "Support/ContentBreaks.h"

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

// Gives `object` every part `reader` reads, optional ones too, each key it lacks with a value
// that makes the reader read every part (content_test::UsableValue: a flag on, the kind a part
// asks for) or else a plain value of its kind; what the object holds already is kept, so a test
// sets first the values that matter to it (a model's pose, a texture that exists).
inline void AddReaderParts(Database& object, const content::Reader& reader) {
  for (const content::Part& part : reader.parts) {
    const unsigned id = KeyId(part.component);
    DataHandle<Database> component = object.GetHandle<Database>(id);
    if (!component.IsValid()) component = object.Add<Database>(KnownKeyTable[part.component]);
    for (const content::Need& need : part.needs) {
      if (component->GetType(KeyId(need.key)) != META_MISSING) continue;
      const std::optional<std::string> usable = content_test::UsableValue(reader, part.component, need);
      const std::string key = KnownKeyTable[need.key];
      if (!usable)
        AddPlainValue(*component, need);
      else if (need.kind == content::Kind::Int)
        component->Add<int>(std::stoi(*usable), key);
      else if (need.kind == content::Kind::Char)
        component->Add<char>((*usable)[0], key);
      else
        component->Add<std::string>(*usable, key);
    }
  }
}

using content_test::BreaksOf;
using content_test::ContentBreak;

// The line the reader prints for the object named `object` of level "Arena", with its line end.
inline std::string ArenaLine(const ContentBreak& broken, const content::Reader& reader, const std::string& object) {
  return broken.Line(reader, "object \"" + object + "\" in level \"Arena\"") + "\n";
}

}  // namespace graphics_test
