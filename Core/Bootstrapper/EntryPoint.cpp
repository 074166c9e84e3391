// The game executable: starts the engine in the current working folder.
#include <cstdio>

#include "Core/Bootstrapper/Main.h"

int main() {
  // Line by line even into a pipe or a log file, so what the engine printed survives a crash.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  return WinMain(nullptr, nullptr, nullptr, 0);
}
