// Writes a bitmap font and its licence: font_gen <ttf file> <licence file> <output folder> <name> <pixel height>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tools/FontGen/BitmapFontWriter.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::printf("usage: %s <ttf file> <licence file> <output folder> <name> <pixel height>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[3];
  const std::string name = argv[4];
  const int pixelHeight = std::atoi(argv[5]);
  if (pixelHeight <= 0) {
    std::printf("FontGen: the pixel height \"%s\" is not a positive number\n", argv[5]);
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::printf("FontGen: cannot create \"%s\": %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  fontgen::BitmapFont font;
  if (!fontgen::RasteriseFont(argv[1], pixelHeight, &font)) return 1;
  if (!fontgen::WriteFontFiles(font, folder.string(), name)) return 1;
  // The font's licence travels with every file made from it.
  std::filesystem::copy_file(argv[2], folder / (name + "-LICENSE.txt"),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    std::printf("FontGen: cannot copy the licence \"%s\": %s\n", argv[2], error.message().c_str());
    return 1;
  }
  return 0;
}
