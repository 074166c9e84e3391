// The engine's one writer of printed lines: area prefixes and raw texts, each as one write.
#include "Core/Print.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Appends the printf-formatted text to `out`.
void AppendFormatted(std::string& out, const char* format, va_list args) {
  // vsnprintf uses up the va_list it reads, so the pass that only measures the length reads a copy
  // and the writing pass still gets the untouched args.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  // A format error (negative length) or an empty text appends nothing.
  if (length <= 0) return;
  const std::size_t start = out.size();
  // The extra byte is room for the null vsnprintf always writes, and the resize after it trims
  // that byte again: "hp %d" with 7 measures 4, grows the string by 5, then keeps 4.
  out.resize(start + static_cast<std::size_t>(length) + 1);
  std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, args);
  out.resize(start + static_cast<std::size_t>(length));
}

// One fwrite: stdio locks the stream for the whole call.
void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

// A switch, so that an area added to the enum without its name is a compiler warning.
const char* PrintAreaName(PrintArea area) {
  switch (area) {
    case PrintArea::Database: return "Database";
    case PrintArea::Engine: return "Engine";
    case PrintArea::LevelManager: return "LevelManager";
    case PrintArea::MemoryManager: return "MemoryManager";
    case PrintArea::MessageHandler: return "MessageHandler";
    case PrintArea::ResourceManager: return "ResourceManager";
    case PrintArea::Scripting: return "Scripting";
    case PrintArea::Lua: return "Lua";
    case PrintArea::Listen: return "Listen";
    case PrintArea::SendImmediate: return "SendImmediate";
    case PrintArea::SetData: return "SetData";
    case PrintArea::Menus: return "Menus";
    case PrintArea::Audio: return "Audio";
    case PrintArea::Input: return "Input";
    case PrintArea::Physics: return "Physics";
    case PrintArea::Renderer: return "Renderer";
    case PrintArea::Window: return "Window";
    case PrintArea::Direct3D11: return "Direct3D11";
    case PrintArea::Effect: return "Effect";
    case PrintArea::Font: return "Font";
    case PrintArea::LightManager: return "LightManager";
    case PrintArea::Mesh: return "Mesh";
    case PrintArea::MeshCompHandler: return "MeshCompHandler";
    case PrintArea::ModelManager: return "ModelManager";
    case PrintArea::ParticleManager: return "ParticleManager";
    case PrintArea::SpriteManager: return "SpriteManager";
    case PrintArea::Texture: return "Texture";
    case PrintArea::Dynamics: return "Dynamics";
    case PrintArea::FolderWatcher: return "FolderWatcher";
    case PrintArea::Gpu: return "GPU";
    case PrintArea::Pads: return "Pads";
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an out-of-range
  // number.
  return "?";
}

void Print(PrintArea area, const char* format, ...) {
  // Prefix and text are built into one string first, so the single write keeps the whole line
  // together; no newline is added, so the format carries its own.
  std::string line = PrintAreaName(area);
  line += ": ";
  va_list args;
  va_start(args, format);
  AppendFormatted(line, format, args);
  va_end(args);
  Write(line);
}

void PrintRaw(const char* format, ...) {
  std::string text;
  va_list args;
  va_start(args, format);
  AppendFormatted(text, format, args);
  va_end(args);
  Write(text);
}

// Unformatted: a % in the text prints as it is.
void PrintRawText(std::string_view text) { Write(text); }

// Pushes out what stdio still holds in the buffer of stdout.
void FlushPrinted() { std::fflush(stdout); }
