// Test support: a small model of the game's content files (objects, their components, keys with kinds and values).
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

// The level files' XML dialect, read by a reader of the tests' own: `<Database name="...">` holds
// named values and databases, every other element is one value whose element name is its kind
// ("double", "xmfloat4", "std::vector"), and comments are dropped. What it gives back is what the
// files say, not what the engine makes of them.
namespace content_model {

// One element of a content file.
struct Element {
  std::string tag;   // the element's name: "Database", "double", "std::vector"
  std::string name;  // its "name" attribute
  std::string text;  // a value's text (empty for a database)
  std::vector<Element> children;
};

// One value of a component or an object: its kind (the element's name), key and text.
struct Value {
  std::string kind;
  std::string key;
  std::string text;
};

// One database of an object and the values it holds.
struct Component {
  std::string name;
  std::vector<Value> values;

  const Value* Find(const std::string& key) const {
    for (const Value& value : values)
      if (value.key == key) return &value;
    return nullptr;
  }
};

// One object of a level, an archetype or a menu: where it comes from, its components and the
// values it holds beside them ("Kind", "MenuItem").
struct Object {
  std::string name;
  std::string source;  // the file, from the game's folder ("Assets/Levels/Garden/Courtyard.xml")
  std::vector<Component> components;
  std::vector<Value> values;

  const Component* Find(const std::string& component) const {
    for (const Component& c : components)
      if (c.name == component) return &c;
    return nullptr;
  }
};

// The elements of `xml` from `at` up to the end or the closing tag of the element they are in.
inline std::vector<Element> ParseElements(const std::string& xml, std::size_t& at) {
  std::vector<Element> elements;
  while (true) {
    const std::size_t open = xml.find('<', at);
    if (open == std::string::npos) {
      at = xml.size();
      return elements;
    }
    if (xml.compare(open, 4, "<!--") == 0) {
      const std::size_t end = xml.find("-->", open);
      at = end == std::string::npos ? xml.size() : end + 3;
      continue;
    }
    if (xml.compare(open, 2, "</") == 0) {
      const std::size_t end = xml.find('>', open);
      at = end == std::string::npos ? xml.size() : end + 1;
      return elements;
    }
    const std::size_t close = xml.find('>', open);
    if (close == std::string::npos) {
      at = xml.size();
      return elements;
    }
    const std::string head = xml.substr(open + 1, close - open - 1);
    Element element;
    std::size_t tagEnd = 0;
    while (tagEnd < head.size() && !std::isspace(static_cast<unsigned char>(head[tagEnd])) && head[tagEnd] != '/')
      ++tagEnd;
    element.tag = head.substr(0, tagEnd);
    const std::size_t nameAt = head.find("name=\"");
    if (nameAt != std::string::npos) {
      const std::size_t nameEnd = head.find('"', nameAt + 6);
      element.name = head.substr(nameAt + 6, nameEnd - nameAt - 6);
    }
    at = close + 1;
    if (!head.empty() && head.back() == '/') {
      elements.push_back(std::move(element));
      continue;
    }
    if (element.tag == "Database") {
      element.children = ParseElements(xml, at);
    } else {
      const std::string closing = "</" + element.tag + ">";
      const std::size_t end = xml.find(closing, at);
      element.text = xml.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? xml.size() : end + closing.size();
    }
    elements.push_back(std::move(element));
  }
}

inline std::vector<Element> ParseElements(const std::string& xml) {
  std::size_t at = 0;
  return ParseElements(xml, at);
}

// The object an element of a file describes.
inline Object ObjectOf(const Element& element, const std::string& source) {
  Object object{element.name, source, {}, {}};
  for (const Element& child : element.children) {
    if (child.tag != "Database") {
      object.values.push_back({child.tag, child.name, child.text});
      continue;
    }
    Component component{child.name, {}};
    for (const Element& value : child.children) component.values.push_back({value.tag, value.name, value.text});
    object.components.push_back(std::move(component));
  }
  return object;
}

// The objects of one content file: a level's "GameObjects", the archetypes file's
// "GameObjectArchetypes", or, in a menu file, the objects of each of its menus.
inline std::vector<Object> ObjectsOf(const std::string& xml, const std::string& source, bool menus) {
  std::vector<Object> objects;
  for (const Element& top : ParseElements(xml)) {
    if (top.tag != "Database") continue;
    if (!menus && top.name != "GameObjects" && top.name != "GameObjectArchetypes") continue;
    for (const Element& child : top.children)
      if (child.tag == "Database") objects.push_back(ObjectOf(child, source));
  }
  return objects;
}

inline std::string ValueXml(const Value& value) {
  return "<" + value.kind + " name=\"" + value.key + "\">" + value.text + "</" + value.kind + ">";
}

// `object` as a level file or the archetypes file writes it, under the name `name`.
inline std::string ObjectXml(const Object& object, const std::string& name) {
  std::string xml = "<Database name=\"" + name + "\">";
  for (const Component& c : object.components) {
    xml += "<Database name=\"" + c.name + "\">";
    for (const Value& value : c.values) xml += ValueXml(value);
    xml += "</Database>";
  }
  for (const Value& value : object.values) xml += ValueXml(value);
  return xml + "</Database>\n";
}

}  // namespace content_model
