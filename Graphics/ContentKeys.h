// The keys the drawing passes read of a level object's components, checked quietly before they are read.
#pragma once

#include <span>
#include <string>
#include <unordered_set>

#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/Print.h"

namespace content {

// The kinds of value a drawing reads, by the level file's element names.
enum class Kind { Double, Int, String, Char, Vec4, Matrix, Colour, Database };

// One key a drawing reads and the kind it must hold.
struct Need {
  Kind kind;
  KnownKey key;
};

// clang-format off
// What the passes read of an object's "Transform", to place it.
inline constexpr Need kTransformNeeds[] = {
    {Kind::Vec4, KEY_Scale}, {Kind::Matrix, KEY_Rotation},
    {Kind::Double, KEY_PositionX}, {Kind::Double, KEY_PositionY}, {Kind::Double, KEY_PositionZ}};
// What they read of a "TextureTransform", where an object has one.
inline constexpr Need kTextureTransformNeeds[] = {
    {Kind::Double, KEY_scaleU}, {Kind::Double, KEY_scaleV},
    {Kind::Double, KEY_translateU}, {Kind::Double, KEY_translateV}};
// clang-format on

// What a component lacks: the first key it does not hold as its kind (`need`), or, with `need`
// null, the component itself (no database under `component`).
struct Lack {
  KnownKey component;
  const Need* need = nullptr;
};

// True when `db` holds `key` as `kind` (a colour: an "xmfloat4" or a "vec4"); never prints.
bool HoldsKind(const Database& db, unsigned key, Kind kind);

// The first of `needs` that `component` does not hold as its kind; null when it holds them all.
const Need* FirstLack(const Database& component, std::span<const Need> needs);

// The database of `object` under `component` when it holds every one of `needs`, else null with
// `lack` set. Quiet: a missing or wrongly typed key is for the caller to report.
Database* Checked(Database& object, KnownKey component, std::span<const Need> needs, Lack* lack);

// Each of a drawing's refusals printed once: for one object, component and key. Main thread only.
class Refusals {
 public:
  explicit Refusals(PrintArea area) : area_(area) {}
  // Prints `<object>: <what it lacks>; <drawn> is not drawn` the first time for this object and
  // lack: "its "Mesh" has no ...; not drawn" when the lack is in the drawn component itself.
  void Report(const Database& object, const Lack& lack, KnownKey drawn);
  // Prints `<object>: its "<drawn>" has <what>; not drawn` the first time for this object,
  // component and `what`.
  void Report(const Database& object, KnownKey drawn, const char* what);
  // Forgets what was printed for the object at `objectPath`, so an object made again under that
  // name is reported anew.
  void Forget(const std::string& objectPath);

 private:
  bool First(const Database& object, const std::string& what);

  PrintArea area_;
  std::unordered_set<std::string> printed_;  // "<object path>|<what>"
};

}  // namespace content
