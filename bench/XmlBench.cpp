// Parsing a 1 MB level file: the engine's reader into a Database against pugixml into its DOM.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

#include "Core/Database.h"
#include "Core/xmlParser.h"

namespace {

// A level in the engine's dialect: objects with transforms, one element per line.
std::string MakeLevelText(std::size_t targetBytes) {
  // Appends one object per pass until the size reaches the target, so the result runs past
  // `targetBytes` by up to one object plus the closing tag; names repeat once i reaches 2000, and
  // PositionX prints with six decimals, e.g. i = 3 gives "1.500000".
  std::string text = "<Database name=\"GameObjects\">";
  for (int i = 0; text.size() < targetBytes; ++i) {
    const std::string n = std::to_string(i % 2000);
    text += "<Database name=\"Object" + n + "\">";
    text += "<Database name=\"Transform\">";
    text += "<double name=\"PositionX\">" + std::to_string(i * 0.5) + "</double>";
    text += "<double name=\"PositionY\">1.25</double>";
    text += "<double name=\"PositionZ\">-3.5</double>";
    text += "<vec4 name=\"Scale\">1 1 1</vec4>";
    text += "</Database>";
    text += "<string name=\"Mesh\">Box</string>";
    text += "</Database>";
  }
  return text + "</Database>";
}

// Built on first call and shared by both parsers, so both read the same text.
const std::string& LevelText() {
  static const std::string text = MakeLevelText(1 << 20);
  return text;
}

void BM_EngineXmlParse(benchmark::State& state) {
  // The pools are set around the whole loop; each iteration's Database and parser are destroyed
  // before DestroyMemoryManagers runs.
  MemoryManagerTable table;
  SetMemoryManagers(&table);
  for (auto _ : state) {
    // A fresh Database and parser per iteration, so the time includes tearing down the previous
    // level.
    Database level;
    XmlParser parser;
    parser.SetText(LevelText(), "bench");
    parser.ParseElement(&level);
    benchmark::DoNotOptimize(level);
  }
  DestroyMemoryManagers();
  SetMemoryManagers(nullptr);
  // Bytes per iteration are the text's size, giving a throughput comparable with the pugixml run.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(LevelText().size()));
}
BENCHMARK(BM_EngineXmlParse)->Unit(benchmark::kMillisecond);

void BM_PugiXmlParse(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(LevelText().data(), LevelText().size());
    // The parse result is kept live so the load is not dropped; the document itself is rebuilt
    // each iteration.
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(LevelText().size()));
}
BENCHMARK(BM_PugiXmlParse)->Unit(benchmark::kMillisecond);

}  // namespace
