// Fuzz target: an XML file read into a database, as every level and archetype file is.
#include <cstddef>
#include <cstdint>

#include "Core/Database.h"
#include "Core/xmlParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartProcess(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WriteInput("input.xml", data, size);
  fuzz::RunInput([] {
    Database db;
    LoadXml("input.xml", &db);
  });
  fuzz::TakeFiredChecks();
  fuzz::ExpectPoolsEmpty("the XML reader");
  return 0;
}
