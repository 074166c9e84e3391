// Packs an effect: effect_pack <source .fx> <output file> <vertex block> <fragment block> <technique>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/EffectPack/EffectPacker.h"

int main(int argc, char** argv) {
  // Six arguments at least: the program name, source, output, two block names and at least one
  // technique. A usage error returns 2, while a read, pack or write failure returns 1.
  if (argc < 6) {
    std::printf("usage: %s <source .fx> <output file> <vertex block> <fragment block> <technique>...\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::printf("EffectPack: cannot read \"%s\"\n", argv[1]);
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  // Every argument from the fifth on is one technique name, kept in the order given.
  const std::vector<std::string> techniques(argv + 5, argv + argc);
  const std::filesystem::path sourcePath = argv[1];
  std::string packed, error;
  // Only the file name, without its folders, goes to the packer, so parse messages name just the
  // source file.
  if (!effectpack::PackEffect(source.str(), sourcePath.filename().string(), techniques, argv[3], argv[4], &packed,
                              &error)) {
    std::printf("EffectPack: %s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path output = argv[2];
  std::error_code ignored;
  // A folder that cannot be made is not reported here; it shows up as the write failure below.
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ignored);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << packed;
  out.close();
  // The stream is checked after close, so a failed final flush is reported as well.
  if (!out) {
    std::printf("EffectPack: cannot write \"%s\"\n", argv[2]);
    return 1;
  }
  return 0;
}
