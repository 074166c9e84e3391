// Writes the named game models into a folder: model_gen <models folder> <model name>...
#include <cstdio>

#include "tools/ModelGen/GameModels.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: %s <models folder> <model name>...\n", argv[0]);
    return 2;
  }
  bool ok = true;
  for (int i = 2; i < argc; ++i) {
    const modelgen::GameModel* model = modelgen::FindGameModel(argv[i]);
    if (model == nullptr) {
      std::printf("ModelGen: no model is called \"%s\"\n", argv[i]);
      ok = false;
      continue;
    }
    ok = modelgen::WriteGameModel(argv[1], *model) && ok;
  }
  return ok ? 0 : 1;
}
