// Test support: the mistakes made in each value of the game's content, one object of each shape at a time.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentModel.h"

// Each case is one value (or one whole component) of one object of the game's content, changed
// one way. The objects come from the content, not from the readers' tables: what the tables do
// not hold is broken here all the same. What is spelled out below is only what a value means to
// the engine: a name it resolves, a letter or number that chooses, text it only shows.
namespace content_cases {

using content_model::Component;
using content_model::Object;
using content_model::Value;

// How a value is changed.
enum class Change {
  Removed,     // the key (or the whole component) taken away
  OtherKind,   // given as another kind of value: a double as a string, anything else as a double
  NoSuchName,  // a name the engine resolves, given one that finds nothing
  OwnFile,     // a file name pointed at a copy of its file that only this object names
  Outside,     // a choosing value given one outside the values it chooses among
};

inline const char* ChangeName(Change change) {
  switch (change) {
    case Change::Removed: return "Removed";
    case Change::OtherKind: return "OtherKind";
    case Change::NoSuchName: return "NoSuchName";
    case Change::OwnFile: return "OwnFile";
    case Change::Outside: return "Outside";
  }
  return "?";
}

// The kind of component a slot holds: script slots are "Script", "Script1", ...
inline std::string KindOf(const std::string& component) {
  if (component.rfind("Script", 0) != 0) return component;
  for (std::size_t i = 6; i < component.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(component[i]))) return component;
  return "Script";
}

// A value the engine resolves: a file in `folder` named by the value (plus `extension`), or,
// without a folder, one of a fixed set, for which `nothing` is a name outside the set.
struct Resolved {
  const char* component;
  const char* key;
  const char* folder;
  const char* extension;
  const char* nothing;
};

// clang-format off
inline constexpr Resolved kResolved[] = {
    {"ModelStatic", "Name", "Assets/Models/Static/", ".mdl", nullptr},
    {"ModelSkinned", "Name", "Assets/Models/Skinned/", ".smdl", nullptr},
    {"ModelSkinned", "AnimationName", nullptr, "", "NoSuchClip"},        // a clip of the model's file
    {"Mesh", "Filename", nullptr, "", "NoSuchShape.mesh"},               // a built-in shape
    {"Mesh", "TextureName", "Assets/Textures/", "", nullptr},
    {"Mesh", "NormalMapName", "Assets/Textures/", "", nullptr},
    {"Mesh", "SpecularMapName", "Assets/Textures/", "", nullptr},
    {"SpriteHUD", "Font", "Assets/Fonts/", ".fnt", nullptr},
    {"SpriteWorld", "Font", "Assets/Fonts/", ".fnt", nullptr},
    {"SpriteHUD", "ImageFileName", "Assets/Sprites/", "", nullptr},
    {"SpriteWorld", "ImageFileName", "Assets/Sprites/", "", nullptr},
    {"ParticleSystem", "Type", nullptr, "", "Smoke"},  // one of the particle types ("Smoke" has an image, no effect)
    {"Script", "FileName", "Scripts/", "", nullptr},
};

// A value that chooses among known values, and one outside them. A flag (nonzero is on) has
// none outside: turning one on without what it asks for is the removal of that key from an
// object that has it on.
struct Chooser {
  const char* component;
  const char* key;
  const char* outside;
};
inline constexpr Chooser kChoosers[] = {
    {"Light", "type", "5"},
    {"SpriteHUD", "HorizontalAlignment", "Q"}, {"SpriteHUD", "VerticalAlignment", "Q"},
    {"SpriteWorld", "HorizontalAlignment", "Q"}, {"SpriteWorld", "VerticalAlignment", "Q"},
};
// clang-format on

// The string keys that are shown, not resolved, and the int keys that are flags (nonzero is on).
inline const std::set<std::string> kShownText = {"Message"};
inline const std::set<std::string> kFlags = {"IsText",         "IsBillboarded", "HasTexture", "HasNormalMap",
                                             "HasSpecularMap", "UseDefault",    "Static"};

inline const Resolved* ResolvedOf(const std::string& component, const std::string& key) {
  for (const Resolved& r : kResolved)
    if (KindOf(component) == r.component && key == r.key) return &r;
  return nullptr;
}

inline const Chooser* ChooserOf(const std::string& component, const std::string& key) {
  for (const Chooser& c : kChoosers)
    if (KindOf(component) == c.component && key == c.key) return &c;
  return nullptr;
}

// One mistake: `component` of the object `rep` (named `label` among the cases), its `key`
// (empty: the whole component) changed by `change`.
struct Case {
  const Object* rep;
  std::string label;
  std::string component;
  std::string key;
  Change change;

  // The object's name in the level file; archetypes and the objects made from them add "A" and
  // "Made" in front.
  std::string Name() const { return label + component + key + ChangeName(change); }
  std::string Kind() const { return KindOf(component); }
  const Value* Original() const {
    const Component* c = rep->Find(component);
    return c == nullptr || key.empty() ? nullptr : c->Find(key);
  }
};

// The extension of a file name, with its dot ("" for none).
inline std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The value a name-changing case gives the copy named `copy`: a file name of its own for each
// copy, so that a line naming the file can be traced to the copy that gave it.
inline std::string ChangedName(const Case& c, const std::string& copy) {
  const Resolved& resolved = *ResolvedOf(c.component, c.key);
  const std::string original = c.Original()->text;
  if (c.change == Change::OwnFile) return "Own" + copy + ExtensionOf(original);
  if (resolved.folder != nullptr) return "NoSuch" + copy + ExtensionOf(original);
  return resolved.nothing;
}

// A file the copy `copy` needs written: the copy of the original file an OwnFile case names.
struct CopiedFile {
  std::string from, to;
};

inline CopiedFile FileFor(const Case& c, const std::string& copy) {
  const Resolved& resolved = *ResolvedOf(c.component, c.key);
  const std::string folder = resolved.folder, extension = resolved.extension;
  return {folder + c.Original()->text + extension, folder + ChangedName(c, copy) + extension};
}

// `c.rep` with the case's change made, as the copy `copy`.
inline Object Changed(const Case& c, const std::string& copy) {
  Object object = *c.rep;
  for (std::size_t i = 0; i < object.components.size(); ++i) {
    Component& component = object.components[i];
    if (component.name != c.component) continue;
    if (c.key.empty()) {
      object.components.erase(object.components.begin() + static_cast<std::ptrdiff_t>(i));
      if (c.change == Change::OtherKind) object.values.push_back({"double", c.component, "1"});
      return object;
    }
    for (std::size_t j = 0; j < component.values.size(); ++j) {
      Value& value = component.values[j];
      if (value.key != c.key) continue;
      switch (c.change) {
        case Change::Removed: component.values.erase(component.values.begin() + static_cast<std::ptrdiff_t>(j)); break;
        case Change::OtherKind:
          value = value.kind == "double" ? Value{"string", c.key, "x"} : Value{"double", c.key, "1"};
          break;
        case Change::NoSuchName:
        case Change::OwnFile: value.text = ChangedName(c, copy); break;
        case Change::Outside: value.text = ChooserOf(c.component, c.key)->outside; break;
      }
      return object;
    }
  }
  return object;
}

// What a reader of an object's sort draws: a sprite component that is text, one that is shown.
inline bool IsText(const Component& sprite) {
  const Value* isText = sprite.Find("IsText");
  if (isText == nullptr) return KindOf(sprite.name) == "SpriteWorld";
  return isText->kind == "int" && isText->text != "0";
}

inline bool IsShown(const Component& sprite) {
  const Value* colour = sprite.Find("Color");
  if (colour == nullptr) return true;
  std::vector<double> parts;
  std::size_t at = 0;
  const std::string& text = colour->text;
  while (at < text.size()) {
    std::size_t used = 0;
    try {
      parts.push_back(std::stod(text.substr(at), &used));
    } catch (...) {
      break;
    }
    at += used;
  }
  return parts.size() < 4 || parts[3] != 0.0;
}

// True when the value chooses what is read or drawn: an int, or the particle type (its effect).
inline bool Chooses(const Component& component, const Value& value) {
  return value.kind == "int" || (KindOf(component.name) == "ParticleSystem" && value.key == "Type");
}

// The object's shape as far as the readers can tell: its components (script slots as one kind)
// with their keys and kinds, the values that choose, and whether its sprites are shown. One
// object of each shape stands for all of that shape.
inline std::string ShapeOf(const Object& object) {
  std::vector<std::string> parts;
  for (const Component& c : object.components) {
    std::vector<std::string> keys;
    for (const Value& v : c.values) keys.push_back(v.key + ":" + v.kind + (Chooses(c, v) ? "=" + v.text : ""));
    std::sort(keys.begin(), keys.end());
    std::string part = KindOf(c.name) + (IsShown(c) ? "{" : " hidden{");
    for (const std::string& key : keys) part += key + ",";
    parts.push_back(part + "}");
  }
  std::sort(parts.begin(), parts.end());
  std::string shape;
  for (const std::string& part : parts) shape += part;
  return shape;
}

// One object of each shape, in the order the content gives them, each with its label: its own
// name, numbered when an earlier one of another shape has it.
struct Representative {
  const Object* object;
  std::string label;
};

inline std::vector<Representative> RepresentativesOf(const std::vector<Object>& objects) {
  std::vector<Representative> reps;
  std::set<std::string> shapes;
  std::map<std::string, int> names;
  for (const Object& object : objects) {
    if (object.components.empty() || !shapes.insert(ShapeOf(object)).second) continue;
    const int seen = names[object.name]++;
    reps.push_back({&object, seen == 0 ? object.name : object.name + std::to_string(seen + 1)});
  }
  return reps;
}

// The changes a value of `component` takes.
inline std::vector<Change> ChangesOf(const std::string& component, const std::string& key) {
  std::vector<Change> changes = {Change::Removed, Change::OtherKind};
  if (const Resolved* resolved = ResolvedOf(component, key)) {
    changes.push_back(Change::NoSuchName);
    if (resolved->folder != nullptr) changes.push_back(Change::OwnFile);
  }
  if (ChooserOf(component, key) != nullptr) changes.push_back(Change::Outside);
  return changes;
}

// Every case of every representative: each value of each component with each change it takes,
// then each whole component removed and given as another kind.
inline std::vector<Case> CasesOf(const std::vector<Representative>& reps) {
  std::vector<Case> cases;
  for (const Representative& rep : reps) {
    for (const Component& c : rep.object->components) {
      for (const Value& value : c.values)
        for (Change change : ChangesOf(c.name, value.key))
          cases.push_back({rep.object, rep.label, c.name, value.key, change});
      cases.push_back({rep.object, rep.label, c.name, "", Change::Removed});
      cases.push_back({rep.object, rep.label, c.name, "", Change::OtherKind});
    }
  }
  return cases;
}

}  // namespace content_cases
