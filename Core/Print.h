// The engine's printed lines: one writer to stdout, every line of ours under a named area.
#pragma once

#include <string_view>

// The areas a printed line can start with, each written as "Name: ". The list is closed: a line
// that fits none of them gets a new entry here (and in docs/CONVENTIONS.md), not a hand-written
// prefix.
enum class PrintArea {
  // Core and the bootstrapper.
  Database,
  Engine,
  LevelManager,
  MemoryManager,
  MessageHandler,
  ResourceManager,
  // Scripting: the system, its Lua glue, the engine functions scripts call, the menus.
  Scripting,
  Lua,
  Listen,
  SendImmediate,
  SetData,
  Menus,
  // The other systems.
  Audio,
  Input,
  Physics,
  Renderer,
  Window,
  // The renderer's parts.
  Direct3D11,
  Effect,
  Font,
  LightManager,
  Mesh,
  MeshCompHandler,
  ModelManager,
  ParticleManager,
  SpriteManager,
  Texture,
  // Platform layers.
  Dynamics,
  FolderWatcher,
  Gpu,
  Pads,
};

// The number of areas: the last one above, plus one.
inline constexpr int kPrintAreaCount = static_cast<int>(PrintArea::Pads) + 1;

// The prefix text of `area` without ": " ("GPU" for PrintArea::Gpu).
const char* PrintAreaName(PrintArea area);

// Prints "Name: " and the printf-formatted text to stdout as one write, so lines printed from
// two threads never mix. The text carries its own line end.
void Print(PrintArea area, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Prints the formatted text with no prefix: only for the texts the engine's design fixes byte for
// byte (system phase lines, assertion lines, script errors, what scripts print).
void PrintRaw(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints `text` unchanged, every byte (zero bytes too), with no prefix; same use as PrintRaw.
void PrintRawText(std::string_view text);

// Flushes what was printed, for lines that must be out before something that may block or crash.
void FlushPrinted();
