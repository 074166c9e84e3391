// The game executable: starts the engine in the current working folder.
#include "Core/Bootstrapper/Main.h"

int main() { return WinMain(nullptr, nullptr, nullptr, 0); }
